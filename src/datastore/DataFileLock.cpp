#include "DataFileLock.h"

#include "AppError.h"
#include "FileFaults.h"

#include <QDir>
#include <QLockFile>

QString DataFileLock::lockFileFor(const QString& dataFile) {
    return dataFile + QStringLiteral(".lock");
}

DataFileLock::DataFileLock(const QString& dataFile)
    : m_lock(std::make_unique<QLockFile>(lockFileFor(dataFile))) {
    // Only a dead process (or a process of another program under a reused id) frees the lock; a program that
    // runs for days keeps it.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return;

    const QString file = QDir::toNativeSeparators(dataFile);
    if (m_lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        QString holder;
        if (m_lock->getLockInfo(&pid, &host, &application))
            holder = QStringLiteral(" (Prozess %1 auf dem Rechner '%2')").arg(pid).arg(host);
        throw AppError{
            EngineError::FileInUse,
            QStringLiteral("Die Datendatei '%1' wird bereits von einem anderen Belvorn-Programm "
                           "benutzt%2. Eine Datendatei im Einzelplatzbetrieb kann immer nur ein "
                           "Programm zur Zeit bearbeiten. Dieses Programm wird beendet, ohne die Datei "
                           "zu verändern.")
                .arg(file, holder)};
    }
    // The lock file lies beside the data file, so the data file's folder is what the user must look at.
    throw FileFaults::cannotWrite(dataFile);
}

DataFileLock::~DataFileLock() = default;
