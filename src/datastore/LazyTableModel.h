#pragma once

#include "ListSql.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariantList>
#include <functional>
#include <list>
#include <unordered_map>

// A read-only grid model over a query that never holds the whole result: the row count comes from a separate
// count query, rows are read in pages when the grid shows them, and only a few pages are kept.
class LazyTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        // Turns the stored value into the shown text; the value itself when empty.
        std::function<QVariant(const QVariant&)> format;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit LazyTableModel(QObject* parent = nullptr);

    // Runs the count and the first page. On failure throws AppError and keeps the previous contents.
    void setQuery(const QSqlDatabase& db, const ListSql& query);
    const ListSql& query() const { return m_query; }
    void setColumns(QList<Column> columns);
    // Reads the current query again (after a change), keeping the columns.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The stored value of a field of a row (any field of the select, shown or not).
    QVariant value(int row, const QString& field) const;
    // The row of the first record whose key field has the value, from the database; -1 when it is not listed.
    int findRow(const QString& keyField, const QVariant& value) const;

    static constexpr int pageSize = 128;
    static constexpr size_t pagesKept = 16;

private:
    struct Page {
        std::vector<QSqlRecord> rows;
    };
    const Page& page(int number) const;

    QSqlDatabase m_db;
    ListSql m_query;
    QList<Column> m_columns;
    int m_rowCount = 0;
    mutable std::unordered_map<int, Page> m_pages;
    mutable std::list<int> m_recent; // most recently used first
};
