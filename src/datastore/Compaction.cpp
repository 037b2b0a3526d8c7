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

    // Pages still in a write-ahead log belong to the old file; replacing the file under them would corrupt
    // it.
    if (QFileInfo(file + QStringLiteral("-wal")).size() > 0)
        throw AppError{
            EngineError::Locked,
            QStringLiteral("Die Datei '%1' wird noch benutzt.").arg(QDir::toNativeSeparators(file))};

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
