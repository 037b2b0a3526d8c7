#pragma once

#include "Decimal.h"
#include "VatClasses.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

// Everything a printed quote, order, invoice or reminder is composed from, as plain values: the settings
// record, the document editor's header values and options, its lines in the editor's order, the VAT table
// and the address block as the address editor shows it. The windows and the command line fill it; the
// composition reads nothing else.
struct DocumentPrintJob {
    // The settings record's columns the composition reads (flags as bool; o_währung as o_waehrung).
    struct Settings {
        int o_rand_o_r = 0;
        int o_rand_o_r2 = 0;
        int o_rand_l_r = 5;
        int o_anz_r = 58;
        int o_zeilen_kopf_az = 3;
        int o_zeilen_an_re = 3;
        int o_fussz = 63;
        qint64 o_plusknr = 0;
        QString o_firmenkopf[6];
        bool o_kopf_jn = false;
        bool o_kopf2_jn = false;
        bool o_anschrift2_jn = false;
        QString o_grafik_datei;
        bool o_grafik_jn = false;
        bool o_grafik2_jn = false;
        int o_grafik_x = 0;
        int o_grafik_y = 0;
        int o_grafik_b = 0;
        int o_grafik_h = 0;
        QString o_anschriftenzeile;
        bool o_anschriftenzeile_jn = false;
        bool o_leerzeile_jn = false;
        QString o_waehrung;
        bool o_euro_jn = false;
        double o_dm_euro = 1; // a factor as stored, not an amount: the conversion applies it exactly
        // The copies of the two number flags the main window and the address editor hold, not the record's.
        bool o_extrnr_jn = false;
        bool o_extknr_jn = false;
        QString o_kopfzeile_angebot, o_kopfzeile_auftrag, o_kopfzeile_rechnung;
        bool o_kopfzeile_angebot_jn = false, o_kopfzeile_auftrag_jn = false, o_kopfzeile_rechnung_jn = false;
        QString o_schluss_angebot, o_schluss_auftrag, o_schluss_rechnung;
        bool o_schluss_angebot_jn = false, o_schluss_auftrag_jn = false, o_schluss_rechnung_jn = false;
        QString o_fusszeile1, o_fusszeile2;
        bool o_fusszeile_jn = false;
        QString o_text_mahn1, o_text_mahn2;
        QString o_kz1_mahn1, o_kz2_mahn1;
        bool o_kz_mahn1_jn = false;
        QString o_kz1_mahn2, o_kz2_mahn2;
        bool o_kz_mahn2_jn = false;

        // From the record as OptionsStore reads it; the two number flags are taken from it too and may be
        // replaced by the copies afterwards.
        static Settings fromRecord(const QVariantMap& record);
    };

    // The document editor's header values and options, as its controls hold them.
    struct Header {
        QString r_t_art;     // heading, e.g. "R E C H N U N G"
        QString r_l_rnummer; // number as shown
        QString r_t_extrnr;
        QString r_l_rdatum; // "dd.mm.yyyy"
        QString r_t_betreff;
        QString r_t_briefanrede;
        bool r_ch_briefanrede = false;
        int r_o_briefanrede = 0; // 0 before the subject, 1 after it
        bool r_ch_pdruck = true;
        bool r_ch_zwischensumme = false;
        bool r_ch_zahlungstext = false;
        QString r_t_rabatt_m; // discount texts as entered; a text that is no number stops the run
        QString r_t_rabatt_l;
    };

    struct Line {
        QString ml; // "M" article, "L"/"l" service, "VT" before the table, "NT"/"t" after the totals
        Decimal menge;
        QString me;
        QString bezeich;
        Decimal ep, gp;
        int mwst = 0;       // VAT class number
        bool ap_jn = false; // alternative position
        Decimal z1_rabatt;  // percent
        QString z1_datum;   // "dd.mm.yyyy"
    };

    // The address as the address editor shows it (saved or not).
    struct Address {
        QString anrede;       // aw_Combo1 index 3
        QString titel;        // index 1
        QString strasse;      // index 6
        QString land;         // index 9, country code
        QString zahlungstext; // index 12
        QString ad_vorname, ad_name1, ad_name2, ad_name3, ad_postfach, ad_plz, ad_ort;
        QString ad_l_knr; // internal customer number as shown
        QString ad_knralt;
    };

    Settings settings;
    Header header;
    QList<Line> lines;                      // in the editor's order
    QList<VatClasses::VatClass> vatClasses; // in table order
    Address address;
    QString g_belegart = QStringLiteral("rechnung");
    int g_druckart = 0; // 0 the document, 1 the first reminder, 2 the second
    QDate today;        // the reminder date
};
