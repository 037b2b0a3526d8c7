#pragma once

class QSqlDatabase;

// The main window's start-up work that needs no window.
namespace StartSettings {

// Reads the settings record into g_starttab, g_kunden_starttab, g_externe_rnr and g_externe_knr.
void read(QSqlDatabase& db);

// Fixes the working date and the proposed appointment date to today and resets the flags of the one-time
// loads.
void beginRun();

} // namespace StartSettings
