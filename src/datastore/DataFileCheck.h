#pragma once

#include <QString>

// Tells from a file's header alone, without opening it in the engine (so without changing it), whether it is
// a data file of this program that this version reads.
namespace DataFileCheck {

// Throws AppError 3343 naming the file when it is missing, no database, a file of another program or of
// another kind, or of a newer version of this program.
void requireReadableDataFile(const QString& path);

} // namespace DataFileCheck
