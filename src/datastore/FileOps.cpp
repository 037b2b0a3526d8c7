#include "FileOps.h"

#include "AppError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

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

} // namespace

void FileOps::copyReplacing(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw fileError(QStringLiteral("Das Lesen von"), from, source.errorString());
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        throw fileError(QStringLiteral("Das Schreiben von"), to, target.errorString());
    QByteArray buffer;
    while (!(buffer = source.read(4 << 20)).isEmpty()) {
        if (target.write(buffer) != buffer.size())
            throw fileError(QStringLiteral("Das Schreiben von"), to, target.errorString());
    }
    if (source.error() != QFile::NoError)
        throw fileError(QStringLiteral("Das Lesen von"), from, source.errorString());
    if (!target.commit())
        throw fileError(QStringLiteral("Das Schreiben von"), to, target.errorString());
}

void FileOps::remove(const QString& path) {
    QFile file(path);
    if (file.exists() && !file.remove())
        throw fileError(QStringLiteral("Das Löschen von"), path, file.errorString());
}

void FileOps::vacuumInto(const QString& source, const QString& target) {
    withConnection(source, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("VACUUM INTO ?"));
        query.addBindValue(target);
        if (!query.exec())
            throw fileError(QStringLiteral("Das Komprimieren von"), source, query.lastError().databaseText());
    });
}

void FileOps::checkIntegrity(const QString& path) {
    withConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery query(QStringLiteral("PRAGMA integrity_check"), db);
        const bool sound = query.next() && query.value(0).toString() == QLatin1String("ok");
        if (!sound)
            throw fileError(QStringLiteral("Die Prüfung von"), path,
                            query.lastError().isValid() ? query.lastError().databaseText()
                                                        : query.value(0).toString());
    });
}
