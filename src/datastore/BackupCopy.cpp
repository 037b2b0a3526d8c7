#include "BackupCopy.h"

#include "AppError.h"
#include "FileFaults.h"
#include "FileOps.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The source is opened read-only and as unchanging: the engine then neither locks it nor reads or leaves a
// log beside it, and writes nothing into its folder.
void vacuumInto(const QString& source, const QString& copy) {
    QUrl uri = QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath());
    uri.setQuery(QStringLiteral("immutable=1"));
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(uri.toString(QUrl::FullyEncoded).toUtf8().constData(), &db,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        const QByteArray target = QFile::encodeName(copy);
        sqlite3_bind_text(statement, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
        code = sqlite3_step(statement);
        if (code == SQLITE_DONE)
            code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    const AppError error = code == SQLITE_OK ? AppError{} : engineFailure(db, code, source, copy);
    sqlite3_close(db);
    if (error.number != 0)
        throw error;
}

} // namespace

QString fileName(const QDate& day) {
    return QStringLiteral("Kelm-DB_") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".mdb");
}

void copyChecked(const QString& source, const QString& copy) {
    FileOps ops;
    ops.remove(copy);
    try {
        vacuumInto(source, copy);
        ops.checkIntegrity(copy);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
}

void write(const QString& source, const QString& target) {
    const QFileInfo info(target);
    const QString building = info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".neu"));
    copyChecked(source, building);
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
