#include "StartCopy.h"

#include "AppError.h"
#include "FileFaults.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <filesystem>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

AppError failure(sqlite3* db, const QString& path) {
    const int code = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
    if (AppError fault = FileFaults::fromEngineCode(code, path); fault.number != 0)
        return fault;
    return {EngineError::Unspecified,
            QStringLiteral("Die Kopie '%1' konnte nicht geschrieben werden: %2")
                .arg(QDir::toNativeSeparators(path),
                     db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("kein Arbeitsspeicher"))};
}

bool syncFile(const QString& path) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#else
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.flush();
#endif
}

void copySnapshot(sqlite3* snapshot, const QString& target) {
    const QString building = target + QStringLiteral(".neu");
    QFile::remove(building);
    sqlite3* out = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(building).constData(), &out,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ok = opened == SQLITE_OK;
    AppError error;
    if (ok) {
        // The copy is synced once as a whole below; the engine need not journal or sync its pages.
        sqlite3_exec(out, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(out, "main", snapshot, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    if (!ok)
        error = failure(out, building);
    sqlite3_close(out);
    if (ok && !syncFile(building)) {
        ok = false;
        error = FileFaults::cannotWrite(building);
    }
    if (ok) {
        std::error_code renameError;
        std::filesystem::rename(QFile::encodeName(building).toStdString(),
                                QFile::encodeName(target).toStdString(), renameError);
        if (renameError) {
            ok = false;
            error = FileFaults::cannotWrite(target, QString::fromStdString(renameError.message()));
        }
    }
    if (!ok) {
        QFile::remove(building);
        throw error;
    }
}

} // namespace

StartCopy::StartCopy(const QString& source, const QString& target)
    : m_target(target) {
    const int opened = sqlite3_open_v2(QFile::encodeName(source).constData(), &m_snapshot,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // The read transaction fixes the state the copy shows; reading one page starts it. The connection may
    // write (it never does) so that, should it be the last to close, the engine folds and removes the log.
    if (opened != SQLITE_OK || sqlite3_busy_timeout(m_snapshot, 5000) != SQLITE_OK ||
        sqlite3_exec(m_snapshot, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        const AppError error = failure(m_snapshot, source);
        sqlite3_close(m_snapshot);
        throw error;
    }
    m_done = std::async(std::launch::async, [this] { copySnapshot(m_snapshot, m_target); });
}

StartCopy::~StartCopy() {
    try {
        wait();
    } catch (const AppError&) {
        // Nobody asked for the copy during this run; the next start makes a new one.
    }
}

void StartCopy::wait() {
    if (!m_waited) {
        m_waited = true;
        try {
            m_done.get();
        } catch (const AppError& error) {
            m_error = error;
        }
        // The snapshot ends once the copy is done, so that the data file's last connection can fold the
        // write-ahead log back into the file.
        sqlite3_exec(m_snapshot, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(m_snapshot);
        m_snapshot = nullptr;
    }
    if (m_error)
        throw *m_error;
}
