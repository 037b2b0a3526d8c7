#pragma once

#include <QByteArray>
#include <QString>

class QSqlDatabase;

// Passwords are compared case-blind, so both the stored hash and the owner key are made from the upper-cased
// text.
namespace Passwords {

// Salted Argon2id hash for the login table.
QString hash(const QString& password);
// False for a null stored value: a user without a stored password can never sign in.
bool verify(const QString& storedHash, const QString& password);

// The key written into private records: the same for every user with the same password, never the password
// itself, never "firma"; the empty password gives the empty key.
QString ownerKey(const QString& password, const QByteArray& salt);
QByteArray newSalt();

// The data file's salt for owner keys, made on first use.
QByteArray ownerKeySalt(QSqlDatabase& db);
QString ownerKey(QSqlDatabase& db, const QString& password);

} // namespace Passwords
