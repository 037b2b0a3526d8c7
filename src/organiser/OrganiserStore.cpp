#include "OrganiserStore.h"

#include "Sql.h"

namespace OrganiserStore {

namespace {
struct Owned {
    const char* table;
    const char* ownerKey;
    const char* firmOrPrivate;
};

Owned owned(Family family) {
    switch (family) {
    case Family::Appointments:
        return {"termine", "t_password", "t6"};
    case Family::Tasks:
        return {"aufgaben", "a_password", "a4"};
    case Family::Notes:
        return {"notizen", "n_password", "n_firma_privat"};
    case Family::PhoneNumbers:
        break;
    }
    return {"tel_firma", "f_password", "f3"};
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

} // namespace OrganiserStore
