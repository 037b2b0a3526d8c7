#pragma once

#include <QString>

class FileOps;

// Compacts "<name>.mdb" in a directory into "<name>_compact.mdb" (checked and synced) and puts it in place of
// the file; "<name>_Kopie.mdb" then keeps the file as it was before, under a name of its own. Where the file
// system allows, both are hard links, so a start costs little more than the engine's compaction itself. The
// file is only ever replaced by a checked compacted copy, and _Kopie only appears once the file has been
// replaced, so it is never a second name of the live file. Any failure throws and leaves the file as it was,
// with no temporary file behind. The caller holds the file's lock.
void compactFile(FileOps& ops, const QString& directory, const QString& baseName);

// Removes what a start cut off by a crash or a kill leaves behind: the temporary files of compaction and of
// the start copy ("*.neu") beside the files of the given names.
void removeLeftovers(FileOps& ops, const QString& directory, const QStringList& baseNames);
