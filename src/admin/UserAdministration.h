#pragma once

#include <QString>

class QSqlDatabase;

// The users' own administration: a user's name and password with the owner keys of their private records,
// adding and deleting users. Each change is one transaction.
namespace UserAdministration {

// True when `password` is the password of the user listed under `name`, in any letter case.
bool identify(QSqlDatabase& db, const QString& name, const QString& password);

// The user `name` gets a new name and password; the private records saved under the old name follow, with
// the owner key of the new password, which is returned.
QString changeNameAndPassword(QSqlDatabase& db, const QString& name, const QString& newName,
                              const QString& newPassword);

void addUser(QSqlDatabase& db, const QString& name, const QString& password);

// Deletes the user when `password` is theirs, with their private notes, tasks, appointments and phone
// numbers; their private addresses become the firm's. False, and nothing changed, for a wrong password.
bool removeUser(QSqlDatabase& db, const QString& name, const QString& password);

} // namespace UserAdministration
