/*
 * Builds the SQL text and bound values for a list, from its parts: the source, conditions,
 * alternative shares, order and counting hints. Every builder returns a Statement whose values
 * follow the placeholders in text order, so pieces are joined with their values in step: values of
 * `from` first, then those of the conditions. Paging is by keyset: the order members, with a
 * tie-breaker, form a tuple; a page is the rows after a known tuple, and a row's position is the
 * count of rows before its tuple. With several shares, each is read from its own index range and
 * the engine merges them by the aliased tuple columns.
 */
#include "ListSql.h"

namespace {

QStringList splitOrder(const QString& text, bool* descending);

QString joined(const QStringList& parts, const QString& separator) {
    return parts.join(separator);
}

// Wraps each piece in parentheses so an OR inside it cannot bind across the joining AND; empty
// pieces are skipped. Example: "a = ?" then "b = ?" with " AND " gives "(a = ?) AND (b = ?)",
// values in that order.
void append(ListSql::Statement& to, const ListSql::Statement& piece, const QString& separator) {
    if (piece.text.isEmpty())
        return;
    to.text += (to.text.isEmpty() ? QString() : separator) + QLatin1Char('(') + piece.text + QLatin1Char(')');
    to.values += piece.values;
}

QString wherePart(const QString& where) {
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
}

} // namespace

namespace {
// The top-level members of an order text, each without its direction.
QStringList splitOrder(const QString& text, bool* descending) {
    QStringList members;
    int depth = 0;
    QString current;
    // The descending flag is only ever set, never cleared, so callers start it false and one DESC
    // member marks the whole order descending.
    const auto finish = [&] {
        QString member = current.trimmed();
        if (member.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            member.chop(5);
            *descending = true;
        } else if (member.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            member.chop(4);
        }
        if (!member.trimmed().isEmpty())
            members << member.trimmed();
        current.clear();
    };
    // Depth keeps commas inside parentheses in their member: "coalesce(a, b) DESC, name" gives
    // ["coalesce(a, b)", "name"] and sets descending.
    for (const QChar c : text) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0)
            finish();
        else
            current += c;
    }
    finish();
    return members;
}
} // namespace

// An explicit order list is returned as it stands; otherwise the parsed ORDER BY gets a last
// member that breaks ties, the key or else the rowid of the first word of `from` (from "items i"
// gives "items.rowid").
QStringList ListSql::orderMembers() const {
    if (!order.isEmpty())
        return order;
    bool descending = false;
    // Without a key, the row of the first table names the row.
    return splitOrder(orderBy, &descending)
           << (key.isEmpty() ? from.section(QLatin1Char(' '), 0, 0) + QStringLiteral(".rowid") : key);
}

bool ListSql::isDescending() const {
    if (!order.isEmpty())
        return descending;
    bool result = false;
    splitOrder(orderBy, &result);
    return result;
}

// The list's own condition ANDed with the OR of all shares: where "x = ?" and two shares give "(x
// = ?) AND ((s1) OR (s2))".
ListSql::Statement ListSql::wholeWhere() const {
    Statement whole;
    append(whole, {where, values}, QStringLiteral(" AND "));
    Statement anyShare;
    for (const Statement& share : shares)
        append(anyShare, share, QStringLiteral(" OR "));
    append(whole, anyShare, QStringLiteral(" AND "));
    return whole;
}

// Every member takes the same direction. Aliased form names the list_kN output columns, for
// ordering a union of subqueries from outside.
QString ListSql::orderClause(bool aliased) const {
    QStringList parts;
    const QStringList members = orderMembers();
    for (int i = 0; i < members.size(); ++i) {
        const QString member = aliased ? QStringLiteral("list_k") + QString::number(i) : members.at(i);
        parts << (isDescending() ? member + QStringLiteral(" DESC") : member);
    }
    return QStringLiteral(" ORDER BY ") + joined(parts, QStringLiteral(", "));
}

ListSql::Statement ListSql::select() const {
    const Statement w = wholeWhere();
    const QString order = !orderBy.isEmpty() ? QStringLiteral(" ORDER BY ") + orderBy
                          : order.isEmpty()  ? QString()
                                             : orderClause(false);
    return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from + wherePart(w.text) + order,
            fromValues + w.values};
}

// The same source and conditions as the select, counted with no order.
ListSql::Statement ListSql::count() const {
    const Statement w = wholeWhere();
    return {QStringLiteral("SELECT count(*) FROM ") + from + wherePart(w.text), fromValues + w.values};
}

// A count read from list_counts instead of the rows, possible only with a counted table, owners
// and no own condition; otherwise an empty statement.
ListSql::Statement ListSql::keptCount() const {
    if (countedTable.isEmpty() || countedOwners.isEmpty() || !where.isEmpty())
        return {};
    const QString marks = QStringList(countedOwners.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    return {QStringLiteral("SELECT coalesce(sum(n), 0) FROM list_counts WHERE tbl = ? AND owner IN (%1)")
                .arg(marks),
            QVariantList{countedTable} + countedOwners};
}

// Looks for any row whose date or time marker is -1, with one select per marker joined by UNION
// ALL and LIMIT 1 so the engine stops at the first hit. Dates ["d"] and times ["t"] give two
// selects, on "d_tag = -1" and "t_zeit = -1". Checking everywhere drops the list's conditions and
// reads only the first word of `from`.
ListSql::Statement ListSql::dateCheck() const {
    if (checkedDates.isEmpty() && checkedTimes.isEmpty())
        return {};
    const Statement w = checkDatesEverywhere ? Statement{} : wholeWhere();
    QStringList bad;
    for (const QString& column : checkedDates)
        bad << column + QStringLiteral("_tag = -1");
    for (const QString& column : checkedTimes)
        bad << column + QStringLiteral("_zeit = -1");
    QStringList conversions;
    for (const QString& column : checkedDates + checkedTimes)
        conversions << QStringLiteral("cdate(%1)").arg(column);
    const QString table = checkDatesEverywhere ? from.section(QLatin1Char(' '), 0, 0) : from;
    // One select per marker, so that each finds its rows on an index of its own.
    Statement check;
    for (const QString& marker : bad) {
        Statement part = w;
        append(part, {marker, {}}, QStringLiteral(" AND "));
        check.text += (check.text.isEmpty() ? QString() : QStringLiteral(" UNION ALL ")) +
                      QStringLiteral("SELECT ") + conversions.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM ") + table + wherePart(part.text);
        check.values += (checkDatesEverywhere ? QVariantList() : fromValues) + part.values;
    }
    check.text += QStringLiteral(" LIMIT 1");
    return check;
}

ListSql::Statement ListSql::afterCondition(const QVariantList& tuple, bool before) const {
    const QStringList members = orderMembers();
    // "after" in list order is "greater" ascending and "smaller" descending; "before" the other way round.
    const bool greater = isDescending() == before;
    // The engine puts Null first ascending and last descending.
    const bool nullsBeyond = !greater;
    bool hasNull = false;
    for (const QVariant& v : tuple)
        hasNull = hasNull || v.isNull();
    // A row-value comparison is exact only when no member can be Null, hence both conditions.
    if (orderNeverNull && !hasNull) {
        const QString marks = QStringList(members.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        return {QStringLiteral("(%1) %2 (%3)")
                    .arg(joined(members, QStringLiteral(", ")),
                         greater ? QStringLiteral(">") : QStringLiteral("<"), marks),
                tuple};
    }
    // Spelled out member by member, with Null first in ascending order (last in descending), as the engine
    // sorts it.
    Statement result;
    // Built from the last member outward, each level wrapping the deeper ones. Members (a, k),
    // tuple (5, 9), ascending, after: first "k > ?" [9], then "a > ? OR (a = ? AND (k > ?))" with
    // values 5, 5, 9.
    for (qsizetype i = members.size() - 1; i >= 0; --i) {
        const QString& m = members.at(i);
        const QVariant& v = tuple.at(i);
        Statement beyond;
        const QString op = greater ? QStringLiteral(">") : QStringLiteral("<");
        // A Null value: in ascending "after" every non-Null is beyond it; where Nulls lie beyond,
        // nothing is, hence the constant false "0".
        if (v.isNull())
            beyond.text = nullsBeyond ? QStringLiteral("0") : QStringLiteral("%1 IS NOT NULL").arg(m);
        else if (nullsBeyond)
            beyond = {QStringLiteral("(%1 %2 ? OR %1 IS NULL)").arg(m, op), {v}};
        else
            beyond = {QStringLiteral("%1 %2 ?").arg(m, op), {v}};
        if (result.text.isEmpty()) {
            result = beyond;
            continue;
        }
        const Statement same = v.isNull() ? Statement{QStringLiteral("%1 IS NULL").arg(m), {}}
                                          : Statement{QStringLiteral("%1 = ?").arg(m), {v}};
        result = {QStringLiteral("%1 OR (%2 AND (%3))").arg(beyond.text, same.text, result.text),
                  beyond.values + same.values + result.values};
    }
    return result;
}

// Share -1 means no share condition, used when the list has none. A positive limit adds the order
// and LIMIT; with 0 the rows stay unordered, as counting needs.
ListSql::Statement ListSql::shareSelect(const QString& output, int share, const QVariantList& after,
                                        bool before, int limit) const {
    Statement w;
    // The bound of the order tuple comes first: where the list's own conditions bound the same index column
    // (a name range), the engine takes the first bound it meets for the index range, and the tuple's is the
    // narrower one. Taken the other way, a page deep in the list reads every index entry before it.
    if (!after.isEmpty())
        append(w, afterCondition(after, before), QStringLiteral(" AND "));
    append(w, {where, values}, QStringLiteral(" AND "));
    if (share >= 0)
        append(w, shares.at(share), QStringLiteral(" AND "));
    Statement s{QStringLiteral("SELECT ") + output + QStringLiteral(" FROM ") + from + wherePart(w.text),
                fromValues + w.values};
    if (limit > 0) {
        s.text += orderClause(false) + QStringLiteral(" LIMIT ?");
        s.values << limit;
    }
    return s;
}

namespace {

// The shares, each read in order from its own index range, merged by the engine in the order of their
// tuple columns (list_k0, list_k1, ...); with n > 0 the first n of them.
ListSql::Statement merged(const QList<ListSql::Statement>& parts, const QString& aliasedOrder, int n) {
    // A single part already carries its own order and limit. Otherwise each part is wrapped as a
    // subquery, since its ORDER BY and LIMIT cannot stand inside a UNION directly, and the union
    // is ordered and cut again. Two shares with n = 128 read up to 128 each; the first 128 of the
    // union are among each part's first 128.
    if (parts.size() == 1)
        return parts.first();
    ListSql::Statement all;
    for (const ListSql::Statement& part : parts) {
        all.text += (all.text.isEmpty() ? QString() : QStringLiteral(" UNION ALL ")) +
                    QStringLiteral("SELECT * FROM (") + part.text + QLatin1Char(')');
        all.values += part.values;
    }
    all.text += aliasedOrder;
    if (n > 0) {
        all.text += QStringLiteral(" LIMIT ?");
        all.values << n;
    }
    return all;
}

} // namespace

ListSql::Statement ListSql::page(const QVariantList& after, int n) const {
    // The page's rows are found on the index alone (their order tuples), then read by their keys.
    const QStringList members = orderMembers();
    // The list_kN columns give each row of a page its order tuple next to its values.
    QStringList output{columns};
    for (int i = 0; i < members.size(); ++i)
        output << members.at(i) + QStringLiteral(" AS list_k") + QString::number(i);
    // With few rows, full rows are read per share directly; otherwise only the tuples are read
    // from the index first.
    if (fewRows) {
        QList<Statement> parts;
        for (int share = shares.isEmpty() ? -1 : 0; share < shares.size(); ++share)
            parts << shareSelect(output.join(QStringLiteral(", ")), share, after, false, n);
        return merged(parts, orderClause(true), n);
    }
    const Statement keys = orderTuples(after, n);
    // Rows are matched by the last order member, the tie-breaker unless the order list is given
    // explicitly, and ordered again because IN keeps no order.
    return {QStringLiteral("SELECT ") + output.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
                QStringLiteral(" WHERE ") + members.last() + QStringLiteral(" IN (SELECT list_k") +
                QString::number(members.size() - 1) + QStringLiteral(" FROM (") + keys.text +
                QStringLiteral("))") + orderClause(false),
            fromValues + keys.values};
}

// Only the order columns, so a step of the count reads tuples without whole rows.
ListSql::Statement ListSql::orderTuples(const QVariantList& after, int n) const {
    QStringList output;
    const QStringList members = orderMembers();
    for (int i = 0; i < members.size(); ++i)
        output << members.at(i) + QStringLiteral(" AS list_k") + QString::number(i);
    QList<Statement> parts;
    for (int share = shares.isEmpty() ? -1 : 0; share < shares.size(); ++share)
        parts << shareSelect(output.join(QStringLiteral(", ")), share, after, false, n);
    return merged(parts, orderClause(true), n);
}

// The tuple of the first listed row with this key value, in list order; countBefore then turns it
// into a row number.
ListSql::Statement ListSql::orderTupleOf(const QString& keyField, const QVariant& value) const {
    Statement w = wholeWhere();
    append(w, {keyField + QStringLiteral(" = ?"), {value}}, QStringLiteral(" AND "));
    return {QStringLiteral("SELECT ") + orderMembers().join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                from + wherePart(w.text) + orderClause(false) + QStringLiteral(" LIMIT 1"),
            fromValues + w.values};
}

ListSql::Statement ListSql::countBefore(const QVariantList& tuple) const {
    // Adds one count per share of the rows before the tuple: "SELECT 0 + (…) + (…)". 40 rows
    // before means the tuple's row is 40, counting from 0.
    Statement sum{QStringLiteral("SELECT 0"), {}};
    for (int share = shares.isEmpty() ? -1 : 0; share < shares.size(); ++share) {
        const Statement part = shareSelect(QStringLiteral("count(*)"), share, tuple, true, 0);
        sum.text += QStringLiteral(" + (") + part.text + QLatin1Char(')');
        sum.values += part.values;
    }
    return sum;
}

// Every row after the tuple with the given output and its tuple columns, each share ordered and
// the union merged with no limit.
ListSql::Statement ListSql::rowsAfter(const QString& output, const QVariantList& after) const {
    const QStringList members = orderMembers();
    QStringList columns{output};
    for (int i = 0; i < members.size(); ++i)
        columns << members.at(i) + QStringLiteral(" AS list_k") + QString::number(i);
    QList<Statement> parts;
    for (int share = shares.isEmpty() ? -1 : 0; share < shares.size(); ++share) {
        Statement part = shareSelect(columns.join(QStringLiteral(", ")), share, after, false, 0);
        part.text += orderClause(false);
        parts << part;
    }
    return merged(parts, orderClause(true), 0);
}
