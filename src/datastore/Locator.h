#pragma once

#include <QString>

// The locator file beside the program: where the data file lives.
namespace Locator {

inline constexpr const char* fileName = "Orvel-SL.mdb";
inline constexpr const char* singleUser = "kein Server";

// The "server" text of the first record. Throws 3021 when there is no record.
QString readServer(const QString& programDirectory);
// Writes the first record's "server" text.
void writeServer(const QString& programDirectory, const QString& server);

} // namespace Locator
