#include "FileOps.h"

#include "AppError.h"
#include "FileFaults.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <filesystem>
#include <future>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

AppError fileError(const QString& what, const QString& path, const QString& reason) {
    return {
        EngineError::Unspecified,
        QStringLiteral("%1 '%2' ist fehlgeschlagen: %3").arg(what, QDir::toNativeSeparators(path), reason)};
}

// A short-lived plain connection, for engine work on files that are not opened as program files.
template <typename Work> void withConnection(const QString& path, Work work) {
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            throw AppError{EngineError::FileNotFound, db.lastError().text()};
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Waits until the file's content is on the disk.
bool syncToDisk(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

void FileOps::linkOrCopy(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::create_hard_link(QFile::encodeName(from).toStdString(),
                                      QFile::encodeName(to).toStdString(), error);
    if (!error)
        return;

    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw fileError(QStringLiteral("Das Lesen von"), from, source.errorString());
    QFile copy(to);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw FileFaults::cannotWrite(to, copy.errorString());
    copy.setPermissions(source.permissions());
    QByteArray buffer;
    while (!(buffer = source.read(4 << 20)).isEmpty()) {
        if (copy.write(buffer) != buffer.size()) {
            copy.remove();
            throw FileFaults::cannotWrite(to, copy.errorString());
        }
    }
    if (source.error() != QFile::NoError) {
        copy.remove();
        throw fileError(QStringLiteral("Das Lesen von"), from, source.errorString());
    }
    copy.close();
    if (!syncToDisk(to)) {
        QFile::remove(to);
        throw FileFaults::cannotWrite(to);
    }
}

void FileOps::renameReplacing(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                            error);
    if (error)
        throw FileFaults::cannotWrite(to, QString::fromStdString(error.message()));
    // Renaming onto another name of the same file changes nothing and leaves the source name behind.
    QFile::remove(from);
}

void FileOps::remove(const QString& path) {
    QFile file(path);
    if (file.exists() && !file.remove())
        throw fileError(QStringLiteral("Das Löschen von"), path, file.errorString());
}

void FileOps::vacuumInto(const QString& source, const QString& target) {
    withConnection(source, [&](QSqlDatabase& db) {
        // The output takes the source connection's sync level. It is not synced here: checkIntegrity() syncs
        // it while it reads the pages back from the cache, which overlaps the wait for the disk with the
        // check. Reading the source through a memory map saves a copy of every page.
        QSqlQuery(QStringLiteral("PRAGMA synchronous = OFF"), db);
        QSqlQuery(QStringLiteral("PRAGMA mmap_size = 1073741824"), db);
        QSqlQuery query(db);
        query.prepare(QStringLiteral("VACUUM INTO ?"));
        query.addBindValue(target);
        if (!query.exec()) {
            const int code = query.lastError().nativeErrorCode().toInt();
            if (AppError fault = FileFaults::fromEngineCode(code, target); fault.number != 0)
                throw fault;
            throw fileError(QStringLiteral("Das Komprimieren von"), source, query.lastError().databaseText());
        }
    });
}

void FileOps::checkIntegrity(const QString& path) {
    std::future<bool> synced = std::async(std::launch::async, [path] { return syncToDisk(path); });
    withConnection(path, [&](QSqlDatabase& db) {
        // Mapping the file into memory halves the time of the check on large files.
        QSqlQuery(QStringLiteral("PRAGMA mmap_size = 1073741824"), db);
        QSqlQuery query(QStringLiteral("PRAGMA quick_check"), db);
        const bool sound = query.next() && query.value(0).toString() == QLatin1String("ok");
        if (!sound)
            throw fileError(QStringLiteral("Die Prüfung von"), path,
                            query.lastError().isValid() ? query.lastError().databaseText()
                                                        : query.value(0).toString());
    });
    if (!synced.get())
        throw fileError(
            QStringLiteral("Das Schreiben von"), path,
            QStringLiteral("Die Datei konnte nicht vollständig auf den Datenträger geschrieben werden."));
}
