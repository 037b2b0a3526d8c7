#include "CatalogueCounts.h"

#include "Sql.h"

namespace CatalogueCounts {

int entries(QSqlDatabase& db, const char* table) {
    return Sql::scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
}

} // namespace CatalogueCounts
