#pragma once

#include <optional>

class QSqlDatabase;

// The settings record, the first row of optionen: the parts that windows other than the settings window read.
namespace SettingsStore {

struct StartOptions {
    int startTab = 0;                     // o_start_tab
    int customerStartTab = 0;             // o_startkunde_tab
    bool externalDocumentNumbers = false; // o_extrnr_jn
    bool externalCustomerNumbers = false; // o_extknr_jn
};

// nullopt when the table holds no record.
std::optional<StartOptions> startOptions(QSqlDatabase& db);

} // namespace SettingsStore
