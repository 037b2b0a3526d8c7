#pragma once

class QSqlDatabase;

// How many entries a catalogue holds, for the main window's status line.
namespace CatalogueCounts {

// Counted from the catalogue's own table, so entries without product group or VAT rate count too. The table
// is one of the catalogue tables the main window names, never a user's text.
int entries(QSqlDatabase& db, const char* table);

} // namespace CatalogueCounts
