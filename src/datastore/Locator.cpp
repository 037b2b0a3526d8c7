/*
 * Reads and rewrites the "server" text of the locator file in the program directory, the file that
 * says where the data file lives. Each call opens the file anew with a shared journal and works on
 * the record with the lowest rowid, so reader and writer agree on which record is first.
 */
#include "Locator.h"

#include "AppError.h"
#include "Database.h"
#include "Sql.h"

#include <QDir>

namespace Locator {

namespace {
QString path(const QString& programDirectory) {
    return QDir(programDirectory).filePath(QString::fromLatin1(fileName));
}

AppError noRecord() {
    return {
        EngineError::NoCurrentRecord,
        QStringLiteral("Kein aktueller Datensatz: Die Datei '%1' enthält keinen Eintrag für den Lagerort der "
                       "Datenbank.")
            .arg(QString::fromLatin1(fileName))};
}
} // namespace

QString readServer(const QString& programDirectory) {
    Database locator = Database::open(path(programDirectory), FileKind::Locator, JournalMode::Shared);
    QSqlQuery query =
        Sql::exec(locator.db(), QStringLiteral("SELECT server FROM server ORDER BY rowid LIMIT 1"));
    if (!query.next()) {
        Sql::checkAfterRead(query);
        throw noRecord();
    }
    return query.value(0).toString();
}

void writeServer(const QString& programDirectory, const QString& server) {
    Database locator = Database::open(path(programDirectory), FileKind::Locator, JournalMode::Shared);
    // min(rowid) is Null only when the table has no rows, so one query both finds the first record
    // and detects a file without records.
    const QVariant first = Sql::scalar(locator.db(), QStringLiteral("SELECT min(rowid) FROM server"));
    if (first.isNull())
        throw noRecord();
    Sql::exec(locator.db(), QStringLiteral("UPDATE server SET server = ? WHERE rowid = ?"), {server, first});
}

} // namespace Locator
