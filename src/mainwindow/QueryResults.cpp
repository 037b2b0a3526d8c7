#include "QueryResults.h"

#include "Sql.h"

namespace QueryResults {

void remove(QSqlDatabase& query, const QVariant& key) {
    // The result table has no key of its own: its lists name the rows by rowid.
    Sql::exec(query, QStringLiteral("DELETE FROM abfrage WHERE rowid = ?"), {key});
}

} // namespace QueryResults
