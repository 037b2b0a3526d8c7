/*
 * Turns the settings record, a map from column name to value, into the Settings the composition
 * reads. Three helpers read a column as text, as an int with a fallback for a null value, or as a
 * flag that is true for any nonzero int. A column missing from the map reads as a null QVariant,
 * so it gives empty text, the fallback, or false.
 */
#include "DocumentPrintJob.h"

namespace {

QString text(const QVariantMap& record, const char* column) {
    return record.value(QString::fromUtf8(column)).toString();
}

int whole(const QVariantMap& record, const char* column, int absent) {
    const QVariant value = record.value(QString::fromUtf8(column));
    // Every call passes 0, so an absent margin or line limit gives 0 rather than the struct's
    // defaults, such as 5 for o_rand_l_r or 58 for o_anz_r.
    return value.isNull() ? absent : value.toInt();
}

bool flag(const QVariantMap& record, const char* column) {
    // A value that does not convert to an int, such as text, reads as 0 and so as false.
    return record.value(QString::fromUtf8(column)).toInt() != 0;
}

} // namespace

DocumentPrintJob::Settings DocumentPrintJob::Settings::fromRecord(const QVariantMap& record) {
    Settings s;
    s.o_rand_o_r = whole(record, "o_rand_o_r", 0);
    s.o_rand_o_r2 = whole(record, "o_rand_o_r2", 0);
    s.o_rand_l_r = whole(record, "o_rand_l_r", 0);
    s.o_anz_r = whole(record, "o_anz_r", 0);
    s.o_zeilen_kopf_az = whole(record, "o_zeilen_kopf_az", 0);
    s.o_zeilen_an_re = whole(record, "o_zeilen_an_re", 0);
    s.o_fussz = whole(record, "o_fussz", 0);
    // A null or absent value gives 0, so nothing is added to the internal customer number.
    s.o_plusknr = record.value(QStringLiteral("o_plusknr")).toLongLong();
    // The six header lines come from the columns o_firmenkopf1 to o_firmenkopf6.
    for (int i = 0; i < 6; ++i)
        s.o_firmenkopf[i] = record.value(QStringLiteral("o_firmenkopf%1").arg(i + 1)).toString();
    s.o_kopf_jn = flag(record, "o_kopf_jn");
    s.o_kopf2_jn = flag(record, "o_kopf2_jn");
    s.o_anschrift2_jn = flag(record, "o_anschrift2_jn");
    s.o_grafik_datei = text(record, "o_grafik_datei");
    s.o_grafik_jn = flag(record, "o_grafik_jn");
    s.o_grafik2_jn = flag(record, "o_grafik2_jn");
    s.o_grafik_x = whole(record, "o_grafik_x", 0);
    s.o_grafik_y = whole(record, "o_grafik_y", 0);
    s.o_grafik_b = whole(record, "o_grafik_b", 0);
    s.o_grafik_h = whole(record, "o_grafik_h", 0);
    s.o_anschriftenzeile = text(record, "o_anschriftenzeile");
    s.o_anschriftenzeile_jn = flag(record, "o_anschriftenzeile_jn");
    s.o_leerzeile_jn = flag(record, "o_leerzeile_jn");
    // This column name holds an umlaut, read through fromUtf8 like every column name here.
    s.o_waehrung = text(record, "o_währung");
    s.o_euro_jn = flag(record, "o_euro_jn");
    const QVariant factor = record.value(QStringLiteral("o_dm_euro"));
    // A null factor gives 1, so the converted line repeats the amount unchanged; any other value
    // is taken as it converts to a double.
    s.o_dm_euro = factor.isNull() ? 1.0 : factor.toDouble();
    s.o_extrnr_jn = flag(record, "o_extrnr_jn");
    s.o_extknr_jn = flag(record, "o_extknr_jn");
    s.o_kopfzeile_angebot = text(record, "o_kopfzeile_angebot");
    s.o_kopfzeile_auftrag = text(record, "o_kopfzeile_auftrag");
    s.o_kopfzeile_rechnung = text(record, "o_kopfzeile_rechnung");
    s.o_kopfzeile_angebot_jn = flag(record, "o_kopfzeile_angebot_jn");
    s.o_kopfzeile_auftrag_jn = flag(record, "o_kopfzeile_auftrag_jn");
    s.o_kopfzeile_rechnung_jn = flag(record, "o_kopfzeile_rechnung_jn");
    s.o_schluss_angebot = text(record, "o_schluss_angebot");
    s.o_schluss_auftrag = text(record, "o_schluss_auftrag");
    s.o_schluss_rechnung = text(record, "o_schluss_rechnung");
    s.o_schluss_angebot_jn = flag(record, "o_schluss_angebot_jn");
    s.o_schluss_auftrag_jn = flag(record, "o_schluss_auftrag_jn");
    s.o_schluss_rechnung_jn = flag(record, "o_schluss_rechnung_jn");
    s.o_fusszeile1 = text(record, "o_fusszeile1");
    s.o_fusszeile2 = text(record, "o_fusszeile2");
    s.o_fusszeile_jn = flag(record, "o_fusszeile_jn");
    s.o_text_mahn1 = text(record, "o_text_mahn1");
    s.o_text_mahn2 = text(record, "o_text_mahn2");
    s.o_kz1_mahn1 = text(record, "o_kz1_mahn1");
    s.o_kz2_mahn1 = text(record, "o_kz2_mahn1");
    s.o_kz_mahn1_jn = flag(record, "o_kz_mahn1_jn");
    s.o_kz1_mahn2 = text(record, "o_kz1_mahn2");
    s.o_kz2_mahn2 = text(record, "o_kz2_mahn2");
    s.o_kz_mahn2_jn = flag(record, "o_kz_mahn2_jn");
    return s;
}
