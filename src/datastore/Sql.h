#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <type_traits>

class QSqlDatabase;

// Runs SQL with bound values and turns every engine failure into an AppError. A text value binds as text even
// when it is empty; only an invalid QVariant binds as Null.
namespace Sql {

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// The same on a query kept by the caller: it is prepared again only when it holds another statement or
// connection, since preparing is most of the time of a short read. The caller calls finish() after reading.
void execKept(QSqlQuery& query, const QSqlDatabase& db, const QString& sql, const QVariantList& values);
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// Throws when a read loop over the query stopped on an error rather than at the end.
void checkAfterRead(const QSqlQuery& query);

// Runs a script of several statements (migrations, seed data) as it stands.
void execScript(QSqlDatabase& db, const QString& script);

// One write of several statements: changes reach the file only at commit(); leaving the scope without it
// (an exception) undoes them. Inside another transaction of the connection it becomes a savepoint, so a
// store's write can be part of a larger one and still be undone alone.
class Transaction {
public:
    explicit Transaction(QSqlDatabase& db);
    ~Transaction();
    void commit();

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    QSqlDatabase& m_db;
    QString m_savepoint; // empty for the outermost transaction
    bool m_open = false;
};

// Runs `write` in a Transaction and commits when it returns; any exception rolls back and passes on.
template <typename Write> auto inTransaction(QSqlDatabase& db, Write&& write) {
    Transaction transaction(db);
    if constexpr (std::is_void_v<decltype(write())>) {
        write();
        transaction.commit();
    } else {
        auto result = write();
        transaction.commit();
        return result;
    }
}

} // namespace Sql
