#include "OrganiserStore.h"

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

} // namespace OrganiserStore
