/*
 * Works out the next number of a counter table and refuses a new row once that number would reach
 * the limit; checkRoom relies on nextNumber.
 */
#include "NumberedTables.h"

#include "AppError.h"
#include "Sql.h"
#include "SqlDialect.h"

namespace NumberedTables {

qint64 nextNumber(QSqlDatabase& db, const QString& table, const QString& numberColumn) {
    const qint64 used =
        Sql::scalar(db, QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(numberColumn, table))
            .toLongLong();
    const qint64 given = SqlDialect::lastAutoNumber(db, table);
    // Example: the highest stored number is 7 and lastAutoNumber gives 9, so the next number is
    // 10.
    return qMax(used, given) + 1;
}

void checkRoom(QSqlDatabase& db, const QString& table, const QString& numberColumn, const QString& message) {
    // With a limit of 100, a next number of 100 throws, so 99 is the last number that passes.
    if (nextNumber(db, table, numberColumn) >= limit)
        throw AppError{EngineError::DuplicateKey, message};
}

} // namespace NumberedTables
