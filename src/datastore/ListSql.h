#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// One list's query in parts, so the same rows can be counted, paged and searched for a record. The parts are
// fixed SQL pieces; every typed value is a "?" placeholder with its value in values, in order of appearance.
struct ListSql {
    // A piece of SQL with its own bound values.
    struct Statement {
        QString text;
        QVariantList values;
        bool operator==(const Statement&) const = default;
    };

    QString columns = QStringLiteral("*");
    QString from;
    // The values of placeholders in `from` (a join's condition); they are bound ahead of every other value.
    QVariantList fromValues;
    QString where;   // without "where"; empty for all rows
    QString orderBy; // without "order by"; the plain order, as the list shows it
    QVariantList values;
    // An expression that identifies a row of the list (e.g. "rowid" or "rechnung.rowid").
    QString key;

    // The list's order as a tuple that is unique per row (its last member is the row's key), all ascending or
    // all descending. Pages are read after the tuple of the row before them, never by position. Empty: taken
    // from orderBy.
    QStringList order;
    bool descending = false;
    // True when no member of the order can be Null, so a page is found by one row-value comparison.
    bool orderNeverNull = false;
    // A list of few rows from narrow index ranges: a page reads its rows with every column from each share
    // and merges them, instead of finding their keys first, which pays only where the rows are many.
    bool fewRows = false;
    // Disjoint shares of the rows (e.g. the firm's records and the user's own), each read in order from its
    // own index range and merged; empty for one share.
    QList<Statement> shares;
    // A list of all rows of one table that belong to these owners (the shares above, no condition) is
    // counted from the numbers the table's triggers keep per owner.
    QString countedTable;
    QVariantList countedOwners;
    // Date columns the list orders or filters by through their day numbers ("<column>_tag"). A listed row
    // whose text is no date fails the list with the engine's message, as the plain query did.
    QStringList checkedDates;
    // Time columns the list orders by through their time numbers ("<column>_zeit"), checked alike.
    QStringList checkedTimes;
    // Checks the dates of every row of the first table, not only the listed ones.
    bool checkDatesEverywhere = false;

    // All rows in list order (for sums and plain reads).
    Statement select() const;
    Statement count() const;
    // The count kept by triggers; empty when the list has conditions of its own.
    Statement keptCount() const;
    // Reads the first listed row whose checked date is no date, with the date conversion, so it fails.
    Statement dateCheck() const;

    // Up to n rows after the order tuple `after` (empty: from the start), their order tuple appended as
    // columns list_k0, list_k1, ...
    Statement page(const QVariantList& after, int n) const;
    // Only the order tuples of those rows: a walk over the list's index.
    Statement orderTuples(const QVariantList& after, int n) const;
    // The order tuple of the row whose key field has the value, when it is listed.
    Statement orderTupleOf(const QString& keyField, const QVariant& value) const;
    // How many rows come before an order tuple.
    Statement countBefore(const QVariantList& tuple) const;
    // Every row after the order tuple `after` (empty: from the start) in list order, no pages: `output`
    // followed by the order tuple as list_k0, list_k1, ...; for one pass over a long list.
    Statement rowsAfter(const QString& output, const QVariantList& after) const;

    // The order tuple; without an explicit order, the members of orderBy followed by the key.
    QStringList orderMembers() const;
    bool isDescending() const;
    bool operator==(const ListSql&) const = default;

private:
    Statement wholeWhere() const;
    Statement shareSelect(const QString& output, int share, const QVariantList& after, bool before,
                          int limit) const;
    Statement afterCondition(const QVariantList& tuple, bool before) const;
    // The order by the members, or by their tuple columns list_k0, list_k1, ... of a merged read.
    QString orderClause(bool aliased) const;
};
