#pragma once

#include <QString>

class FileOps;

// Compacts "<name>.mdb" in a directory through "<name>_Kopie.mdb" (the state before) and "<name>_compact.mdb"
// (the compacted state), which both stay. Where the file system allows, they are hard links, so a start costs
// little more than the engine's compaction itself. The file itself is only ever replaced by a checked
// compacted copy; any failure throws and leaves it as it was.
void compactFile(FileOps& ops, const QString& directory, const QString& baseName);
