#include "OrganiserStore.h"

#include "AppError.h"
#include "SortKeys.h"
#include "Sql.h"
#include "SqlDialect.h"

namespace OrganiserStore {

namespace {
struct Owned {
    const char* table;
    const char* ownerKey;
    const char* firmOrPrivate;
    const char* userName;
};

Owned owned(Family family) {
    switch (family) {
    case Family::Appointments:
        return {"termine", "t_password", "t6", "t_name"};
    case Family::Tasks:
        return {"aufgaben", "a_password", "a4", "a_name"};
    case Family::Notes:
        return {"notizen", "n_password", "n_firma_privat", "n_name"};
    case Family::PhoneNumbers:
        break;
    }
    return {"tel_firma", "f_password", "f3", "f_name"};
}
struct MemoColumns {
    const char* table;
    const char* key;
    const char* memo;
    const char* mark;
};

MemoColumns memoColumns(Family family) {
    switch (family) {
    case Family::Appointments:
        return {"termine", "t_nummer", "t_memo", "t_memo_jn"};
    case Family::Tasks:
        return {"aufgaben", "a_nummer", "a_memo", "a_memo_jn"};
    case Family::Notes:
        return {"notizen", "n_nummer", "n_memo", "n_memo_jn"};
    case Family::PhoneNumbers:
        break;
    }
    return {"tel_firma", "f_nummer", "f_memo", "f_memo_jn"};
}

AppError noRecord() {
    return {EngineError::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")};
}

// A record is the user's own when it is private and carries the user's name; the flag is read in either case.
QString privateOf(const Owned& o) {
    return QStringLiteral("%1 IN ('P', 'p') AND %2 = ?")
        .arg(QLatin1String(o.firmOrPrivate), QLatin1String(o.userName));
}
} // namespace

void removeAppointmentsOf(QSqlDatabase& db, qint64 customer) {
    Sql::exec(db, QStringLiteral("DELETE FROM termine WHERE ta_nummer = ?"), {customer});
}

void repairOwnerKeys(QSqlDatabase& db, Family family, const QString& privateKey) {
    const Owned o = owned(family);
    Sql::exec(db,
              QStringLiteral("UPDATE %1 SET %2 = CASE WHEN %3 = 'F' THEN 'firma' ELSE ? END "
                             "WHERE (%2 IS NULL OR %2 = '') AND %3 IN ('F', 'P')")
                  .arg(QLatin1String(o.table), QLatin1String(o.ownerKey), QLatin1String(o.firmOrPrivate)),
              {privateKey});
}

void renameOwner(QSqlDatabase& db, Family family, const QString& name, const QString& newName,
                 const QString& newKey) {
    const Owned o = owned(family);
    Sql::exec(db,
              QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE ")
                      .arg(QLatin1String(o.table), QLatin1String(o.userName), QLatin1String(o.ownerKey)) +
                  privateOf(o),
              {newName, newKey, name});
}

void removePrivateRecordsOf(QSqlDatabase& db, Family family, const QString& name) {
    const Owned o = owned(family);
    Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(o.table)) + privateOf(o), {name});
}

QString memo(QSqlDatabase& db, Family family, qint64 number) {
    const MemoColumns c = memoColumns(family);
    QSqlQuery row = Sql::exec(db,
                              QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                  .arg(QLatin1String(c.memo), QLatin1String(c.table), QLatin1String(c.key)),
                              {number});
    if (!row.next()) {
        Sql::checkAfterRead(row);
        throw noRecord();
    }
    return row.value(0).toString();
}

void saveMemo(QSqlDatabase& db, Family family, qint64 number, const QString& memo) {
    const MemoColumns c = memoColumns(family);
    if (Sql::exec(db,
                  QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                      .arg(QLatin1String(c.table), QLatin1String(c.memo), QLatin1String(c.mark),
                           QLatin1String(c.key)),
                  {memo, memo.isEmpty() ? QStringLiteral("") : QStringLiteral("Ja"), number})
            .numRowsAffected() == 0)
        throw noRecord();
}

DueAlarms dueAlarms(QSqlDatabase& db, const QDate& day, const QString& minute, const QString& user,
                    const QString& ownerKey) {
    const QString alarmDay = SqlDialect::dayNumber(QStringLiteral("t7"));
    const QString dateDay = SqlDialect::dayNumber(QStringLiteral("t2"));
    // The alarm dates that are no date are read with the minute's, so they are found on the same index.
    QSqlQuery rows = Sql::exec(
        db,
        QStringLiteral("SELECT t_nummer, t1, t2, t3, %1, %2 FROM termine WHERE %1 IN (?, -1) AND t4 = ? AND "
                       "((t_name = ? AND t_password = ?) OR t_password = 'firma') ORDER BY %2, t_nummer")
            .arg(alarmDay, dateDay),
        {SortKeys::dayNumber(day.toString(QStringLiteral("dd.MM.yyyy"))), minute, user, ownerKey});
    DueAlarms result;
    QList<qint64> faulty;
    while (rows.next()) {
        const qint64 number = rows.value(0).toLongLong();
        if (rows.value(4).toInt() == -1 || rows.value(5).toInt() == -1) {
            faulty << number;
            continue;
        }
        result.due << DueAlarm{number, rows.value(1).toString(), rows.value(2).toString(),
                               rows.value(3).toString()};
    }
    Sql::checkAfterRead(rows);
    if (!faulty.isEmpty()) {
        try {
            // The conversion of the faulty row fails with the engine's own message.
            QSqlQuery check =
                Sql::exec(db, QStringLiteral("SELECT cdate(t7), cdate(t2) FROM termine WHERE t_nummer = ?"),
                          {faulty.first()});
            while (check.next()) {
            }
            Sql::checkAfterRead(check);
        } catch (const AppError& error) {
            result.failure = error;
        }
    }
    return result;
}

void checkAppointmentDates(QSqlDatabase& db, const QString& ownerKey) {
    QSqlQuery check = Sql::exec(
        db,
        QStringLiteral("SELECT cdate(t2) FROM termine WHERE t_password IN ('firma', ?) AND %1 = -1 LIMIT 1")
            .arg(SqlDialect::dayNumber(QStringLiteral("t2"))),
        {ownerKey});
    while (check.next()) {
    }
    Sql::checkAfterRead(check);
}

} // namespace OrganiserStore
