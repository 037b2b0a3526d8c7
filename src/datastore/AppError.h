#pragma once

#include <QString>

class QSqlError;

// A failed step of an event handler: the error rule shows "description number".
struct AppError {
    int number = 0;
    QString description;

    QString messageText() const { return description + QLatin1Char(' ') + QString::number(number); }
};

// Numbers of the database engine errors the windows react to.
namespace EngineError {
constexpr int TypeMismatch = 13;
constexpr int Unspecified = 3000;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;
constexpr int DiskFull = 3026;
constexpr int ReadOnly = 3027;
constexpr int FileInUse = 3045;
constexpr int WriteConflict = 3197;
constexpr int Locked = 3260;
constexpr int UnrecognisedFormat = 3343;
constexpr int InvalidDate = 3464;
} // namespace EngineError

// Turns an engine error into the error rule's form. SQL functions report their own number as "#<number>:
// text". Faults of the file itself (locked, full disk, read-only) name the file when its path is given.
AppError appErrorFromSql(const QSqlError& error, const QString& file = {});

[[noreturn]] void throwSqlError(const QSqlError& error, const QString& file = {});
