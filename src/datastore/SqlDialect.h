#pragma once

#include <QString>

class QSqlDatabase;

// The pieces of SQL that depend on the engine behind the stores: case-blind German comparison and order, the
// prefix test, the row identity, the stored sort columns and the engine's own tables. Stores and list logic
// compose their statements from these, so another engine needs only this file changed.
namespace SqlDialect {

// The expression compared and ordered case-blind in German (umlauts and ß as the language sorts them).
QString caseBlind(const QString& expression);
// "expression = ?", compared case-blind.
QString caseBlindEquals(const QString& expression);
// True where the expression begins case-blind with the text bound last; the length is bound before it.
QString caseBlindPrefix(const QString& expression);
// True where the expression's first character equals the bound one case-blind.
QString caseBlindFirstCharacter(const QString& expression);

// The column as it is compared, without leading the engine to read the rows through that column's index.
QString notIndexed(const QString& column);

// The expression that names a row of a table (or of its first table in a join) while it exists.
QString rowId(const QString& table = QString());

// The stored columns lists read their order from: a text's sort key, a date's day number, a time's number.
QString sortKey(const QString& column);
QString dayNumber(const QString& column);
QString timeNumber(const QString& column);

// The last number an auto-numbered table gave out (0 when none was ever given).
qint64 lastAutoNumber(const QSqlDatabase& db, const QString& table);

} // namespace SqlDialect
