#pragma once

#include <QList>
#include <QString>

class QSqlDatabase;

// The users who may sign in: every read and write of them.
namespace UserStore {

struct User {
    QString name;
    QString passwordHash;     // never the password itself
    bool nameMissing = false; // the stored name is Null, not a text
};

// In the order they were stored.
QList<User> all(QSqlDatabase& db);

void add(QSqlDatabase& db, const User& user);

} // namespace UserStore
