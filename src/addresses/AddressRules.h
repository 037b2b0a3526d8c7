#pragma once

#include "ListSql.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

class QSqlDatabase;

// Customer rules without windows: age, birthday text, clipboard layout, saving, deleting and the document
// list.
namespace AddressRules {

// Whole years from the birthday to today; a birthday on 29 February counts from 28 February in other years.
int age(const QDate& birthday, const QDate& today);
// "dd.mm.yyyy, dddd" (date and German weekday name).
QString birthdayText(const QDate& birthday);

struct ClipboardFields {
    QString anrede, titel, vorname, name1, name2, name3, strasse, plz, ort, briefanrede;
};
// The address block for letters, lines ended by CR LF.
QString clipboardText(const ClipboardFields& f);

// " <weekday> - dd.mm.yyyy, hh:mm Uhr - erfaßt durch <user> : " for the notes page.
QString noteStamp(const QDateTime& now, const QString& user);

// The web address a double click opens: as it is when it already names http or https, else with "http://" in
// front.
QString webAddress(const QString& text);

// True when another address than `self` already carries the external number, compared without regard to
// case.
bool externalNumberTaken(QSqlDatabase& db, const QString& number, qint64 self);

// Every column of an address by name, or nullopt when there is no such row.
std::optional<QVariantMap> load(QSqlDatabase& db, qint64 number);

// The external numbers in use, in stored order.
QStringList externalNumbersInUse(QSqlDatabase& db);

// The columns of adressen in the order the editor writes them.
const QStringList& savedColumns();

// Writes the fields of an address (every column of savedColumns() present in `fields`), with the stamps, the
// user and the owner key, inside one transaction. A row deleted meanwhile by another workstation is
// not brought back (3167); a change by another workstation is overwritten, as a repeated save would.
void save(QSqlDatabase& db, qint64 number, const QVariantMap& fields, bool firm, const QString& ownerKey,
          const QString& user, const QDateTime& now);

// A new empty row for an address being entered; nobody lists it until it is saved.
qint64 insertPlaceholder(QSqlDatabase& db);

// Deletes a customer with its invoices, their lines and its appointments in one transaction; quotes and
// orders stay.
void removeCustomer(QSqlDatabase& db, qint64 number);

// Drops a new customer that was never saved: its row and the invoices made for it in the window, with their
// lines.
void discardNewCustomer(QSqlDatabase& db, qint64 number);

// The customer's documents of a kind, newest first, of one year or of all years; a customer not yet saved
// lists none.
ListSql documentList(const QString& belegart, std::optional<qint64> customer, std::optional<int> year);

} // namespace AddressRules
