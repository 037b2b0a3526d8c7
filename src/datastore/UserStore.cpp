#include "UserStore.h"

#include "Passwords.h"
#include "Sql.h"
#include "SqlFunctions.h"

namespace UserStore {

QList<User> all(QSqlDatabase& db) {
    QList<User> users;
    QSqlQuery rows =
        Sql::exec(db, QStringLiteral("SELECT login_name, login_password, rowid FROM login ORDER BY rowid"));
    while (rows.next())
        users << User{rows.value(0).toString(), rows.value(1).toString(), rows.value(0).isNull(),
                      rows.value(2).toLongLong()};
    Sql::checkAfterRead(rows);
    return users;
}

QString listedName(const User& user) {
    return user.nameMissing ? QStringLiteral(" ") : user.name;
}

std::optional<QString> passwordHashOf(QSqlDatabase& db, const QString& listedName) {
    std::optional<QString> hash;
    for (const User& user : all(db))
        if (UserStore::listedName(user) == listedName)
            hash = user.passwordHash;
    return hash;
}

bool nameTaken(QSqlDatabase& db, const QString& name, const QString& except) {
    for (const User& user : all(db))
        if (listedName(user) != except && !user.nameMissing &&
            SqlFunctions::compareGerman(user.name, name) == 0)
            return true;
    return false;
}

void add(QSqlDatabase& db, const User& user) {
    Sql::exec(db, QStringLiteral("INSERT INTO login (login_name, login_password) VALUES (?, ?)"),
              {user.nameMissing ? QVariant() : QVariant(user.name), user.passwordHash});
}

void rename(QSqlDatabase& db, const QString& listedName, const QString& newName,
            const QString& passwordHash) {
    Sql::inTransaction(db, [&] {
        for (const User& user : all(db))
            if (UserStore::listedName(user) == listedName)
                Sql::exec(
                    db, QStringLiteral("UPDATE login SET login_name = ?, login_password = ? WHERE rowid = ?"),
                    {newName, passwordHash, user.row});
    });
}

int remove(QSqlDatabase& db, const QString& listedName, const QString& password) {
    return Sql::inTransaction(db, [&] {
        int removed = 0;
        for (const User& user : all(db))
            if (UserStore::listedName(user) == listedName && Passwords::verify(user.passwordHash, password)) {
                Sql::exec(db, QStringLiteral("DELETE FROM login WHERE rowid = ?"), {user.row});
                ++removed;
            }
        return removed;
    });
}

namespace {
QString ownerKeySetting(const QString& listedName) {
    return QStringLiteral("owner_key:") + listedName;
}
} // namespace

std::optional<QString> ownerKeyOf(QSqlDatabase& db, const QString& listedName) {
    const std::optional<QString> hash = passwordHashOf(db, listedName);
    if (!hash)
        return std::nullopt;
    QSqlQuery row = Sql::exec(db, QStringLiteral("SELECT value FROM app_settings WHERE key = ?"),
                              {ownerKeySetting(listedName)});
    if (row.next())
        return row.value(0).toString();
    Sql::checkAfterRead(row);
    if (Passwords::verify(*hash, QString()))
        return QString();
    return std::nullopt;
}

void rememberOwnerKey(QSqlDatabase& db, const QString& listedName, const QString& ownerKey) {
    const QVariant stored = Sql::scalar(db, QStringLiteral("SELECT value FROM app_settings WHERE key = ?"),
                                        {ownerKeySetting(listedName)});
    if (stored.isValid() && !stored.isNull() && stored.toString() == ownerKey)
        return;
    Sql::exec(db, QStringLiteral("INSERT OR REPLACE INTO app_settings (key, value) VALUES (?, ?)"),
              {ownerKeySetting(listedName), ownerKey});
}

void forgetOwnerKey(QSqlDatabase& db, const QString& listedName) {
    Sql::exec(db, QStringLiteral("DELETE FROM app_settings WHERE key = ?"), {ownerKeySetting(listedName)});
}

} // namespace UserStore
