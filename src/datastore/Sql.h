#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QSqlDatabase;

// Runs SQL with bound values and turns every engine failure into an AppError. A text value binds as text even
// when it is empty; only an invalid QVariant binds as Null.
namespace Sql {

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// Throws when a read loop over the query stopped on an error rather than at the end.
void checkAfterRead(const QSqlQuery& query);

// Runs a script of several statements (migrations, seed data) as it stands.
void execScript(QSqlDatabase& db, const QString& script);

// Commits when the scope ends normally, rolls back when it is left by an exception.
class Transaction {
public:
    explicit Transaction(QSqlDatabase& db);
    ~Transaction();
    void commit();

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    QSqlDatabase& m_db;
    bool m_open = false;
};

} // namespace Sql
