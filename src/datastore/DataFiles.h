#pragma once

#include <QString>

// Names and places of the program's files.
namespace DataFiles {

inline constexpr const char* dataBaseName = "Kelm-DB";
inline constexpr const char* queryBaseName = "Abfrage-DB";

// $BELVORN_HOME when set, else the user's data directory; created when missing.
QString programDirectory();

QString fileIn(const QString& directory, const char* baseName);

// A first start (no locator yet) creates the locator for single-user operation and, when they are missing,
// the data file and the serial-letter file. Returns true when it created anything.
bool createOnFirstStart(const QString& programDirectory);

} // namespace DataFiles
