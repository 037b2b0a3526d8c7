#pragma once

#include "ListSql.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

struct AppError;

// A read-only grid model over a query that never holds the whole result. The first screen comes from one page
// query; the rows are then counted by walking the list's order tuples in short slices between the user's
// events, keeping the tuple that ends every page, so that any page is read after a known tuple (never by
// position). Only a few pages are kept.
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

    // Reads the first page and starts counting. On failure throws AppError and keeps the previous contents.
    void setQuery(const QSqlDatabase& db, const ListSql& query);
    // The same with new columns, in one reset of the grids.
    void setQuery(const QSqlDatabase& db, const ListSql& query, QList<Column> columns);
    const ListSql& query() const { return m_query; }
    void setColumns(QList<Column> columns);
    // Reads the current query again (after a change), keeping the columns.
    void refresh();
    // How many rows the first read of a list takes, at most a page: a grid that shows a few rows needs no
    // more before the count goes on. A whole page unless set.
    void setFirstRead(int rows);

    // The rows counted so far; all of them once countComplete().
    int rowCount(const QModelIndex& parent = {}) const override;
    bool countComplete() const { return m_complete; }
    // The whole count before the walk ends, where the list's count is kept by triggers; -1 when it waits
    // for the walk.
    int knownCount() const { return m_complete ? m_known : m_keptCount; }
    // Counts to the end at once (for callers that need the whole count now).
    void completeCount();
    // Stops counting, for a list no grid shows any more: the rows counted so far stay, and the next query or
    // refresh counts anew.
    void stopCount();
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The stored value of a field of a row (any field of the select, shown or not).
    QVariant value(int row, const QString& field) const;
    // The row of the first record whose key field has the value; -1 when it is not listed.
    int findRow(const QString& keyField, const QVariant& value);
    // The first row at or after a typed prefix in the list's text order, found through the counted page ends
    // and one page, never row by row; -1 when the list is not ordered by a text first or no row is there.
    // Rows not counted yet are counted towards it for one slice of the count; -1 when that does not reach it.
    int typeAheadRow(const QString& prefix);
    // The views' type-ahead asks here for the first row that begins with the typed text. Reading every row
    // for it would read the whole list for each key: a list ordered by a text jumps through its order
    // (typeAheadRow), a list of one page searches its rows in memory, any other list finds nothing.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith |
                                                                Qt::MatchWrap)) const override;

    static constexpr int pageSize = 128;
    static constexpr size_t pagesKept = 16;
    // The first page counts as the first step; the rest waits until the first screen is painted.
    static constexpr int firstWalkDelayMs = 40;
    static constexpr int walkStep = 2048;
    static constexpr int sliceMs = 8;
    static constexpr int retryMs = 1000;

Q_SIGNALS:
    // The count is complete.
    void countKnown();
    // A page or the count could not be read; it is tried again. Sent once until a read succeeds again.
    void readFailed(int number, const QString& description);

private:
    // Rows as plain values in the select's column order; the field names are kept once per list.
    struct Page {
        std::vector<QVariantList> rows;
    };
    struct Rows {
        std::vector<QVariantList> values;
        QStringList fields;
    };
    Rows readRows(const QSqlDatabase& db, const ListSql& query, const QVariantList& after, int n) const;
    const Page& page(int number) const;
    void load(const QSqlDatabase& db, const ListSql& query, QList<Column>* columns);
    void indexColumns();
    QVariant valueAt(int row, int at) const;
    // The row of an order tuple among the rows counted so far, found by the kept page ends; -1 when it is not
    // there or the engine cannot compare the tuples as the list orders them.
    int countedRowOf(const QVariantList& tuple);
    // Reads one step of order tuples after the last one counted; false when the list ended.
    bool walkStepOnce();
    void continueWalk();
    void scheduleWalk(int delayMs);
    void reportFailure(const AppError& error) const;

    QSqlDatabase m_db;
    ListSql m_query;
    QList<Column> m_columns;
    QHash<QString, int> m_fieldIndex;
    std::vector<int> m_columnIndex; // of each shown column in a row's values; -1 when the select lacks it
    int m_firstRead = pageSize;
    mutable bool m_firstPageShort = false; // page 0 holds only the first read's rows
    int m_known = 0;
    int m_keptCount = -1;
    bool m_complete = true;
    QVariantList m_walkAfter;
    std::vector<QVariantList> m_pageEnds; // order tuple of the last row of each counted page
    quint64 m_generation = 0;
    mutable bool m_failureShown = false;
    mutable std::unordered_map<int, Page> m_pages;
    mutable std::list<int> m_recent; // most recently used first
    // The page statements prepared last, from the start and after a tuple: a list read again for another
    // day or owner keeps its text and only binds other values.
    mutable QSqlQuery m_firstPageQuery;
    mutable QSqlQuery m_nextPageQuery;
};
