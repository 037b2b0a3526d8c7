#pragma once

#include <memory>
#include <vector>

class QSqlDatabase;
class RecordSet;

// The main window's start-up work that needs no window.
namespace StartSettings {

// Reads the settings record into g_starttab, g_kunden_starttab, g_externe_rnr and g_externe_knr.
void read(QSqlDatabase& db);

// Fixes the working date and the proposed appointment date to today and resets the flags of the one-time
// loads.
void beginRun();

} // namespace StartSettings

// The record sources that stay open for the whole run: the list, the seven day lists of the week view, the
// addresses, the appointment keywords and the lookup lists of the editors' choice boxes.
struct StandingSources {
    std::unique_ptr<RecordSet> list;
    std::vector<std::unique_ptr<RecordSet>> days;
    std::unique_ptr<RecordSet> addresses;
    std::unique_ptr<RecordSet> keywords;
    std::vector<std::unique_ptr<RecordSet>> lookups; // in the order of lookupTables()
    std::unique_ptr<RecordSet> queryResult;

    StandingSources(QSqlDatabase& data, QSqlDatabase& query);
    ~StandingSources();
};
