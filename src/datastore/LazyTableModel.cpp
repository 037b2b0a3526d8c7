#include "LazyTableModel.h"

#include "AppError.h"
#include "Sql.h"

LazyTableModel::LazyTableModel(QObject* parent)
    : QAbstractTableModel(parent) {
}

void LazyTableModel::setQuery(const QSqlDatabase& db, const ListSql& query) {
    const int count = Sql::scalar(db, query.count(), query.values).toInt();

    // Read the first page before anything changes, so a failing query leaves the grid as it was.
    std::vector<QSqlRecord> first;
    QSqlQuery rows = Sql::exec(db, query.page(), query.values + QVariantList{pageSize, 0});
    while (rows.next())
        first.push_back(rows.record());
    Sql::checkAfterRead(rows);

    beginResetModel();
    m_db = db;
    m_query = query;
    m_rowCount = count;
    m_pages.clear();
    m_recent.clear();
    m_pages[0].rows = std::move(first);
    m_recent.push_front(0);
    endResetModel();
}

void LazyTableModel::setColumns(QList<Column> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void LazyTableModel::refresh() {
    if (m_db.isValid())
        setQuery(m_db, m_query);
}

int LazyTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int LazyTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

const LazyTableModel::Page& LazyTableModel::page(int number) const {
    if (const auto found = m_pages.find(number); found != m_pages.end()) {
        m_recent.remove(number);
        m_recent.push_front(number);
        return found->second;
    }
    Page fresh;
    try {
        QSqlQuery rows =
            Sql::exec(m_db, m_query.page(), m_query.values + QVariantList{pageSize, number * pageSize});
        while (rows.next())
            fresh.rows.push_back(rows.record());
        Sql::checkAfterRead(rows);
    } catch (const AppError&) {
        // The grid cannot report here; the rows of a page that fails to read stay empty.
    }
    while (m_pages.size() >= pagesKept) {
        m_pages.erase(m_recent.back());
        m_recent.pop_back();
    }
    m_recent.push_front(number);
    return m_pages[number] = std::move(fresh);
}

QVariant LazyTableModel::value(int row, const QString& field) const {
    if (row < 0 || row >= m_rowCount)
        return {};
    const Page& rows = page(row / pageSize);
    const size_t inPage = size_t(row % pageSize);
    return inPage < rows.rows.size() ? rows.rows[inPage].value(field) : QVariant();
}

QVariant LazyTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Column& column = m_columns.at(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.alignment);
    if (role != Qt::DisplayRole)
        return {};
    const QVariant stored = value(index.row(), column.field);
    if (!column.format)
        return stored;
    try {
        return column.format(stored);
    } catch (const AppError&) {
        // A value its format cannot read is shown as it is stored.
        return stored;
    }
}

QVariant LazyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns.at(section).caption;
}

int LazyTableModel::findRow(const QString& keyField, const QVariant& value) const {
    if (!m_db.isValid())
        return -1;
    const QVariant row =
        Sql::scalar(m_db, m_query.positionOf(keyField), m_query.values + QVariantList{value});
    return row.isValid() ? row.toInt() : -1;
}
