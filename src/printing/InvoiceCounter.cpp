/*
 * Derives document numbers from the largest z1r_nr in a document kind's line table, and writes the
 * marker row that raises the invoice counter. Each call queries the database directly; nothing is
 * cached.
 */
#include "InvoiceCounter.h"

#include "DateText.h"
#include "DocumentStore.h"
#include "Sql.h"

namespace InvoiceCounter {

namespace {

QVariant largest(QSqlDatabase& db, const QString& lineTable) {
    // The table name is concatenated into the query, so it must come from
    // DocumentStore::lineTable.
    return Sql::scalar(db, QStringLiteral("SELECT max(z1r_nr) FROM ") + lineTable);
}

} // namespace

qint64 nextNumber(QSqlDatabase& db, const QString& belegart) {
    const QVariant last = largest(db, DocumentStore::lineTable(belegart));
    // max() over an empty table is NULL, which gives 1. For example, a largest value of 41 gives
    // 42.
    return last.isNull() ? 1 : last.toLongLong() + 1;
}

qint64 lastInvoiceNumber(QSqlDatabase& db) {
    const QVariant last = largest(db, DocumentStore::lineTable(QStringLiteral("rechnung")));
    // Unlike nextNumber, there is no +1 here: the largest number itself is returned.
    return last.isNull() ? 1 : last.toLongLong();
}

void writeMarker(QSqlDatabase& db, qint64 number, const QString& user, const QDateTime& now) {
    // Customer, quantities and prices are zero, the text column holds markerText, and both stamps
    // take the same moment.
    Sql::exec(
        db,
        QStringLiteral("INSERT INTO rechzwi1 (z1r_nr, z1k_nr, z1_datum, ml, me, menge, ep, gp, bezeich, "
                       "r_geaendert, r_erfasst, r_name) VALUES (?, 0, ?, 'T', ' ', 0, 0, 0, ?, ?, ?, ?)"),
        {number, DateText::formatDate(now.date()), markerText, DateText::stampValue(now),
         DateText::stampValue(now), user});
}

} // namespace InvoiceCounter
