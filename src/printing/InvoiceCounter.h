#pragma once

#include <QDateTime>
#include <QString>

class QSqlDatabase;

// Document numbers: each kind counts in its own line table, one past the largest number there. The settings
// can raise the invoice counter by a marker line that belongs to no document.
namespace InvoiceCounter {

// The number of a new document of the kind ("angebot", "auftrag", "rechnung"): the largest number in its
// line table plus 1, or 1 when the table is empty.
qint64 nextNumber(QSqlDatabase& db, const QString& belegart);

// The last invoice number as the settings show it: the largest in the invoice lines, 1 when there is none.
qint64 lastInvoiceNumber(QSqlDatabase& db);

// Writes the marker line that makes `number` the last invoice number.
void writeMarker(QSqlDatabase& db, qint64 number, const QString& user, const QDateTime& now);

inline const QString markerText = QStringLiteral("!!! Festlegung der letzten Rechnungsnummer !!!");

} // namespace InvoiceCounter
