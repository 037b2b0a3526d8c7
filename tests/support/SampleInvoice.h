/*
 * Builds one deterministic invoice job of lineCount lines for composition tests and benchmarks.
 * The settings, header, address and VAT classes are fixed. The lines vary only with their index,
 * so equal counts always give equal jobs.
 */
#pragma once

#include "Decimal.h"
#include "DocumentPrintJob.h"

// An invoice of as many article and service lines as asked for, with a header, two VAT classes, discounts
// and long descriptions: what the PDF test and the print benchmark compose.
inline DocumentPrintJob sampleInvoice(int lineCount) {
    DocumentPrintJob job;
    DocumentPrintJob::Settings& s = job.settings;
    s.o_rand_o_r = 4;
    s.o_rand_o_r2 = 4;
    s.o_rand_l_r = 6;
    s.o_anz_r = 58;
    s.o_fussz = 63;
    s.o_zeilen_kopf_az = 2;
    s.o_zeilen_an_re = 2;
    s.o_kopf_jn = true;
    s.o_firmenkopf[0] = QStringLiteral("Tischlerei Holzwurm GmbH");
    s.o_firmenkopf[1] = QStringLiteral("Am Sägewerk 3, 12345 Waldstadt");
    s.o_anschriftenzeile_jn = true;
    s.o_anschriftenzeile = QStringLiteral("Tischlerei Holzwurm GmbH - Am Sägewerk 3 - 12345 Waldstadt");
    s.o_waehrung = QStringLiteral("EUR");
    s.o_fusszeile_jn = true;
    s.o_fusszeile1 = QStringLiteral("Bankverbindung: Sparkasse Waldstadt, IBAN DE00 1234 5678 9012 3456 78");
    s.o_kopfzeile_rechnung_jn = true;
    s.o_kopfzeile_rechnung = QStringLiteral("Wir berechnen Ihnen folgende Lieferungen und Leistungen:");
    job.header.r_t_art = QStringLiteral("R E C H N U N G");
    job.header.r_l_rnummer = QStringLiteral("42");
    job.header.r_l_rdatum = QStringLiteral("02.03.2026");
    job.header.r_t_betreff = QStringLiteral("Umbau der Werkstatt");
    job.header.r_t_rabatt_m = QStringLiteral("3");
    job.header.r_t_rabatt_l = QStringLiteral("0");
    job.header.r_ch_zwischensumme = true;
    job.address.anrede = QStringLiteral("Herrn");
    job.address.ad_vorname = QStringLiteral("Hans");
    job.address.ad_name1 = QStringLiteral("Müller");
    job.address.strasse = QStringLiteral("Lindenweg 7");
    job.address.ad_plz = QStringLiteral("80331");
    job.address.ad_ort = QStringLiteral("München");
    job.address.ad_l_knr = QStringLiteral("17");
    // Class ids 1 and 2 are the values the lines put into mwst.
    job.vatClasses = {
        {1, QStringLiteral("voll"), Decimal::fromInt(19), QStringLiteral("01.01.2007"), Decimal::fromInt(16)},
        {2, QStringLiteral("ermäßigt"), Decimal::fromInt(7), QStringLiteral("01.01.1900"),
         Decimal::fromInt(7)}};
    // A fixed date keeps the composed output independent of the day of the run.
    job.today = QDate(2026, 3, 15);
    for (int i = 1; i <= lineCount; ++i) {
        DocumentPrintJob::Line line;
        const bool service = i % 4 == 0;
        line.ml = service ? QStringLiteral("L") : QStringLiteral("M");
        // Quantities cycle through 1 to 7.
        line.menge = Decimal::fromInt(i % 7 + 1);
        line.me = service ? QStringLiteral("Std") : QStringLiteral("Stück");
        // Material descriptions name a thickness from 18 to 22, so several lines share the same
        // text.
        line.bezeich = service ? QStringLiteral("Montage und Einbau vor Ort, Position %1").arg(i)
                               : QStringLiteral("Buchenbrett %1 mm gehobelt").arg(18 + i % 5);
        // The price is built as a German decimal string: the whole part runs 12 to 101 and the
        // two-digit cents come from i % 100, so i = 5 gives "17,05".
        line.ep =
            *Decimal::parse(QStringLiteral("%1,%2").arg(12 + i % 90).arg(i % 100, 2, 10, QLatin1Char('0')));
        // The line total is computed here, not by the composition, so totals and lines always
        // agree.
        line.gp = line.menge * line.ep;
        line.mwst = i % 5 == 0 ? 2 : 1;
        // Every line carries the invoice date as its own date.
        line.z1_datum = job.header.r_l_rdatum;
        job.lines << line;
    }
    return job;
}
