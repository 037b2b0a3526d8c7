/*
 * Holds the table that pairs each settings column with its control's object name and kind.
 * Optionen_Form's fill and collect walk this table in order. Kind decides how a value is read and
 * shown: check box, free text, strict decimal or leading whole number. Also parses and formats
 * numbers, checks the invoice page layout and supplies the standard values per tab.
 */
#include "OptionsFields.h"

#include "AppError.h"

namespace OptionsFields {

namespace {

// Converts the names from UTF-8 because some contain umlauts, such as o_währung.
Field field(const char* column, const char* control, Kind kind) {
    return {QString::fromUtf8(column), QString::fromUtf8(control), kind};
}

} // namespace

// Built once on the first call. Its order is the order in which fill and collect visit the
// controls.
const QList<Field>& all() {
    static const QList<Field> fields{
        field("o_währung", "o_t_währung", Kind::Text),
        field("o_rabatt_l", "o_t_rabatt_l", Kind::Strict),
        field("o_rabatt_m", "o_t_rabatt_m", Kind::Strict),
        field("o_plusknr", "o_t_plusknr", Kind::Leading),
        field("o_extrnr_jn", "o_ch_extrnr_jn", Kind::Check),
        field("o_extknr_jn", "o_ch_extknr_jn", Kind::Check),
        field("o_anz_r", "o_t_rechz", Kind::Leading),
        field("o_rand_o_r", "o_t_rand_o_r", Kind::Leading),
        field("o_rand_o_r2", "o_t_rand_o_r2", Kind::Leading),
        field("o_zeilen_kopf_az", "o_t_zeilen_kopf_az", Kind::Leading),
        field("o_zeilen_an_re", "o_t_zeilen_an_re", Kind::Leading),
        field("o_fussz", "o_t_fussz", Kind::Leading),
        field("o_rand_l_r", "o_t_rand_l_r", Kind::Leading),
        field("o_anschrift2_jn", "o_ch_anschrift2", Kind::Check),
        field("o_leerzeile_jn", "o_ch_leerzeile_jn", Kind::Check),
        field("o_rand_o_l", "o_t_rand_o_l", Kind::Leading),
        field("o_rand_l_l", "o_t_rand_l_l", Kind::Leading),
        field("o_anz_l", "o_t_listenz", Kind::Leading),
        field("o_firmenkopf1", "o_t_firmenkopf1", Kind::Text),
        field("o_firmenkopf2", "o_t_firmenkopf2", Kind::Text),
        field("o_firmenkopf3", "o_t_firmenkopf3", Kind::Text),
        field("o_firmenkopf4", "o_t_firmenkopf4", Kind::Text),
        field("o_firmenkopf5", "o_t_firmenkopf5", Kind::Text),
        field("o_firmenkopf6", "o_t_firmenkopf6", Kind::Text),
        field("o_kopf_jn", "o_ch_firmenkopf", Kind::Check),
        field("o_kopf2_jn", "o_ch_firmenkopf2", Kind::Check),
        field("o_anschriftenzeile", "o_t_anschriftenzeile", Kind::Text),
        field("o_anschriftenzeile_jn", "o_ch_anschriftenzeile", Kind::Check),
        field("o_kopfzeile_angebot", "o_t_kopfzeile_angebot", Kind::Text),
        field("o_kopfzeile_angebot_jn", "o_ch_kopfzeile_angebot", Kind::Check),
        field("o_kopfzeile_auftrag", "o_t_kopfzeile_auftrag", Kind::Text),
        field("o_kopfzeile_auftrag_jn", "o_ch_kopfzeile_auftrag", Kind::Check),
        field("o_kopfzeile_rechnung", "o_t_kopfzeile_rechnung", Kind::Text),
        field("o_kopfzeile_rechnung_jn", "o_ch_kopfzeile_rechnung", Kind::Check),
        field("o_kz1_mahn1", "o_t_kz1_mahn1", Kind::Text),
        field("o_kz2_mahn1", "o_t_kz2_mahn1", Kind::Text),
        field("o_kz_mahn1_jn", "o_ch_kz_mahn1", Kind::Check),
        field("o_text_mahn1", "o_t_mahn1", Kind::Text),
        field("o_kz1_mahn2", "o_t_kz1_mahn2", Kind::Text),
        field("o_kz2_mahn2", "o_t_kz2_mahn2", Kind::Text),
        field("o_kz_mahn2_jn", "o_ch_kz_mahn2", Kind::Check),
        field("o_text_mahn2", "o_t_mahn2", Kind::Text),
        field("o_grafik_datei", "icon_suchen", Kind::Text),
        field("o_grafik_jn", "o_ch_grafik1", Kind::Check),
        field("o_grafik2_jn", "o_ch_grafik2", Kind::Check),
        field("o_schluss_angebot", "o_t_schluss_angebot", Kind::Text),
        field("o_schluss_angebot_jn", "o_ch_schluss_angebot", Kind::Check),
        field("o_schluss_auftrag", "o_t_schluss_auftrag", Kind::Text),
        field("o_schluss_auftrag_jn", "o_ch_schluss_auftrag", Kind::Check),
        field("o_schluss_rechnung", "o_t_schluss_rechnung", Kind::Text),
        field("o_schluss_rechnung_jn", "o_ch_schluss_rechnung", Kind::Check),
        field("o_fusszeile1", "o_t_fusszeile1", Kind::Text),
        field("o_fusszeile2", "o_t_fusszeile2", Kind::Text),
        field("o_fusszeile_jn", "o_ch_fusszeile", Kind::Check),
    };
    return fields;
}

// Skips leading spaces, takes one sign, then reads digits up to the first non-digit. Examples: "
// -12abc" gives -12, and "" or "+" gives 0. Once the value passes limit, further digits are still
// consumed but not added. Thirteen nines give 9,999,999,999,999, and a fourteenth is ignored.
qint64 leadingNumber(const QString& text) {
    // Far more than any print line or customer number; stops the sum before it could overflow.
    constexpr qint64 limit = 999'999'999'999LL;
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        if (value <= limit)
            value = value * 10 + (text.at(i).unicode() - '0');
    return negative ? -value : value;
}

// A trailing colon is removed from the caption before it goes into the message. The AppError
// carries number 13.
Decimal strictNumber(const QString& text, const QString& caption) {
    if (const auto value = Decimal::parse(text))
        return *value;
    QString name = caption.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    throw AppError{
        13, QStringLiteral("Typen unverträglich: \u201E%1\u201C verlangt eine Zahl, \u201E%2\u201C ist "
                           "keine. Es wurde nichts gespeichert.")
                .arg(name, text)};
}

// Trailing zeros are cut only when the text contains a comma, so "100" stays "100". If format(4)
// gives "7,5000" the result is "7,5", and "19,0000" becomes "19".
QString plainNumber(Decimal value) {
    QString text = value.format(4);
    if (text.contains(QLatin1Char(','))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    return text;
}

// At least 32 invoice lines are required, and the first footer line must be at least two lines
// below them. For example, 58 lines need a footer at 60 or later.
QString pageLayoutFault(qint64 lineCount, qint64 footerLine) {
    if (lineCount < 32)
        return QStringLiteral(
            "Die maximale Anzahl druckbarer Rechnungszeilen kann nicht kleiner als 32 sein!");
    if (footerLine < lineCount + 2)
        return QStringLiteral(
            "Der Beginn der 1. Fusszeile muß mindestens 2 Zeilen unter der maximalen Anzahl "
            "druckbarer Rechnungszeilen liegen!");
    return {};
}

// Keyed by the tab's visible text. For the Start tab the names are option groups, and
// applyStandard turns them into button names such as "o_o_startkunde_0". Any other tab gets an
// empty list.
QList<Standard> standardValues(const QString& tab) {
    if (tab == QLatin1String("Rechnungs-Druck"))
        return {{QStringLiteral("o_t_rechz"), 58},         {QStringLiteral("o_t_rand_o_r"), 0},
                {QStringLiteral("o_t_zeilen_kopf_az"), 3}, {QStringLiteral("o_t_zeilen_an_re"), 3},
                {QStringLiteral("o_t_fussz"), 63},         {QStringLiteral("o_t_rand_l_r"), 5}};
    if (tab == QLatin1String("Listendruck"))
        return {{QStringLiteral("o_t_rand_o_l"), 3},
                {QStringLiteral("o_t_rand_l_l"), 3},
                {QStringLiteral("o_t_listenz"), 55}};
    if (tab == QLatin1String("Start"))
        return {{QStringLiteral("o_o_start"), 0}, {QStringLiteral("o_o_startkunde"), 0}};
    return {};
}

// True only for tabs that have at least one standard value in standardValues.
bool hasStandard(const QString& tab) {
    return !standardValues(tab).isEmpty();
}

} // namespace OptionsFields
