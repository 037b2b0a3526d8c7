#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Customer rules without windows: age, birthday text, clipboard layout, the notes' stamp and web addresses.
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

} // namespace AddressRules
