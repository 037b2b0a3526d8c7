#pragma once

#include "ListSql.h"

#include <QString>

class QSqlDatabase;

// The postal-code directory: what the lookup window lists, searches and maintains.
namespace PostalCodeStore {

struct Entry {
    qint64 number = -1; // pov_nummer; -1 before it is stored
    QString town;       // port
    QString code;       // plz
    QString areaCode;   // pvw
    bool operator==(const Entry&) const = default;
};

enum class SearchBy { Town, Code, AreaCode };

// Every entry by town, or only those whose town, code or area code begins with the prefix (case-blind).
ListSql directory();
ListSql search(SearchBy by, const QString& prefix);
// The grid column that holds each value of an entry.
QString column(SearchBy by);

// A row of a directory list as an entry.
Entry fromRow(const QVariant& number, const QVariant& town, const QVariant& code, const QVariant& areaCode);

// Stores a new entry and returns its number.
qint64 add(QSqlDatabase& db, const Entry& entry);
// Writes the entry over `before`, the values the user started from. An entry that is gone gives error 3021;
// one that another workstation changed since gives 3197 and is left alone, unless `force` writes it anyway.
void change(QSqlDatabase& db, const Entry& before, const Entry& after, bool force = false);
// Deletes the entry; one that is gone gives error 3021.
void remove(QSqlDatabase& db, qint64 number);

} // namespace PostalCodeStore
