/*
 * Keeps a navigable set over one table by holding only the ordered keys, read on first use or by
 * requery, and a position into them. currentRecord reads the row of the current key once and
 * caches it until the key changes or a write clears the cache. addNew and edit fill a buffer whose
 * fields are marked when set; update writes only those, and before a change checks in one
 * transaction that the row still equals the copy edit took. remove drops the key in place and
 * leaves the position on a deleted slot until the next move.
 */
#include "RecordSet.h"

#include "AppError.h"
#include "Sql.h"

#include <QSqlField>
#include <QStringList>

namespace {
AppError noCurrentRecord() {
    return {EngineError::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")};
}
} // namespace

RecordSet::RecordSet(const QSqlDatabase& db, Source source)
    : m_db(db)
    , m_source(std::move(source)) {
}

// Each condition is wrapped in parentheses before the AND, so "a = ? OR b = ?" with "c = ?" gives
// "(a = ? OR b = ?) AND (c = ?)"; whereValuesWith puts the values in the same order.
QString RecordSet::selectKeys(const QString& extraCondition) const {
    QStringList conditions;
    if (!m_source.where.isEmpty())
        conditions << QLatin1Char('(') + m_source.where + QLatin1Char(')');
    if (!extraCondition.isEmpty())
        conditions << QLatin1Char('(') + extraCondition + QLatin1Char(')');
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(m_source.keyColumn, m_source.table);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!m_source.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_source.orderBy;
    return sql;
}

QVariantList RecordSet::whereValuesWith(const QVariantList& extra) const {
    return m_source.whereValues + extra;
}

// The keys replace m_keys only after the whole read, so an exception during it leaves the earlier
// set in place.
void RecordSet::requery() {
    std::vector<qint64> keys;
    QSqlQuery query = Sql::exec(m_db, selectKeys(QString()), m_source.whereValues);
    while (query.next())
        keys.push_back(query.value(0).toLongLong());
    Sql::checkAfterRead(query);
    m_keys = std::move(keys);
    m_loaded = true;
    m_position = 0;
    m_onDeleted = false;
    m_currentKey = -1;
    m_editing = Editing::None;
}

void RecordSet::ensureLoaded() {
    if (!m_loaded)
        requery();
}

int RecordSet::recordCount() {
    ensureLoaded();
    return int(m_keys.size());
}

bool RecordSet::bof() {
    ensureLoaded();
    // Position -1 comes only from movePrevious at position 0: with 3 keys, 0 then movePrevious
    // gives -1, which is bof.
    return m_keys.empty() || m_position < 0;
}

bool RecordSet::eof() {
    ensureLoaded();
    return m_keys.empty() || m_position >= qsizetype(m_keys.size());
}

void RecordSet::moveFirst() {
    ensureLoaded();
    m_position = 0;
    m_onDeleted = false;
}

void RecordSet::moveNext() {
    ensureLoaded();
    if (eof())
        throw noCurrentRecord();
    // After remove the position already holds the following key: keys 10, 20, 30, removing 20 at
    // position 1 leaves 10, 30 at position 1, and moveNext stays there on 30.
    if (!m_onDeleted)
        ++m_position;
    m_onDeleted = false;
}

void RecordSet::movePrevious() {
    ensureLoaded();
    if (bof())
        throw noCurrentRecord();
    --m_position;
    m_onDeleted = false;
}

void RecordSet::moveLast() {
    ensureLoaded();
    // An empty set keeps position 0, which is both bof and eof because both test emptiness first.
    m_position = qsizetype(m_keys.size()) - 1;
    if (m_keys.empty())
        m_position = 0;
    m_onDeleted = false;
}

qint64 RecordSet::currentKey() {
    ensureLoaded();
    if (m_onDeleted || bof() || eof())
        throw noCurrentRecord();
    return m_keys[size_t(m_position)];
}

const QSqlRecord& RecordSet::currentRecord() {
    const qint64 key = currentKey();
    if (key != m_currentKey) {
        QSqlQuery query = Sql::exec(
            m_db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_source.table, m_source.keyColumn),
            {key});
        if (!query.next()) {
            Sql::checkAfterRead(query);
            // The key is still held but its row is gone, so the fields cannot be read.
            throw AppError{3167, QStringLiteral("Der Datensatz ist gelöscht.")};
        }
        m_current = query.record();
        m_currentKey = key;
    }
    return m_current;
}

QVariant RecordSet::value(const QString& column) {
    // Between addNew or edit and update, reads come from the buffer, so a value set is seen before
    // it is written.
    const QSqlRecord& record = m_editing == Editing::None ? currentRecord() : m_buffer;
    const int index = record.indexOf(column);
    if (index < 0)
        throw AppError{3265, QStringLiteral("Element in der Auflistung nicht gefunden: %1").arg(column)};
    return record.value(index);
}

void RecordSet::setValue(const QString& column, const QVariant& value) {
    if (m_editing == Editing::None)
        throw AppError{3020, QStringLiteral("Update oder CancelUpdate ohne AddNew oder Edit.")};
    const int index = m_buffer.indexOf(column);
    if (index < 0)
        throw AppError{3265, QStringLiteral("Element in der Auflistung nicht gefunden: %1").arg(column)};
    m_buffer.setValue(index, value);
    // Marking the field puts it into update's column list; fields never set stay out of the INSERT
    // or UPDATE.
    m_buffer.setGenerated(index, true);
}

QVariant RecordSet::bookmark() {
    return currentKey();
}

void RecordSet::setBookmark(const QVariant& bookmark) {
    ensureLoaded();
    const auto found = std::find(m_keys.begin(), m_keys.end(), bookmark.toLongLong());
    if (found == m_keys.end())
        throw AppError{3159, QStringLiteral("Keine gültige Textmarke.")};
    m_position = found - m_keys.begin();
    m_onDeleted = false;
}

void RecordSet::findFirst(const QString& criterion, const QVariantList& values) {
    ensureLoaded();
    // The engine finds the first match in set order with the set's own condition; its key is then
    // looked up in the held keys, so a matching row missing from them counts as no match.
    QSqlQuery query =
        Sql::exec(m_db, selectKeys(criterion) + QStringLiteral(" LIMIT 1"), whereValuesWith(values));
    m_noMatch = true;
    if (query.next()) {
        const qint64 key = query.value(0).toLongLong();
        const auto found = std::find(m_keys.begin(), m_keys.end(), key);
        if (found != m_keys.end()) {
            m_position = found - m_keys.begin();
            m_onDeleted = false;
            m_noMatch = false;
        }
    }
    Sql::checkAfterRead(query);
}

void RecordSet::addNew() {
    ensureLoaded(); // the new key is appended to the keys read before it
    // The table's empty record with no field marked, so the engine supplies defaults for every
    // field not set; with none set, update uses DEFAULT VALUES.
    m_buffer = m_db.record(m_source.table);
    for (int i = 0; i < m_buffer.count(); ++i)
        m_buffer.setGenerated(i, false);
    m_editing = Editing::Adding;
}

void RecordSet::edit() {
    m_original = currentRecord();
    m_editKey = m_currentKey;
    m_buffer = m_original;
    for (int i = 0; i < m_buffer.count(); ++i)
        m_buffer.setGenerated(i, false);
    m_editing = Editing::Changing;
}

void RecordSet::cancelUpdate() {
    m_editing = Editing::None;
}

void RecordSet::update() {
    if (m_editing == Editing::None)
        throw AppError{3020, QStringLiteral("Update oder CancelUpdate ohne AddNew oder Edit.")};

    QStringList columns;
    QVariantList values;
    for (int i = 0; i < m_buffer.count(); ++i) {
        if (m_buffer.isGenerated(i)) {
            columns << m_buffer.fieldName(i);
            values << m_buffer.value(i);
        }
    }

    if (m_editing == Editing::Adding) {
        const QString sql =
            columns.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_source.table)
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_source.table, columns.join(QStringLiteral(", ")),
                           QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        const QSqlQuery query = Sql::exec(m_db, sql, values);
        const int keyIndex = m_buffer.indexOf(m_source.keyColumn);
        const bool keyGiven =
            keyIndex >= 0 && m_buffer.isGenerated(keyIndex) && !m_buffer.value(keyIndex).isNull();
        // A non-null key set in the buffer wins; otherwise lastInsertId gives the new rowid. It is
        // appended at the end of m_keys until the next requery.
        const QVariant key = keyGiven ? m_buffer.value(keyIndex) : query.lastInsertId();
        m_keys.push_back(key.toLongLong());
        m_lastModified = key;
        m_editing = Editing::None;
        return;
    }

    const qint64 key = m_editKey;
    // An edit with no field set writes nothing and skips the check, but still becomes
    // lastModified.
    if (!columns.isEmpty()) {
        Sql::Transaction transaction(m_db);
        QSqlQuery now = Sql::exec(
            m_db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_source.table, m_source.keyColumn),
            {key});
        // A vanished row counts as changed; otherwise every column of the live row is compared by
        // position with m_original, so e.g. a price changed elsewhere from 10 to 12 fails with
        // WriteConflict.
        bool unchanged = now.next();
        for (int i = 0; unchanged && i < m_original.count(); ++i)
            unchanged = now.value(i) == m_original.value(i);
        now.finish();
        if (!unchanged)
            throw AppError{
                EngineError::WriteConflict,
                QStringLiteral("Der Datensatz wurde inzwischen von einem anderen Benutzer geändert.")};
        QStringList assignments;
        for (const QString& column : columns)
            assignments << column + QStringLiteral(" = ?");
        Sql::exec(m_db,
                  QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                      .arg(m_source.table, assignments.join(QStringLiteral(", ")), m_source.keyColumn),
                  values + QVariantList{key});
        transaction.commit();
    }
    m_lastModified = key;
    m_currentKey = -1; // read again on next access
    m_editing = Editing::None;
}

void RecordSet::remove() {
    const qint64 key = currentKey();
    Sql::exec(m_db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_source.table, m_source.keyColumn),
              {key});
    // The position now points at the next key, or equals the size when the last was removed;
    // m_onDeleted makes currentKey fail until a move.
    m_keys.erase(m_keys.begin() + m_position);
    m_onDeleted = true;
    m_currentKey = -1;
}
