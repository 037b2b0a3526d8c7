#include "Maintenance.h"

#include "AddressStore.h"
#include "OrganiserStore.h"
#include "Passwords.h"

#include <optional>

namespace Maintenance {

bool repairOwnerKeys(QSqlDatabase& db, const QString& aufruf) {
    using OrganiserStore::Family;
    const bool addresses = aufruf == QLatin1String("adressen");
    const std::optional<Family> family =
        aufruf == QLatin1String("aufgaben")  ? std::optional(Family::Tasks)
        : aufruf == QLatin1String("telefon") ? std::optional(Family::PhoneNumbers)
        : aufruf == QLatin1String("termine") ? std::optional(Family::Appointments)
                                             : std::nullopt;
    if (!addresses && !family)
        return false;
    // Private records without owner become records of whoever signs in with the password "X".
    const QString privateKey = Passwords::ownerKey(db, QStringLiteral("X"));
    if (addresses)
        AddressStore::repairOwnerKeys(db, privateKey);
    else
        OrganiserStore::repairOwnerKeys(db, *family, privateKey);
    return true;
}

} // namespace Maintenance
