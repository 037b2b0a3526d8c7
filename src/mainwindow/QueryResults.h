#pragma once

class QSqlDatabase;
class QVariant;

// The serial-letter file's results as the main window's query tab handles them.
namespace QueryResults {

// Deletes one result row by the key its list gives it; the results are only a copy of addresses.
void remove(QSqlDatabase& query, const QVariant& key);

} // namespace QueryResults
