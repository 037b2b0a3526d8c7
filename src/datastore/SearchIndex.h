#pragma once

#include "Database.h"
#include "ListSql.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

// The record texts the full-text search looks through, and the index that finds the records that may hold a
// term without reading every record text: the texts' three-character pieces, compared case-blind, kept by
// triggers in the file itself on every write of the indexed tables, whatever code writes them. The index
// only narrows the records down; whether a record matches is decided on its record text alone.
namespace SearchIndex {

// The record text of a row of the list `aufruf` as an SQL expression: its fields joined without separators,
// Null when a field of its fixed part is Null; "NULL" for lists whose records give no text. `row` qualifies
// the columns ("new", "old" in triggers); empty: as the list's statement names them.
QString recordText(const QString& aufruf, const QString& row = QString());

// Statements that add the index to a file at migration `step` (create, fill and the triggers).
QStringList createdBy(FileKind kind, int step);

struct Terms {
    QString first;
    QString second;
    bool either = false;    // "oder": one term is enough; otherwise both must occur
    bool matchCase = false; // compare as written; otherwise both sides in small letters
};

// How the index names the records of a list whose record text can match the terms, and few others.
struct Lookup {
    QString keys;      // a SELECT of their keys, in ascending order, with one bound value:
    QString query;     // the index's query
    QString keyColumn; // the list's key column they are compared with
    int counted = 0;   // how many there are, counted up to `fewRecords`
    // So few that they are best read by key and put in list order.
    bool few() const { return counted < fewRecords; }
    static constexpr int fewRecords = 200;
};

// Nothing when the list has no index or the terms cannot be looked up in it (a needed term shorter than three
// characters, or with characters whose small letters the index does not fold as the search does): then every
// record must be read.
std::optional<Lookup> lookup(const QSqlDatabase& db, const QString& aufruf, const ListSql& list,
                             const Terms& terms);

// The list restricted to the records the lookup names, read by their keys rather than along the list's index.
ListSql named(const ListSql& list, const Lookup& lookup);

// The keys of every record the lookup names, ascending.
std::vector<qint64> namedKeys(const QSqlDatabase& db, const Lookup& lookup);

// The list restricted to the records with these keys, read by their keys.
ListSql withKeys(const ListSql& list, const QVariantList& keys);

} // namespace SearchIndex
