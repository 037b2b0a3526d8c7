#include "BackupRestore.h"

#include "AppError.h"
#include "BackupCopy.h"
#include "DataFileCheck.h"
#include "FileOps.h"
#include "FilePrivacy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BackupRestore {

namespace {
const QString temporary = QStringLiteral(".neu");

bool inUse(const QString& file) {
    return QFileInfo(file + QStringLiteral("-wal")).size() > 0 ||
           QFileInfo::exists(file + QStringLiteral("-shm"));
}
} // namespace

void requireRestorable(const QString& backup, const QString& dataFile) {
    const QString shown = QDir::toNativeSeparators(backup);
    if (QFileInfo(backup).canonicalFilePath() == QFileInfo(dataFile).canonicalFilePath())
        throw AppError{
            EngineError::UnrecognisedFormat,
            QStringLiteral("Die Datei '%1' ist die Datendatei, mit der das Programm gerade arbeitet, "
                           "und keine Sicherheitskopie.")
                .arg(shown)};
    DataFileCheck::requireReadableDataFile(backup);
    // A log beside the file holds changes the file itself does not show yet.
    if (inUse(backup))
        throw AppError{
            EngineError::FileInUse,
            QStringLiteral("Die Datei '%1' wird gerade von einem Programm benutzt. Bitte beenden Sie "
                           "es und versuchen Sie es dann erneut.")
                .arg(shown)};
}

QString stage(const QString& backup, const QString& dataFile) {
    const QString staged = dataFile + temporary;
    BackupCopy::copyChecked(backup, staged);
    try {
        // The copy is checked as the backup was: the engine's copy keeps the header's id and version.
        DataFileCheck::requireReadableDataFile(staged);
        FilePrivacy::makePrivate(staged);
    } catch (...) {
        QFile::remove(staged);
        throw;
    }
    return staged;
}

void putInPlace(FileOps& ops, const QString& staged, const QString& dataFile) {
    const QString kept = QFileInfo(dataFile).dir().filePath(QString::fromLatin1(keptName));
    try {
        if (inUse(dataFile))
            throw AppError{EngineError::Locked,
                           QStringLiteral("Die Datei '%1' wird noch von einem anderen Programm benutzt.")
                               .arg(QDir::toNativeSeparators(dataFile))};
        // The data file gets a second name first; the rename below then only moves the name "Kelm-DB.mdb".
        ops.remove(kept + temporary);
        ops.linkOrCopy(dataFile, kept + temporary);
        try {
            ops.renameReplacing(staged, dataFile);
        } catch (...) {
            ops.remove(kept + temporary);
            throw;
        }
    } catch (...) {
        ops.remove(staged);
        throw;
    }
    ops.renameReplacing(kept + temporary, kept);
}

} // namespace BackupRestore
