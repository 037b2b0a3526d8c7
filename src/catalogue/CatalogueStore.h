#pragma once

#include "Decimal.h"
#include "RecordWrite.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlDatabase;

// The article, service and text-block catalogues: every read and write of their tables.
namespace CatalogueStore {

enum class Kind { Articles, Services, BeforeTexts, AfterTexts };

// One catalogue record; fields a kind does not have stay empty (services have no article number or
// supplier, text blocks only the description).
struct Entry {
    qint64 number = 0; // 0 for a record not stored yet
    QString bezeich;
    QString artikelnr;
    QString lieferant;
    QString me;
    Decimal ep;
    int mwst = 0;
    int wg = 0;
    QString erfasst; // stored stamp values, empty when never set
    QString geaendert;
    QString name;
};

// The table and key column of a kind ("mat", "mat_nr").
QString table(Kind kind);
QString keyField(Kind kind);

std::optional<Entry> read(QSqlDatabase& db, Kind kind, qint64 number);

// Writes the entry with the change stamp now, the creation stamp now unless it has one, and the user as the
// one who saved last. A new entry (number 0) gets its number from the table; an entry that another
// workstation deleted meanwhile is reported (0) or written again under its number, as `ifDeleted` says.
// Returns the number.
qint64 save(QSqlDatabase& db, Kind kind, const Entry& entry, const QString& user, const QDateTime& now,
            RecordWrite::IfDeleted ifDeleted);

void remove(QSqlDatabase& db, Kind kind, qint64 number);

// The VAT classes as the entries of a choice list, in class order, and the product groups, sorted.
QStringList vatEntries(QSqlDatabase& db);
QStringList groupEntries(QSqlDatabase& db);

} // namespace CatalogueStore
