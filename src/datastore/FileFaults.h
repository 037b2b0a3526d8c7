#pragma once

#include "AppError.h"

#include <QString>

// German messages that name a file and why it cannot be written: a folder where the file should be, a folder
// that does not exist, read-only file, read-only folder, full disk, locked by another workstation. The
// engine's and the system's own English texts never reach the user for these causes.
namespace FileFaults {

// The file or its folder cannot be written; finds out which and why. The system's text is named only when
// none of the causes above applies.
AppError cannotWrite(const QString& path, const QString& systemText = {});
// Not enough room in the folder of the path; needed bytes are named when known (> 0).
AppError diskFull(const QString& path, qint64 neededBytes = 0);
// Another workstation holds the engine's lock on the file.
AppError locked(const QString& path);
// Maps an engine result code (primary or extended) on the given file to the message above that fits it;
// returns an AppError with number 0 when the code is no file fault.
AppError fromEngineCode(int code, const QString& path);

// Free bytes in the folder that holds the path (or the path itself when it is a folder).
qint64 freeBytesAt(const QString& path);

} // namespace FileFaults
