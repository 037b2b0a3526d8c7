#pragma once

#include <QString>

// The link between an appointment and an address, as the appointment editor and the main window hand it to
// each other in g_verknuepfung and g_terminweg:
//   unlinked             "Verknüpfung mit Adresse herstellen", ""
//   linked               "Verknüpfung mit Adresse lösen", ""
//   choosing an address  "Verknüpfung mit Adresse herstellen", "termin-->adresse-->termin"
//   made from an address g_terminweg "adresse-->termin"
namespace AppointmentLink {

QString makeCaption();    // "Verknüpfung mit Adresse herstellen"
QString releaseCaption(); // "Verknüpfung mit Adresse lösen"
QString fromAddress();    // "adresse-->termin"
QString choosing();       // "termin-->adresse-->termin"
QString cancelled();      // "db_termine_abbruch"

// What the link button shows when the editor opens.
struct Button {
    QString caption;
    bool enabled = true; // the link and the memo button
};

// Opening on an appointment (`linkedAddress` its ta_nummer, 0 for none) or on a new one (`existing` false):
// g_verknuepfung takes the appointment's state; the route in g_terminweg decides the caption and whether the
// buttons work.
Button opening(bool existing, qint64 linkedAddress);

// Whether the link labels show the texts the main window copied (g_v_name, ...) rather than the address
// the appointment is linked with.
bool showsChosenAddress();

// The button with "herstellen": the editor closes and the main window lets the user choose a customer.
// `appointment` is the number of the appointment, `linkedAddress` its ta_nummer.
void startChoosing(qint64 appointment, qint64 linkedAddress);
// The button with "lösen": the next save stores no address.
void release();

// The ta_nummer a save stores.
qint64 addressToStore();

// After OK: the route and the copied texts end; g_terminnummer stays only for the main window that made the
// appointment for a customer and positions on it.
void afterSave(const QString& openedRoute);
// After Cancel: nothing of the link stays; the main window that made the appointment for a customer learns
// that it was not saved.
void afterCancel(const QString& openedRoute);

} // namespace AppointmentLink
