#include "UserAdministration.h"

#include "AddressStore.h"
#include "OrganiserStore.h"
#include "Passwords.h"
#include "Sql.h"
#include "UserStore.h"

namespace UserAdministration {

using OrganiserStore::Family;

bool identify(QSqlDatabase& db, const QString& name, const QString& password) {
    const std::optional<QString> hash = UserStore::passwordHashOf(db, name);
    return hash && Passwords::verify(*hash, password);
}

QString changeNameAndPassword(QSqlDatabase& db, const QString& name, const QString& newName,
                              const QString& newPassword) {
    // The slow derivations come first, so the data file is locked only for the writes.
    const QString hash = Passwords::hash(newPassword);
    const QString key = Passwords::ownerKey(db, newPassword);
    Sql::inTransaction(db, [&] {
        UserStore::rename(db, name, newName, hash);
        UserStore::forgetOwnerKey(db, name);
        UserStore::rememberOwnerKey(db, newName, key);
        OrganiserStore::renameOwner(db, Family::Notes, name, newName, key);
        AddressStore::renameOwner(db, name, newName, key);
        OrganiserStore::renameOwner(db, Family::Tasks, name, newName, key);
        OrganiserStore::renameOwner(db, Family::Appointments, name, newName, key);
        OrganiserStore::renameOwner(db, Family::PhoneNumbers, name, newName, key);
    });
    return key;
}

void addUser(QSqlDatabase& db, const QString& name, const QString& password) {
    const QString hash = Passwords::hash(password);
    const QString key = Passwords::ownerKey(db, password);
    Sql::inTransaction(db, [&] {
        UserStore::add(db, {name, hash});
        UserStore::rememberOwnerKey(db, name, key);
    });
}

bool removeUser(QSqlDatabase& db, const QString& name, const QString& password) {
    return Sql::inTransaction(db, [&] {
        if (UserStore::remove(db, name, password) == 0)
            return false;
        if (!UserStore::passwordHashOf(db, name))
            UserStore::forgetOwnerKey(db, name);
        for (const Family family : {Family::Notes, Family::Tasks, Family::Appointments, Family::PhoneNumbers})
            OrganiserStore::removePrivateRecordsOf(db, family, name);
        AddressStore::handOverToFirm(db, name);
        return true;
    });
}

} // namespace UserAdministration
