#include "AppError.h"

#include "FileFaults.h"

#include <QRegularExpression>
#include <QSqlError>

AppError appErrorFromSql(const QSqlError& error, const QString& file) {
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    static const QRegularExpression own(QStringLiteral("#(\\d+): (.*)$"),
                                        QRegularExpression::DotMatchesEverythingOption);
    if (const auto match = own.match(text); match.hasMatch())
        return {match.captured(1).toInt(), match.captured(2)};

    const QString code = error.nativeErrorCode();
    const int primary = code.toInt() & 0xff;
    if (!file.isEmpty()) {
        if (AppError fault = FileFaults::fromEngineCode(primary, file); fault.number != 0)
            return fault;
    }
    switch (primary) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return {EngineError::Locked,
                QStringLiteral("Die Daten konnten nicht aktualisiert werden; sie sind zurzeit gesperrt.")};
    case 19: // SQLITE_CONSTRAINT
        return {EngineError::DuplicateKey, QStringLiteral("Die Änderungen wurden nicht übernommen: ") + text};
    case 26: // SQLITE_NOTADB
        return {EngineError::UnrecognisedFormat, QStringLiteral("Nicht erkennbares Datenbankformat.")};
    case 13: // SQLITE_FULL
        return {EngineError::DiskFull, QStringLiteral("Auf dem Datenträger ist nicht genügend Platz frei.")};
    case 8: // SQLITE_READONLY
        return {EngineError::ReadOnly, QStringLiteral("Die Datenbank ist schreibgeschützt.")};
    default:
        return {EngineError::Unspecified,
                text.isEmpty() ? QStringLiteral("Unbekannter Datenbankfehler.") : text};
    }
}

void throwSqlError(const QSqlError& error, const QString& file) {
    throw appErrorFromSql(error, file);
}
