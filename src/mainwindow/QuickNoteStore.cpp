#include "QuickNoteStore.h"

#include "AppError.h"
#include "Sql.h"

#include <QSqlQuery>

namespace QuickNoteStore {

QMap<int, QString> captions(QSqlDatabase& db) {
    QSqlQuery query = Sql::exec(
        db, QStringLiteral("SELECT hot_nummer, hot_button FROM hot WHERE hot_nummer BETWEEN 1 AND ?"),
        {noteCount});
    QMap<int, QString> result;
    while (query.next())
        result.insert(query.value(0).toInt(), query.value(1).toString());
    Sql::checkAfterRead(query);
    return result;
}

Note load(QSqlDatabase& db, int number) {
    QSqlQuery query = Sql::exec(
        db, QStringLiteral("SELECT hot_button, hot1, hot2 FROM hot WHERE hot_nummer = ?"), {number});
    if (!query.next()) {
        Sql::checkAfterRead(query);
        throw AppError{
            EngineError::NoCurrentRecord,
            QStringLiteral("Die Notiz %1 des Schnellzugriffs fehlt in der Datenbank.").arg(number)};
    }
    return {number, query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
}

void save(QSqlDatabase& db, const Note& before, const Note& after) {
    // No row lock outlives a statement here: a note still as it was loaded is one nobody else has saved
    // since.
    Sql::inTransaction(db, [&] {
        const QSqlQuery update = Sql::exec(
            db,
            QStringLiteral(
                "UPDATE hot SET hot_button = ?, hot1 = ?, hot2 = ? WHERE hot_nummer = ? "
                "AND coalesce(hot_button, '') = ? AND coalesce(hot1, '') = ? AND coalesce(hot2, '') = ?"),
            {after.caption, after.title, after.text, before.number, before.caption, before.title,
             before.text});
        if (update.numRowsAffected() > 0)
            return;
        load(db, before.number); // a note that is gone says so
        throw AppError{
            EngineError::Locked,
            QStringLiteral("Die Notiz wird an einer anderen Arbeitsstation bearbeitet und wurde dort "
                           "inzwischen geändert. Ihre Änderung wurde nicht gespeichert.")};
    });
}

} // namespace QuickNoteStore
