#pragma once

#include <QString>

// The process-wide state that windows hand to each other. Names are the ones every window uses; all texts
// start empty. Flags between windows are "ja" / "nein".
namespace Modul {

// Sign-in and location
inline QString g_datenverzeichnis;
inline QString g_datenbankdatei;
inline QString g_abfragedatei;
inline QString g_mehrplatz;
inline QString g_benutzer;
inline QString g_passwort; // the owner key of the signed-in user, never the password
inline QString g_arbeitsdatum;
inline QString g_meldung;

// Editor hand-over
inline QString g_aufruf;
inline int g_bearbeitungsart = 0;
inline QString g_satznummer;
inline QString g_adressnummer;
inline QString g_adresse_neu;
inline QString g_von_rechnungen;
inline QString g_belegart;
inline int g_anzahl = 0;

// Appointment and address linking
inline QString g_terminnummer;
inline QString g_verknuepfung;
inline QString g_terminweg;
inline QString g_v_name;
inline QString g_v_ort;
inline QString g_v_strasse;
inline QString g_v_telefon;
inline QString g_v_ansprechpartner;
inline QString g_v_firma_privat;
inline QString g_termindatum;
inline QString g_ansicht; // the appointments' view: "woche" or "tabelle"
inline QString g_alarm_stichwort;
inline QString g_alarm_text;

// Start settings and one-time loads
inline int g_starttab = 1;
inline int g_kunden_starttab = 1;
inline QString g_externe_rnr;
inline QString g_externe_knr;
inline QString g_adresslisten_geladen;
inline QString g_rechnungsarten_geladen;

// Document hand-over
inline QString g_belegnummer;
inline QString g_vorbelegnummer;
inline QString g_vorbelegdatum;
inline QString g_belegmodus;
inline QString g_externnummer_alt;
inline QString g_nachspeichern;
inline QString g_druckart;
inline QString g_katalogmodus;
inline QString g_loeschen;

// The full path of the data file: g_datenverzeichnis followed by g_datenbankdatei.
QString dataFilePath();

// Back to the state of a fresh process (tests start each case from here).
void reset();

} // namespace Modul
