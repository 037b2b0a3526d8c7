#include "Compaction.h"

#include "AppError.h"
#include "FileFaults.h"
#include "FileOps.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString temporary = QStringLiteral(".neu");
}

void compactFile(FileOps& ops, const QString& directory, const QString& baseName) {
    const QDir dir(directory);
    const QString file = dir.filePath(baseName + QStringLiteral(".mdb"));
    const QString copy = dir.filePath(baseName + QStringLiteral("_Kopie.mdb"));
    const QString compact = dir.filePath(baseName + QStringLiteral("_compact.mdb"));

    // The engine removes the write-ahead log and its index when the last connection closes. If they are still
    // there, a program that takes no lock has the file open; replacing the file under it would lose its
    // changes.
    if (QFileInfo::exists(file + QStringLiteral("-wal")) || QFileInfo::exists(file + QStringLiteral("-shm")))
        throw AppError{EngineError::Locked,
                       QStringLiteral("Die Datei '%1' wird noch von einem anderen Programm benutzt.")
                           .arg(QDir::toNativeSeparators(file))};
    // The compacted file needs at most the room of the file itself.
    const qint64 size = QFileInfo(file).size();
    if (FileFaults::freeBytesAt(file) < size)
        throw FileFaults::diskFull(compact, size);

    ops.remove(compact + temporary);
    try {
        ops.vacuumInto(file, compact + temporary);
        ops.checkIntegrity(compact + temporary);
        ops.renameReplacing(compact + temporary, compact);
    } catch (const AppError&) {
        ops.remove(compact + temporary);
        throw;
    }

    // A second name for the file as it is now; replacing the file below leaves that inode untouched.
    ops.remove(copy + temporary);
    ops.remove(file + temporary);
    try {
        ops.linkOrCopy(file, copy + temporary);
        ops.linkOrCopy(compact, file + temporary);
        ops.renameReplacing(file + temporary, file);
    } catch (const AppError&) {
        ops.remove(file + temporary);
        ops.remove(copy + temporary);
        throw;
    }
    ops.renameReplacing(copy + temporary, copy);
}

void removeLeftovers(FileOps& ops, const QString& directory, const QStringList& baseNames) {
    const QDir dir(directory);
    for (const QString& base : baseNames) {
        for (const QString& name :
             QStringList{base + QStringLiteral(".mdb"), base + QStringLiteral("_Kopie.mdb"),
                         base + QStringLiteral("_compact.mdb")}) {
            const QString leftover = dir.filePath(name + temporary);
            for (const QString& suffix :
                 {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
                ops.remove(leftover + suffix);
        }
    }
}
