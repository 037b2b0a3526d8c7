#include "SettingsStore.h"

#include "Sql.h"

namespace SettingsStore {

std::optional<StartOptions> startOptions(QSqlDatabase& db) {
    QSqlQuery row =
        Sql::exec(db, QStringLiteral("SELECT o_start_tab, o_startkunde_tab, o_extrnr_jn, o_extknr_jn "
                                     "FROM optionen ORDER BY rowid LIMIT 1"));
    if (!row.next()) {
        Sql::checkAfterRead(row);
        return std::nullopt;
    }
    return StartOptions{row.value(0).toInt(), row.value(1).toInt(), row.value(2).toInt() != 0,
                        row.value(3).toInt() != 0};
}

} // namespace SettingsStore
