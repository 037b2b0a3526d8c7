#pragma once

#include "ListSql.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlDatabase;

// Every read and write of the addresses: stamps, the saver's name, the firm/private flag with its owner key
// and the memo mark are written here and nowhere else.
namespace AddressStore {

struct Address {
    qint64 number = 0;
    QMap<QString, QString> texts; // columns of textColumns() by name; a missing one is left as stored
    bool queryExcluded = false;   // never picked by a serial-letter query
    bool firm = true;             // a record of the firm, else private to the owner key
    // Read back; written by save() alone.
    QString owner; // "firma" or the owner key of the private record
    QDateTime created, changed;
    QString savedBy;
};

// The text columns of an address the editor shows, in the order it writes them.
const QStringList& textColumns();

// The error number of an address the owner rule hides from the user (as the engine numbers a missing
// permission).
constexpr int refused = 3033;

// The address as the user with the owner key `ownerKey` may see it, or nullopt when there is no such row. A
// private address of another user is refused (error `refused`, with a German message): every window and print
// reads addresses by number through here, so none of them shows or changes what the user's lists hide.
std::optional<Address> load(QSqlDatabase& db, qint64 number, const QString& ownerKey);

// A new empty row for an address being entered; nobody lists it until it is saved.
qint64 addPlaceholder(QSqlDatabase& db);

// Writes the address with the stamps (the first save's stays), the user and the owner key (`ownerKey` for
// a private record, "firma" for the firm's). A row deleted meanwhile by another workstation is not brought
// back (3167); a change by another workstation is overwritten, as a repeated save would.
void save(QSqlDatabase& db, const Address& address, const QString& ownerKey, const QString& user,
          const QDateTime& now);

// True when another address than `self` already carries the external number, compared without regard to
// case.
bool externalNumberTaken(QSqlDatabase& db, const QString& number, qint64 self);
// The external numbers in use, in stored order.
QStringList externalNumbersInUse(QSqlDatabase& db);

// The long note of an address and its "Ja" mark; an address that is not there is error 3021.
QString memo(QSqlDatabase& db, qint64 number);
void saveMemo(QSqlDatabase& db, qint64 number, const QString& memo);

// Deletes a customer with its invoices, their lines and its appointments in one transaction; quotes and
// orders stay.
void removeCustomer(QSqlDatabase& db, qint64 number);
// Drops a new customer that was never saved: its row and the invoices made for it in the window, with their
// lines.
void discardNewCustomer(QSqlDatabase& db, qint64 number);

// For the addresses a list selects: `fill` puts the marker "x1x" into every text column that is Null, so
// the fields can be found; otherwise the marker becomes the empty text again.
void markMissingFields(QSqlDatabase& db, const ListSql& listedAddresses, bool fill);
// Addresses without owner key get one from their firm/private flag: "firma", or `privateKey`.
void repairOwnerKeys(QSqlDatabase& db, const QString& privateKey);

// The private addresses of the user `name` follow the user's new name and owner key.
void renameOwner(QSqlDatabase& db, const QString& name, const QString& newName, const QString& newKey);
// The private addresses of a deleted user become the firm's, named "gelöschter Benutzer"; their documents
// keep their customer.
void handOverToFirm(QSqlDatabase& db, const QString& name);

} // namespace AddressStore
