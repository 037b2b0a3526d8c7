#pragma once

#include "Decimal.h"
#include "ListSql.h"

#include <QString>

class QSqlDatabase;

// Storage rules of quotes, orders and invoices that more than one window needs.
namespace DocumentStore {

// The header table ("angebot", "auftrag", "rechnung") and its line table; unknown kinds count as invoices.
QString headTable(const QString& belegart);
QString lineTable(const QString& belegart);

struct Totals {
    int count = 0;
    Decimal mat, lohn, netto, gesamt;
};
// The number of document headers a list selects and the sums of their amounts, exact to the ten-thousandth.
Totals totals(QSqlDatabase& db, const ListSql& headers);

// Deletes all lines of a document and then its header, in one transaction.
void remove(QSqlDatabase& db, const QString& belegart, qint64 number);

struct Conversion {
    qint64 number = 0;      // of the new document
    QString sourceLineDate; // z1_datum of the source's last line
};

// Copies the lines of a document into a new document of the target kind, numbered one above the largest
// number of that kind, all in one write transaction so two workstations never take the same number. The
// header of the new document is written by the document editor when the user saves; the source is not
// changed.
Conversion convert(QSqlDatabase& db, const QString& sourceKind, const QString& targetKind,
                   qint64 sourceNumber, qint64 customer, const QString& user);

} // namespace DocumentStore
