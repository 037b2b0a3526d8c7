#include "LazyTableModel.h"

#include "AppError.h"
#include "SortKeys.h"
#include "Sql.h"
#include "SqlDialect.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTimer>

#include <algorithm>

namespace {

std::vector<QVariantList> readTuples(const QSqlDatabase& db, const ListSql& query, const QVariantList& after,
                                     int n) {
    const ListSql::Statement s = query.orderTuples(after, n);
    QSqlQuery rows = Sql::exec(db, s.text, s.values);
    rows.setForwardOnly(true);
    std::vector<QVariantList> tuples;
    const int members = int(query.orderMembers().size());
    while (rows.next()) {
        QVariantList tuple;
        for (int i = 0; i < members; ++i)
            tuple << rows.value(i);
        tuples.push_back(std::move(tuple));
    }
    Sql::checkAfterRead(rows);
    return tuples;
}

// How a list's first order member compares with a typed prefix: as its stored sort key, as a text in the
// case-blind German order (whose key orders alike), or not at all (numbers, dates, a descending order).
enum class Lead { None, StoredKey, Collated };

Lead leadOf(const ListSql& query) {
    const QString first = query.orderMembers().value(0);
    if (query.isDescending())
        return Lead::None;
    if (first.endsWith(SqlDialect::sortKey(QString())))
        return Lead::StoredKey;
    if (first.endsWith(SqlDialect::caseBlind(QString()), Qt::CaseInsensitive))
        return Lead::Collated;
    return Lead::None;
}

// The key a lead value orders by; Null before every key, as the engine puts it first.
QByteArray leadKey(Lead lead, const QVariant& value) {
    return lead == Lead::StoredKey ? value.toByteArray() : SortKeys::keyOf(value);
}

} // namespace

LazyTableModel::LazyTableModel(QObject* parent)
    : QAbstractTableModel(parent) {
}

LazyTableModel::Rows LazyTableModel::readRows(const QSqlDatabase& db, const ListSql& query,
                                              const QVariantList& after, int n) const {
    const ListSql::Statement s = query.page(after, n);
    QSqlQuery& rows = after.isEmpty() ? m_firstPageQuery : m_nextPageQuery;
    Sql::execKept(rows, db, s.text, s.values);
    // Reset when read, so the kept statement holds no read of the file open.
    const auto finished = qScopeGuard([&rows] { rows.finish(); });
    Rows result;
    const QSqlRecord record = rows.record();
    const int columns = record.count();
    for (int i = 0; i < columns; ++i)
        result.fields << record.fieldName(i);
    result.values.reserve(pageSize);
    while (rows.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << rows.value(i);
        result.values.push_back(std::move(row));
    }
    Sql::checkAfterRead(rows);
    return result;
}

void LazyTableModel::setQuery(const QSqlDatabase& db, const ListSql& query) {
    load(db, query, nullptr);
}

void LazyTableModel::setQuery(const QSqlDatabase& db, const ListSql& query, QList<Column> columns) {
    load(db, query, &columns);
}

void LazyTableModel::load(const QSqlDatabase& db, const ListSql& query, QList<Column>* columns) {
    // A stored value the plain query cannot read fails the list as that query would.
    if (const ListSql::Statement check = query.dateCheck(); !check.text.isEmpty()) {
        QSqlQuery bad = Sql::exec(db, check.text, check.values);
        while (bad.next()) {
        }
        Sql::checkAfterRead(bad);
    }

    // Read the first page before anything changes, so a failing query leaves the grid as it was. Its order
    // tuples are the first step of the count.
    Rows first = readRows(db, query, {}, m_firstRead);
    int kept = -1;
    if (const ListSql::Statement count = query.keptCount();
        !count.text.isEmpty() && int(first.values.size()) == m_firstRead)
        kept = Sql::scalar(db, count.text, count.values).toInt();
    const int members = int(query.orderMembers().size());
    const int firstMember = int(first.fields.size()) - members;

    beginResetModel();
    ++m_generation;
    m_db = db;
    m_query = query;
    if (columns)
        m_columns = std::move(*columns);
    m_fieldIndex.clear();
    // Names compare case-blind and the first of equal names counts, as a record finds its fields.
    for (int i = int(first.fields.size()) - 1; i >= 0; --i)
        m_fieldIndex[first.fields.at(i).toLower()] = i;
    indexColumns();
    m_pages.clear();
    m_recent.clear();
    m_pageEnds.clear();
    m_walkAfter.clear();
    m_known = int(first.values.size());
    m_complete = m_known < m_firstRead;
    m_firstPageShort = !m_complete && m_known < pageSize;
    m_keptCount = kept;
    if (!first.values.empty())
        m_walkAfter = first.values.back().mid(firstMember, members);
    if (m_known == pageSize)
        m_pageEnds.push_back(m_walkAfter);
    m_pages[0].rows = std::move(first.values);
    m_recent.push_front(0);
    m_failureShown = false;
    endResetModel();
    if (!m_complete)
        scheduleWalk(firstWalkDelayMs);
}

void LazyTableModel::indexColumns() {
    m_columnIndex.clear();
    for (const Column& column : m_columns)
        m_columnIndex.push_back(m_fieldIndex.value(column.field.toLower(), -1));
}

void LazyTableModel::setColumns(QList<Column> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    indexColumns();
    endResetModel();
}

void LazyTableModel::setFirstRead(int rows) {
    m_firstRead = qBound(1, rows, pageSize);
}

void LazyTableModel::refresh() {
    if (m_db.isValid())
        setQuery(m_db, m_query);
}

bool LazyTableModel::walkStepOnce() {
    const std::vector<QVariantList> tuples = readTuples(m_db, m_query, m_walkAfter, walkStep);
    if (tuples.empty())
        return false;
    beginInsertRows({}, m_known, m_known + int(tuples.size()) - 1);
    for (const QVariantList& tuple : tuples) {
        if (++m_known % pageSize == 0)
            m_pageEnds.push_back(tuple);
    }
    m_walkAfter = tuples.back();
    endInsertRows();
    return int(tuples.size()) == walkStep;
}

void LazyTableModel::scheduleWalk(int delayMs) {
    const quint64 generation = m_generation;
    QTimer::singleShot(delayMs, this, [this, generation] {
        if (generation == m_generation && !m_complete)
            continueWalk();
    });
}

void LazyTableModel::continueWalk() {
    QElapsedTimer slice;
    slice.start();
    try {
        while (!m_complete && slice.elapsed() < sliceMs)
            m_complete = !walkStepOnce();
        m_failureShown = false;
    } catch (const AppError& error) {
        reportFailure(error);
        scheduleWalk(retryMs);
        return;
    }
    if (m_complete)
        Q_EMIT countKnown();
    else
        scheduleWalk(0);
}

void LazyTableModel::completeCount() {
    ++m_generation; // no slice is waiting any more
    while (!m_complete)
        m_complete = !walkStepOnce();
    Q_EMIT countKnown();
}

void LazyTableModel::stopCount() {
    ++m_generation; // the slice waiting finds itself outdated
}

void LazyTableModel::reportFailure(const AppError& error) const {
    if (m_failureShown)
        return;
    m_failureShown = true;
    // Never from inside a paint: the message comes when the event loop is free.
    auto* self = const_cast<LazyTableModel*>(this);
    QTimer::singleShot(0, self, [self, error] { Q_EMIT self->readFailed(error.number, error.description); });
}

int LazyTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_known;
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
        const QVariantList after = number == 0 ? QVariantList() : m_pageEnds.at(size_t(number - 1));
        fresh.rows = readRows(m_db, m_query, after, pageSize).values;
        m_failureShown = false;
    } catch (const AppError& error) {
        // A page that failed is never kept: the rows are asked for again after a while.
        reportFailure(error);
        auto* self = const_cast<LazyTableModel*>(this);
        const quint64 generation = m_generation;
        QTimer::singleShot(retryMs, self, [self, number, generation] {
            if (generation != self->m_generation || self->m_columns.isEmpty())
                return;
            const int first = number * pageSize;
            const int last = qMin(self->m_known, first + pageSize) - 1;
            if (last >= first)
                Q_EMIT self->dataChanged(self->index(first, 0),
                                         self->index(last, int(self->m_columns.size()) - 1));
        });
        static const Page empty;
        return empty;
    }
    while (m_pages.size() >= pagesKept) {
        m_pages.erase(m_recent.back());
        m_recent.pop_back();
    }
    m_recent.push_front(number);
    return m_pages[number] = std::move(fresh);
}

QVariant LazyTableModel::value(int row, const QString& field) const {
    if (row < 0 || row >= m_known)
        return {};
    const int at = m_fieldIndex.value(field.toLower(), -1);
    return at < 0 ? QVariant() : valueAt(row, at);
}

QVariant LazyTableModel::valueAt(int row, int at) const {
    const int number = row / pageSize;
    const size_t inPage = size_t(row % pageSize);
    const Page* rows = &page(number);
    if (inPage >= rows->rows.size() && number == 0 && m_firstPageShort) {
        // A row counted after the first read: the first page is read whole.
        m_firstPageShort = false;
        m_pages.erase(0);
        m_recent.remove(0);
        rows = &page(0);
    }
    return inPage < rows->rows.size() ? rows->rows[inPage].value(at) : QVariant();
}

QVariant LazyTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Column& column = m_columns.at(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.alignment);
    if (role != Qt::DisplayRole)
        return {};
    const int at = m_columnIndex.at(size_t(index.column()));
    const QVariant stored = at < 0 ? QVariant() : valueAt(index.row(), at);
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

int LazyTableModel::countedRowOf(const QVariantList& tuple) {
    // Only stored keys and numbers without Null compare in the engine as the list orders them.
    const QStringList members = m_query.orderMembers();
    if (m_query.order.isEmpty() ||
        members.join(QLatin1Char(' ')).contains(QLatin1String("COLLATE"), Qt::CaseInsensitive))
        return -1;
    for (const QVariant& v : tuple)
        if (v.isNull())
            return -1;
    const QString marks = QStringList(members.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const QString notAfter =
        QStringLiteral("SELECT (%1) %2 (%1)")
            .arg(marks, m_query.isDescending() ? QStringLiteral(">=") : QStringLiteral("<="));
    // The first page whose last row is not before the tuple.
    size_t low = 0, high = m_pageEnds.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (Sql::scalar(m_db, notAfter, tuple + m_pageEnds.at(middle)).toBool())
            high = middle;
        else
            low = middle + 1;
    }
    const int number = int(low);
    if (number * pageSize >= m_known)
        return -1;
    const int keyAt = m_fieldIndex.value(QStringLiteral("list_k%1").arg(members.size() - 1), -1);
    if (keyAt < 0)
        return -1;
    const Page& rows = page(number);
    for (size_t i = 0; i < rows.rows.size(); ++i)
        if (rows.rows.at(i).value(keyAt) == tuple.last())
            return number * pageSize + int(i);
    return -1;
}

int LazyTableModel::findRow(const QString& keyField, const QVariant& value) {
    if (!m_db.isValid())
        return -1;
    const ListSql::Statement tupleOf = m_query.orderTupleOf(keyField, value);
    QSqlQuery found = Sql::exec(m_db, tupleOf.text, tupleOf.values);
    if (!found.next()) {
        Sql::checkAfterRead(found);
        return -1;
    }
    QVariantList tuple;
    for (int i = 0; i < m_query.orderMembers().size(); ++i)
        tuple << found.value(i);
    found.finish();
    if (const int counted = countedRowOf(tuple); counted >= 0)
        return counted;
    const ListSql::Statement before = m_query.countBefore(tuple);
    const int row = Sql::scalar(m_db, before.text, before.values).toInt();
    // The grid can only show rows that are counted.
    while (!m_complete && m_known <= row)
        m_complete = !walkStepOnce();
    if (m_complete)
        Q_EMIT countKnown();
    return row;
}

int LazyTableModel::typeAheadRow(const QString& prefix) {
    const Lead lead = leadOf(m_query);
    const int leadAt = m_fieldIndex.value(QStringLiteral("list_k0"), -1);
    if (lead == Lead::None || leadAt < 0 || prefix.isEmpty() || m_known == 0)
        return -1;
    const QByteArray bound = SortKeys::prefixRange(prefix).first;
    const auto reaches = [&](const QVariant& value) {
        return !value.isNull() && leadKey(lead, value) >= bound;
    };
    // Only counted rows can be shown: the key counts on towards the prefix for a slice, as the walk between
    // events does; a row not counted by then is found by a key after the count got there.
    if (!m_complete && !reaches(m_walkAfter.value(0))) {
        QElapsedTimer slice;
        slice.start();
        try {
            do
                m_complete = !walkStepOnce();
            while (!m_complete && !reaches(m_walkAfter.value(0)) && slice.elapsed() < sliceMs);
        } catch (const AppError& error) {
            // A key is no place to fail: the walk between events tries again and reports it.
            reportFailure(error);
            return -1;
        }
        if (m_complete)
            Q_EMIT countKnown();
        else if (!reaches(m_walkAfter.value(0)))
            return -1;
    }
    // Every row of the pages before the first page whose last row reaches the prefix lies before it.
    const auto page = std::partition_point(m_pageEnds.begin(), m_pageEnds.end(),
                                           [&](const QVariantList& end) { return !reaches(end.value(0)); });
    const int first = int(page - m_pageEnds.begin()) * pageSize;
    const int end = qMin(m_known, first + pageSize);
    for (int row = first; row < end; ++row)
        if (reaches(valueAt(row, leadAt)))
            return row;
    return -1;
}

QModelIndexList LazyTableModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                      Qt::MatchFlags flags) const {
    if (m_complete && m_known <= pageSize && leadOf(m_query) == Lead::None)
        return QAbstractTableModel::match(start, role, value, hits, flags);
    if (role != Qt::DisplayRole)
        return {};
    const int row = const_cast<LazyTableModel*>(this)->typeAheadRow(value.toString());
    if (row < 0)
        return {};
    return {index(row, qMax(0, start.column()))};
}
