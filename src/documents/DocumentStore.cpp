#include "DocumentStore.h"

#include "AppError.h"
#include "DateText.h"
#include "Sql.h"

#include <QDateTime>

namespace DocumentStore {

namespace {
QString kindOf(const QString& belegart) {
    return belegart == QLatin1String("angebot") || belegart == QLatin1String("auftrag")
               ? belegart
               : QStringLiteral("rechnung");
}
} // namespace

QString headTable(const QString& belegart) {
    return kindOf(belegart);
}

QString lineTable(const QString& belegart) {
    const QString kind = kindOf(belegart);
    return kind == QLatin1String("angebot")   ? QStringLiteral("angzwi1")
           : kind == QLatin1String("auftrag") ? QStringLiteral("aufzwi1")
                                              : QStringLiteral("rechzwi1");
}

Totals totals(QSqlDatabase& db, const ListSql& headers) {
    ListSql sums = headers;
    sums.columns = QStringLiteral("count(*), ") + Decimal::sqlSumOfUnits(QStringLiteral("mat")) +
                   QStringLiteral(", ") + Decimal::sqlSumOfUnits(QStringLiteral("lohn")) +
                   QStringLiteral(", ") + Decimal::sqlSumOfUnits(QStringLiteral("netto")) +
                   QStringLiteral(", ") + Decimal::sqlSumOfUnits(QStringLiteral("gesamt"));
    sums.orderBy.clear();
    sums.order.clear();
    const ListSql::Statement select = sums.select();
    QSqlQuery row = Sql::exec(db, select.text, select.values);
    Totals result;
    if (row.next()) {
        result.count = row.value(0).toInt();
        Decimal* amounts[] = {&result.mat, &result.lohn, &result.netto, &result.gesamt};
        for (int i = 0; i < 4; ++i)
            *amounts[i] = Decimal::fromUnits(row.value(i + 1).toLongLong());
    }
    Sql::checkAfterRead(row);
    return result;
}

void remove(QSqlDatabase& db, const QString& belegart, qint64 number) {
    Sql::Transaction transaction(db);
    Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE z1r_nr = ?").arg(lineTable(belegart)), {number});
    Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE r_nr = ?").arg(headTable(belegart)), {number});
    transaction.commit();
}

Conversion convert(QSqlDatabase& db, const QString& sourceKind, const QString& targetKind,
                   qint64 sourceNumber, qint64 customer, const QString& user) {
    const QString source = lineTable(sourceKind);
    const QString target = lineTable(targetKind);
    const QString now = DateText::stampValue(QDateTime::currentDateTime());
    const QString today = DateText::formatDate(QDate::currentDate());

    Sql::Transaction transaction(db);
    Conversion result;
    result.number = Sql::scalar(db, QStringLiteral("SELECT coalesce(max(z1r_nr), 0) + 1 FROM %1").arg(target))
                        .toLongLong();
    QSqlQuery lines =
        Sql::exec(db,
                  QStringLiteral(
                      "SELECT z1k_nr, ml, sort, pos, ap_jn, menge, me, mwst, wg, ep, gp, z1_rabatt, bezeich, "
                      "z1_datum FROM %1 WHERE z1r_nr = ? ORDER BY rowid")
                      .arg(source),
                  {sourceNumber});
    int copied = 0;
    while (lines.next()) {
        QVariantList values{result.number};
        for (int i = 0; i < 13; ++i)
            values << lines.value(i);
        values << today << now << now << user;
        Sql::exec(db,
                  QStringLiteral(
                      "INSERT INTO %1 (z1r_nr, z1k_nr, ml, sort, pos, ap_jn, menge, me, mwst, wg, ep, gp, "
                      "z1_rabatt, bezeich, z1_datum, r_erfasst, r_geaendert, r_name) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(target),
                  values);
        result.sourceLineDate = lines.value(13).toString();
        ++copied;
    }
    Sql::checkAfterRead(lines);
    if (copied == 0)
        throw AppError{EngineError::NoCurrentRecord,
                       QStringLiteral("Keine Rechnungszeilen mehr zur Rechnung vorhanden")};
    transaction.commit();
    return result;
}

} // namespace DocumentStore
