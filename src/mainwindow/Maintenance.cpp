#include "Maintenance.h"

#include "Passwords.h"
#include "Sql.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <tuple>

namespace Maintenance {

void markMissingAddressFields(QSqlDatabase& db, const ListSql& listedAddresses, bool fill) {
    const QSqlRecord columns = db.record(QStringLiteral("adressen"));
    QStringList assignments;
    for (int i = 0; i < columns.count(); ++i) {
        if (columns.field(i).metaType().id() != QMetaType::QString)
            continue;
        const QString name = columns.fieldName(i);
        assignments << (fill ? QStringLiteral("%1 = coalesce(%1, 'x1x')").arg(name)
                             : QStringLiteral("%1 = CASE WHEN %1 = 'x1x' THEN '' ELSE %1 END").arg(name));
    }
    ListSql keys = listedAddresses;
    keys.columns = QStringLiteral("ad_nummer");
    keys.orderBy.clear();
    keys.order.clear();
    const ListSql::Statement listed = keys.select();
    Sql::exec(db,
              QStringLiteral("UPDATE adressen SET ") + assignments.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE ad_nummer IN (") + listed.text + QLatin1Char(')'),
              listed.values);
}

bool repairOwnerKeys(QSqlDatabase& db, const QString& aufruf) {
    static const QList<std::tuple<const char*, const char*, const char*, const char*>> tables{
        {"aufgaben", "aufgaben", "a_password", "a4"},
        {"telefon", "tel_firma", "f_password", "f3"},
        {"adressen", "adressen", "ad_password", "ad_firma_privat"},
        {"termine", "termine", "t_password", "t6"}};
    for (const auto& [call, table, key, flag] : tables) {
        if (aufruf != QLatin1String(call))
            continue;
        // Private records without owner become records of whoever signs in with the password "X".
        const QString privateKey = Passwords::ownerKey(db, QStringLiteral("X"));
        Sql::exec(db,
                  QStringLiteral("UPDATE %1 SET %2 = CASE WHEN %3 = 'F' THEN 'firma' ELSE ? END "
                                 "WHERE (%2 IS NULL OR %2 = '') AND %3 IN ('F', 'P')")
                      .arg(QLatin1String(table), QLatin1String(key), QLatin1String(flag)),
                  {privateKey});
        return true;
    }
    return false;
}

} // namespace Maintenance
