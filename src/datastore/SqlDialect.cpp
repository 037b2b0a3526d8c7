#include "SqlDialect.h"

#include "Sql.h"

#include <QVariant>

namespace SqlDialect {

namespace {
// Registered on every connection by SqlFunctions; never part of the stored schema.
QString germanCollation() {
    return QStringLiteral(" COLLATE german_ci");
}
} // namespace

QString caseBlind(const QString& expression) {
    return expression + germanCollation();
}

QString caseBlindEquals(const QString& expression) {
    return expression + QStringLiteral(" = ?") + germanCollation();
}

QString caseBlindPrefix(const QString& expression) {
    // LEFT is a keyword of the engine: the function is called by its quoted name.
    return QStringLiteral("\"left\"(%1, ?) = ?").arg(expression) + germanCollation();
}

QString caseBlindFirstCharacter(const QString& expression) {
    return QStringLiteral("\"left\"(%1, 1) = ?").arg(expression) + germanCollation();
}

QString notIndexed(const QString& column) {
    return QLatin1Char('+') + column;
}

QString rowId(const QString& table) {
    return table.isEmpty() ? QStringLiteral("rowid") : table + QStringLiteral(".rowid");
}

QString sortKey(const QString& column) {
    return column + QStringLiteral("_sk");
}

QString dayNumber(const QString& column) {
    return column + QStringLiteral("_tag");
}

QString timeNumber(const QString& column) {
    return column + QStringLiteral("_zeit");
}

qint64 lastAutoNumber(const QSqlDatabase& db, const QString& table) {
    return Sql::scalar(db, QStringLiteral("SELECT coalesce(max(seq), 0) FROM sqlite_sequence WHERE name = ?"),
                       {table})
        .toLongLong();
}

} // namespace SqlDialect
