#include "Sql.h"

#include "AppError.h"
#include "FileFaults.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace Sql {

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throwSqlError(query.lastError(), db.databaseName());
    for (const QVariant& value : values) {
        // An empty text is a value, not Null: QtSql would bind a null QString as Null.
        const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
        query.addBindValue(nullText ? QVariant(QStringLiteral("")) : value);
    }
    if (!query.exec())
        throwSqlError(query.lastError(), db.databaseName());
    return query;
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
    sqlite3* handle = *static_cast<sqlite3* const*>(db.driver()->handle().data());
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
    // IMMEDIATE takes the write lock at once, so reading a largest number and writing it back cannot
    // interleave with another workstation.
    exec(m_db, QStringLiteral("BEGIN IMMEDIATE"));
    m_open = true;
}

Transaction::~Transaction() {
    if (m_open)
        QSqlQuery(QStringLiteral("ROLLBACK"), m_db);
}

void Transaction::commit() {
    exec(m_db, QStringLiteral("COMMIT"));
    m_open = false;
}

} // namespace Sql
