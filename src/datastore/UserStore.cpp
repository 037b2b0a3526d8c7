#include "UserStore.h"

#include "Sql.h"

namespace UserStore {

QList<User> all(QSqlDatabase& db) {
    QList<User> users;
    QSqlQuery rows =
        Sql::exec(db, QStringLiteral("SELECT login_name, login_password FROM login ORDER BY rowid"));
    while (rows.next())
        users << User{rows.value(0).toString(), rows.value(1).toString(), rows.value(0).isNull()};
    Sql::checkAfterRead(rows);
    return users;
}

void add(QSqlDatabase& db, const User& user) {
    Sql::exec(db, QStringLiteral("INSERT INTO login (login_name, login_password) VALUES (?, ?)"),
              {user.nameMissing ? QVariant() : QVariant(user.name), user.passwordHash});
}

} // namespace UserStore
