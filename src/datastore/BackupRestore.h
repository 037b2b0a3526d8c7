#pragma once

#include <QString>

class FileOps;

// Bringing a backup copy back in place of the data file. The chosen file is only read; the data file is only
// replaced once the program has closed every connection to it, while it still holds the file's lock.
namespace BackupRestore {

// What the data file was before the last restore is kept beside it under this name.
inline constexpr const char* keptName = "Kelm-DB_vor_Wiederherstellung.mdb";

// Throws AppError naming the backup when it is no data file this program reads (DataFileCheck), when it is
// the data file itself, or when a program still has it open (a write-ahead log beside it).
void requireRestorable(const QString& backup, const QString& dataFile);

// Writes a checked copy of the backup beside the data file ("<data file>.neu", which a start removes should
// the run be cut off before the copy is put in place) and returns its name.
QString stage(const QString& backup, const QString& dataFile);

// Puts the staged copy in place of the data file atomically, keeping the data file as it was under keptName.
// Runs with no connection to the data file left; a failure leaves the data file as it was and removes the
// staged copy.
void putInPlace(FileOps& ops, const QString& staged, const QString& dataFile);

} // namespace BackupRestore
