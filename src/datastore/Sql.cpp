#include "Sql.h"

#include "AppError.h"
#include "FileFaults.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <atomic>
#include <sqlite3.h>

namespace Sql {

namespace {
sqlite3* handleOf(const QSqlDatabase& db) {
    return *static_cast<sqlite3* const*>(db.driver()->handle().data());
}

// An empty text is a value, not Null: QtSql would bind a null QString as Null.
QVariant bound(const QVariant& value) {
    const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
    return nullText ? QVariant(QStringLiteral("")) : value;
}

} // namespace

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throwSqlError(query.lastError(), db.databaseName());
    for (const QVariant& value : values)
        query.addBindValue(bound(value));
    if (!query.exec())
        throwSqlError(query.lastError(), db.databaseName());
    return query;
}

void execKept(QSqlQuery& query, const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    if (query.driver() != db.driver() || query.lastQuery() != sql) {
        query = QSqlQuery(db);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            const QSqlError error = query.lastError();
            query = QSqlQuery();
            throwSqlError(error, db.databaseName());
        }
    }
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, bound(values.at(i)));
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        query.finish();
        throwSqlError(error, db.databaseName());
    }
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query = exec(db, sql, values);
    if (query.next())
        return query.value(0);
    checkAfterRead(query);
    return {};
}

void checkAfterRead(const QSqlQuery& query) {
    if (query.lastError().isValid())
        throwSqlError(query.lastError());
}

void execScript(QSqlDatabase& db, const QString& script) {
    sqlite3* handle = handleOf(db);
    char* message = nullptr;
    if (sqlite3_exec(handle, script.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        if (AppError fault = FileFaults::fromEngineCode(sqlite3_errcode(handle), db.databaseName());
            fault.number != 0)
            throw fault;
        throw AppError{EngineError::Unspecified, text};
    }
}

Transaction::Transaction(QSqlDatabase& db)
    : m_db(db) {
    if (sqlite3_get_autocommit(handleOf(m_db)) == 0) {
        static std::atomic<int> made = 0;
        m_savepoint = QStringLiteral("write_%1").arg(++made);
        exec(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        // IMMEDIATE takes the write lock at once, so reading a largest number and writing it back cannot
        // interleave with another workstation.
        exec(m_db, QStringLiteral("BEGIN IMMEDIATE"));
    }
    m_open = true;
}

Transaction::~Transaction() {
    if (!m_open)
        return;
    if (m_savepoint.isEmpty()) {
        QSqlQuery(QStringLiteral("ROLLBACK"), m_db);
    } else {
        QSqlQuery(QStringLiteral("ROLLBACK TO ") + m_savepoint, m_db);
        QSqlQuery(QStringLiteral("RELEASE ") + m_savepoint, m_db);
    }
}

void Transaction::commit() {
    exec(m_db, m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint);
    m_open = false;
}

} // namespace Sql
