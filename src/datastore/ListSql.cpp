#include "ListSql.h"

namespace {
QString wherePart(const QString& where) {
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
}
QString orderPart(const QString& orderBy) {
    return orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderBy;
}
} // namespace

QString ListSql::select() const {
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from + wherePart(where) +
           orderPart(orderBy);
}

QString ListSql::page() const {
    if (key.isEmpty())
        return select() + QStringLiteral(" LIMIT ? OFFSET ?");
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM (SELECT ") + key +
           QStringLiteral(" AS page_key FROM ") + from + wherePart(where) + orderPart(orderBy) +
           QStringLiteral(" LIMIT ? OFFSET ?) AS page_keys CROSS JOIN ") + from + QStringLiteral(" WHERE ") +
           key + QStringLiteral(" = page_keys.page_key") + orderPart(orderBy);
}

QString ListSql::count() const {
    return QStringLiteral("SELECT count(*) FROM ") + from + wherePart(where);
}

QString ListSql::positionOf(const QString& key) const {
    return QStringLiteral("SELECT position FROM (SELECT ") + key +
           QStringLiteral(" AS list_key, row_number() OVER (") + orderPart(orderBy) +
           QStringLiteral(") - 1 AS position FROM ") + from + wherePart(where) +
           QStringLiteral(") WHERE list_key = ? ORDER BY position LIMIT 1");
}
