#pragma once

#include <QString>

class QSqlDatabase;
class QVariant;

// The serial-letter results: picking addresses into the serial-letter file and its text copy for word
// processors, and the query tab's deletions.
namespace QueryResults {

// What an empty input of the query window stands for, shown in the window when the query runs.
inline const QString lowestBound = QStringLiteral(" ");
inline const QString highestBound = QStringLiteral("ZZZZZZZZZZ ");
inline const QString highestDate = QStringLiteral("01.01.9999");

struct Range {
    QString from = lowestBound;
    QString to = highestBound;
};

// The bounds as the query window holds them. A bound left at its default does not restrict, so an address
// with that field empty is picked too; a typed bound compares as text, case-blind in German order.
struct Criteria {
    Range name, town, postalCode, street, customerGroup, category, email;
    Range birth{lowestBound, highestDate}; // "dd.mm.yyyy", compared as whole dates
    QString gender;                        // compared as typed; empty for any
    bool honourLock = false;               // leaves out addresses locked against queries
    bool add = false;                      // keeps the previous result
};

// The birth key "yyyymmdd" of a date text "dd.mm.yyyy".
QString birthKey(const QString& date);

// Copies the addresses of the firm and of the owner key that meet the criteria, ordered by name, into the
// serial-letter file `queryFile` and writes its text copy beside it, all or nothing. An added query leaves
// out the addresses the result holds already. Returns the number of addresses copied.
int run(QSqlDatabase& data, const QString& queryFile, const Criteria& criteria, const QString& ownerKey);

// Deletes one result row by the key its list gives it (the results are only a copy of addresses) and
// writes the text copy again.
void remove(QSqlDatabase& query, const QVariant& key);

} // namespace QueryResults
