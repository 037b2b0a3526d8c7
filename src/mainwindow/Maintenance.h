#pragma once

#include "ListSql.h"

#include <QString>

class QSqlDatabase;

// The repairs of the main window's hidden maintenance panel.
namespace Maintenance {

// For the addresses a list selects: `fill` puts the marker "x1x" into every text column that is Null, so
// the fields can be found; otherwise the marker becomes the empty text again.
void markMissingAddressFields(QSqlDatabase& db, const ListSql& listedAddresses, bool fill);

// Records of the list named by g_aufruf that have no owner key get one from their firm/private flag: "firma",
// or the key of the password "X" for private records. False for a list without owner keys.
bool repairOwnerKeys(QSqlDatabase& db, const QString& aufruf);

} // namespace Maintenance
