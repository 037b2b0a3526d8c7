#include "PostalCodeStore.h"

#include "AppError.h"
#include "Sql.h"
#include "SqlDialect.h"

namespace PostalCodeStore {

namespace {

[[noreturn]] void gone() {
    throw AppError{EngineError::NoCurrentRecord, QStringLiteral("Es ist noch kein Datensatz vorhanden!")};
}

bool exists(QSqlDatabase& db, qint64 number) {
    return Sql::scalar(db, QStringLiteral("SELECT count(*) FROM aw_plzort WHERE pov_nummer = ?"), {number})
               .toInt() > 0;
}

} // namespace

ListSql directory() {
    ListSql list;
    list.from = QStringLiteral("aw_plzort");
    list.orderBy = SqlDialect::caseBlind(QStringLiteral("port")) + QStringLiteral(", plz, pov_nummer");
    list.key = SqlDialect::rowId(list.from);
    return list;
}

QString column(SearchBy by) {
    switch (by) {
    case SearchBy::Code:
        return QStringLiteral("plz");
    case SearchBy::AreaCode:
        return QStringLiteral("pvw");
    case SearchBy::Town:
        break;
    }
    return QStringLiteral("port");
}

ListSql search(SearchBy by, const QString& prefix) {
    ListSql list = directory();
    list.where = SqlDialect::caseBlindPrefix(column(by));
    list.values = {int(prefix.size()), prefix};
    return list;
}

Entry fromRow(const QVariant& number, const QVariant& town, const QVariant& code, const QVariant& areaCode) {
    return {number.toLongLong(), town.toString(), code.toString(), areaCode.toString()};
}

qint64 add(QSqlDatabase& db, const Entry& entry) {
    const QSqlQuery insert =
        Sql::exec(db, QStringLiteral("INSERT INTO aw_plzort (port, plz, pvw) VALUES (?, ?, ?)"),
                  {entry.town, entry.code, entry.areaCode});
    return insert.lastInsertId().toLongLong();
}

void change(QSqlDatabase& db, const Entry& before, const Entry& after, bool force) {
    Sql::Transaction transaction(db);
    if (!exists(db, before.number))
        gone();
    QString sql = QStringLiteral("UPDATE aw_plzort SET port = ?, plz = ?, pvw = ? WHERE pov_nummer = ?");
    QVariantList values{after.town, after.code, after.areaCode, before.number};
    if (!force) {
        sql +=
            QStringLiteral(" AND coalesce(port, '') = ? AND coalesce(plz, '') = ? AND coalesce(pvw, '') = ?");
        values << before.town << before.code << before.areaCode;
    }
    if (Sql::exec(db, sql, values).numRowsAffected() == 0)
        throw AppError{EngineError::WriteConflict,
                       QStringLiteral("Der Datensatz wurde inzwischen von einem anderen Benutzer geändert.")};
    transaction.commit();
}

void remove(QSqlDatabase& db, qint64 number) {
    Sql::Transaction transaction(db);
    if (!exists(db, number))
        gone();
    Sql::exec(db, QStringLiteral("DELETE FROM aw_plzort WHERE pov_nummer = ?"), {number});
    transaction.commit();
}

} // namespace PostalCodeStore
