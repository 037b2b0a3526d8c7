/*
 * Builds the data file's path from the shared window state and puts that state back to how a fresh
 * process starts. reset clears every text in Modul.h and sets the four numbers to their declared
 * initial values.
 */
#include "Modul.h"

namespace Modul {

// Plain concatenation with no separator added: the directory must already end in one, e.g.
// "/daten/" and "kunden.db" give "/daten/kunden.db".
QString dataFilePath() {
    return g_datenverzeichnis + g_datenbankdatei;
}

void reset() {
    // Each text global of Modul.h appears here once; a text added there but not here keeps its
    // value across reset, and a test starting from reset would see it.
    for (QString* text : {&g_datenverzeichnis,
                          &g_datenbankdatei,
                          &g_abfragedatei,
                          &g_mehrplatz,
                          &g_benutzer,
                          &g_passwort,
                          &g_arbeitsdatum,
                          &g_meldung,
                          &g_aufruf,
                          &g_satznummer,
                          &g_adressnummer,
                          &g_adresse_neu,
                          &g_von_rechnungen,
                          &g_belegart,
                          &g_terminnummer,
                          &g_verknuepfung,
                          &g_terminweg,
                          &g_v_name,
                          &g_v_ort,
                          &g_v_strasse,
                          &g_v_telefon,
                          &g_v_ansprechpartner,
                          &g_v_firma_privat,
                          &g_termindatum,
                          &g_ansicht,
                          &g_alarm_stichwort,
                          &g_alarm_text,
                          &g_externe_rnr,
                          &g_externe_knr,
                          &g_adresslisten_geladen,
                          &g_rechnungsarten_geladen,
                          &g_belegnummer,
                          &g_vorbelegnummer,
                          &g_vorbelegdatum,
                          &g_belegmodus,
                          &g_externnummer_alt,
                          &g_nachspeichern,
                          &g_druckart,
                          &g_katalogmodus,
                          &g_loeschen})
        text->clear();
    // The same values as the initialisers in Modul.h, so a reset process matches a fresh one.
    g_bearbeitungsart = 0;
    g_anzahl = 0;
    g_starttab = 1;
    g_kunden_starttab = 1;
}

} // namespace Modul
