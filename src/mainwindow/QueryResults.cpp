#include "QueryResults.h"

#include "Sql.h"
#include "SqlDialect.h"

namespace QueryResults {

void remove(QSqlDatabase& query, const QVariant& key) {
    // The result table has no key of its own: its lists name the rows by their row identity.
    Sql::exec(query, QStringLiteral("DELETE FROM abfrage WHERE %1 = ?").arg(SqlDialect::rowId()), {key});
}

} // namespace QueryResults
