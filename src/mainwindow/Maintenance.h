#pragma once

#include <QString>

class QSqlDatabase;

// The repairs of the main window's hidden maintenance panel.
namespace Maintenance {

// Records of the list named by g_aufruf that have no owner key get one from their firm/private flag: "firma",
// or the key of the password "X" for private records. False for a list without owner keys.
bool repairOwnerKeys(QSqlDatabase& db, const QString& aufruf);

} // namespace Maintenance
