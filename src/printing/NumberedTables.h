#pragma once

#include <QString>

class QSqlDatabase;

// Tables whose counter numbers are shown in two characters of a choice entry.
namespace NumberedTables {

inline constexpr qint64 limit = 100;

// The number the engine gives the next row of a counter table: past the largest number ever given.
qint64 nextNumber(QSqlDatabase& db, const QString& table, const QString& numberColumn);

// Throws error 3022 with the message when the next number would reach the limit.
void checkRoom(QSqlDatabase& db, const QString& table, const QString& numberColumn, const QString& message);

} // namespace NumberedTables
