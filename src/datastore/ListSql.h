#pragma once

#include <QString>
#include <QVariantList>

// One list's query in parts, so the same rows can be counted, paged and searched for a record. The parts are
// fixed SQL pieces; every typed value is a "?" placeholder with its value in values, in order of appearance.
struct ListSql {
    QString columns = QStringLiteral("*");
    QString from;
    QString where;   // without "where"; empty for all rows
    QString orderBy; // without "order by"
    QVariantList values;
    // An expression that identifies a row of the list (e.g. "rowid" or "rechnung.rowid"). With it a page is
    // found by sorting only the keys, which keeps deep pages of long lists fast; without it pages use a plain
    // OFFSET.
    QString key;

    QString select() const;
    // The rows of one page: bound values are `values` followed by the page size and the offset.
    QString page() const;
    QString count() const;
    // The 0-based position of the first row whose key equals the one extra bound value, in the list's order.
    QString positionOf(const QString& key) const;

    bool operator==(const ListSql&) const = default;
};
