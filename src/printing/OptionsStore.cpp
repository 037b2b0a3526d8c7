/*
 * Reads and writes the single options record, which is always the row with the smallest row id,
 * found by a subquery so that no caller needs its key. write first reads the whole record and
 * accepts only its column names as keys, then sets all given columns in one UPDATE with bound
 * values.
 */
#include "OptionsStore.h"

#include "AppError.h"
#include "Sql.h"
#include "SqlDialect.h"

#include <QSqlRecord>

namespace OptionsStore {

namespace {

// The row id of the first record in row-id order; read and write both compare against it, so they
// address the same row even if the table held more than one.
const QString firstRecord =
    QStringLiteral("(SELECT %1 FROM optionen ORDER BY %1 LIMIT 1)").arg(SqlDialect::rowId());

AppError noRecord() {
    return {EngineError::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz (Einstellungen).")};
}

} // namespace

QVariantMap read(QSqlDatabase& db) {
    QSqlQuery row = Sql::exec(
        db, QStringLiteral("SELECT * FROM optionen WHERE %1 = ").arg(SqlDialect::rowId()) + firstRecord);
    // An empty result goes through Sql::checkAfterRead before it is reported as no current record.
    if (!row.next()) {
        Sql::checkAfterRead(row);
        throw noRecord();
    }
    QVariantMap values;
    const QSqlRecord record = row.record();
    for (int i = 0; i < record.count(); ++i)
        values.insert(record.fieldName(i), row.value(i));
    return values;
}

void write(QSqlDatabase& db, const QVariantMap& columns) {
    if (columns.isEmpty())
        return;
    // Column names come from the record itself, never from the caller's text.
    const QVariantMap known = read(db);
    QStringList assignments;
    QVariantList values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        if (!known.contains(it.key()))
            throw AppError{EngineError::Unspecified,
                           QStringLiteral("Unbekanntes Feld %1 in den Einstellungen.").arg(it.key())};
        // Only names found in the record reach the statement text; every value goes as a bound
        // parameter, in the map's key order.
        assignments << QLatin1Char('"') + it.key() + QStringLiteral("\" = ?");
        values << it.value();
    }
    QSqlQuery done =
        Sql::exec(db,
                  QStringLiteral("UPDATE optionen SET ") + assignments.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE %1 = ").arg(SqlDialect::rowId()) + firstRecord,
                  values);
    // No row changed is taken as the record being gone between the read above and this update.
    if (done.numRowsAffected() < 1)
        throw noRecord();
}

} // namespace OptionsStore
