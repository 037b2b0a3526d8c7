#pragma once

#include <QList>
#include <QString>
#include <optional>

class QSqlDatabase;

// The users who may sign in: every read and write of them.
namespace UserStore {

struct User {
    QString name;
    QString passwordHash;     // never the password itself
    bool nameMissing = false; // the stored name is Null, not a text
    qint64 row = 0;           // read back; which stored row this is
};

// In the order they were stored.
QList<User> all(QSqlDatabase& db);

// The name lists show: a user without a name appears as one blank.
QString listedName(const User& user);
// The password hash of the user listed under the name; of two users with the same name the later one counts.
std::optional<QString> passwordHashOf(QSqlDatabase& db, const QString& listedName);
// True when a user other than `except` is already called `name`, compared without regard to case.
bool nameTaken(QSqlDatabase& db, const QString& name, const QString& except = {});

void add(QSqlDatabase& db, const User& user);
// Every user listed under `listedName` gets the new name and password hash.
void rename(QSqlDatabase& db, const QString& listedName, const QString& newName, const QString& passwordHash);
// Removes the users listed under the name whose password is `password`; returns how many went.
int remove(QSqlDatabase& db, const QString& listedName, const QString& password);

// The owner key of the user listed under the name, as the user's last sign-in or password change left it;
// for a user not seen since, the empty key when the password is empty, else nothing.
std::optional<QString> ownerKeyOf(QSqlDatabase& db, const QString& listedName);
// Remembers the owner key of a user (a firm appointment meant for the user carries it); a user who goes
// leaves none behind.
void rememberOwnerKey(QSqlDatabase& db, const QString& listedName, const QString& ownerKey);
void forgetOwnerKey(QSqlDatabase& db, const QString& listedName);

} // namespace UserStore
