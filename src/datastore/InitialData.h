#pragma once

#include "Database.h"

class QSqlDatabase;

// The contents a newly created file starts with.
namespace InitialData {

inline constexpr const char* firstUser = "Mitarbeiter1";

void fill(QSqlDatabase& db, FileKind kind);

} // namespace InitialData
