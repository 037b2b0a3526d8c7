#include "OrganiserStore.h"

#include "AppError.h"
#include "Sql.h"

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

} // namespace OrganiserStore
