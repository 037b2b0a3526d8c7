#include "BackupCopy.h"

#include "AppError.h"
#include "FileFaults.h"
#include "FileOps.h"
#include "Sql.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QUrl>

#include <sqlite3.h>

namespace BackupCopy {

namespace {

AppError engineFailure(sqlite3* db, int code, const QString& source, const QString& copy) {
    if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB)
        return {EngineError::UnrecognisedFormat,
                QStringLiteral("Die Datei '%1' ist beschädigt; es wurde keine Kopie angelegt.")
                    .arg(QDir::toNativeSeparators(source))};
    if (AppError fault = FileFaults::fromEngineCode(code, copy); fault.number != 0)
        return fault;
    return {EngineError::Unspecified,
            QStringLiteral("Die Datei '%1' konnte nicht nach '%2' kopiert werden: %3")
                .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(copy),
                     db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("kein Arbeitsspeicher"))};
}

// Writes the database as the connection sees it into a new file, in one read transaction: a consistent
// state, compacted.
void vacuumInto(sqlite3* db, const QString& source, const QString& copy) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        const QByteArray target = QFile::encodeName(copy);
        sqlite3_bind_text(statement, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
        code = sqlite3_step(statement);
        if (code == SQLITE_DONE)
            code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_OK)
        throw engineFailure(db, code, source, copy);
}

// The source is opened read-only and as unchanging: the engine then neither locks it nor reads or leaves a
// log beside it, and writes nothing into its folder.
void vacuumInto(const QString& source, const QString& copy) {
    QUrl uri = QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath());
    uri.setQuery(QStringLiteral("immutable=1"));
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(uri.toString(QUrl::FullyEncoded).toUtf8().constData(), &db,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const auto close = qScopeGuard([db] { sqlite3_close(db); });
    if (code != SQLITE_OK)
        throw engineFailure(db, code, source, copy);
    vacuumInto(db, source, copy);
}

// Builds the copy under `copy`, checked and synced; a failure leaves nothing under that name.
template <typename Copying> void buildChecked(const QString& copy, Copying copying) {
    FileOps ops;
    ops.remove(copy);
    try {
        copying();
        ops.checkIntegrity(copy);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
}

} // namespace

QString fileName(const QDate& day) {
    return QStringLiteral("Kelm-DB_") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".mdb");
}

void copyChecked(const QString& source, const QString& copy) {
    buildChecked(copy, [&] { vacuumInto(source, copy); });
}

qint64 sizeOf(const QSqlDatabase& db) {
    return Sql::scalar(db, QStringLiteral("PRAGMA page_count")).toLongLong() *
           Sql::scalar(db, QStringLiteral("PRAGMA page_size")).toLongLong();
}

void write(const QSqlDatabase& db, const QString& target) {
    const QFileInfo info(target);
    const QString building = info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".neu"));
    buildChecked(building, [&] {
        vacuumInto(*static_cast<sqlite3* const*>(db.driver()->handle().data()), db.databaseName(), building);
    });
    // Renaming never replaces a file of the same name that appeared meanwhile.
    QFile temporary(building);
    if (!temporary.rename(target)) {
        const bool exists = QFileInfo::exists(target);
        QFile::remove(building);
        if (exists)
            throw AppError{fileExists, QStringLiteral("Die Datei '%1' ist bereits vorhanden.")
                                           .arg(QDir::toNativeSeparators(target))};
        throw FileFaults::cannotWrite(target, temporary.errorString());
    }
}

} // namespace BackupCopy
