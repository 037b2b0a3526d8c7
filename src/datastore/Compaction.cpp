#include "Compaction.h"

#include "AppError.h"
#include "FileOps.h"

#include <QDir>
#include <QFileInfo>

void compactFile(FileOps& ops, const QString& directory, const QString& baseName) {
    const QDir dir(directory);
    const QString file = dir.filePath(baseName + QStringLiteral(".mdb"));
    const QString copy = dir.filePath(baseName + QStringLiteral("_Kopie.mdb"));
    const QString compact = dir.filePath(baseName + QStringLiteral("_compact.mdb"));

    // The engine removes the write-ahead log and its index when the last connection closes. If they are still
    // there, another program has the file open; replacing the file under it would lose its changes.
    if (QFileInfo::exists(file + QStringLiteral("-wal")) || QFileInfo::exists(file + QStringLiteral("-shm")))
        throw AppError{EngineError::Locked,
                       QStringLiteral("Die Datei '%1' wird noch von einem anderen Programm benutzt.")
                           .arg(QDir::toNativeSeparators(file))};

    ops.shareReplacing(file, copy);
    ops.remove(compact);
    try {
        ops.vacuumInto(copy, compact);
        ops.checkIntegrity(compact);
    } catch (const AppError&) {
        ops.remove(compact);
        throw;
    }
    ops.shareReplacing(compact, file);
}
