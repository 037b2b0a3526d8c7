// The printed document on the recording surface: every output with page, line, column, size, style and
// text, for the layouts that differ from a plain invoice. Each case starts from a small invoice (left
// column 10, no company header, no blank lines around the address) and changes only what it is about.
#include "AppError.h"
#include "DocumentComposition.h"
#include "DocumentPrintJob.h"
#include "RecordingPrinter.h"

#include <QtTest>
#include <functional>

using Setup = std::function<void(DocumentPrintJob&)>;
// Registers the std::function alias as a metatype, so QTest::addColumn<Setup> and QFETCH can carry
// a setup callback in each data row of layout.
Q_DECLARE_METATYPE(Setup)

namespace {

// Builds the baseline job that every layout row and most single tests start from; each case then
// changes only the fields it is about. Expected columns such as 10 for rules and position numbers,
// and 15 for the address, follow from these settings.
DocumentPrintJob smallInvoice() {
    DocumentPrintJob job;
    DocumentPrintJob::Settings& s = job.settings;
    s.o_rand_l_r = 10;
    s.o_rand_o_r = 0;
    s.o_rand_o_r2 = 0;
    // An o_anz_r of 58 keeps the short cases on page 1. Paging cases lower it (19, 20, 17), and
    // the 100-position row raises it to 200 so that all positions stay on one page.
    s.o_anz_r = 58;
    s.o_fussz = 63;
    s.o_zeilen_kopf_az = 0;
    s.o_zeilen_an_re = 0;
    s.o_waehrung = QStringLiteral("EUR");
    job.header.r_t_art = QStringLiteral("RECHNUNG");
    job.header.r_l_rnummer = QStringLiteral("42");
    job.header.r_l_rdatum = QStringLiteral("01.03.2026");
    // The discount fields are text but are read as numbers once the document has articles; "zehn"
    // makes composition throw AppError 13. Keeping "0" here means no discount block by default.
    job.header.r_t_rabatt_m = QStringLiteral("0");
    job.header.r_t_rabatt_l = QStringLiteral("0");
    job.address.ad_name1 = QStringLiteral("Muster");
    job.address.ad_plz = QStringLiteral("12345");
    job.address.ad_ort = QStringLiteral("Stadt");
    job.address.ad_l_knr = QStringLiteral("7");
    // Class 1 prints at 19 for lines dated on or after 01.01.2026 and at 16 for earlier lines. The
    // VAT-by-date row shows this: 100 dated 10.01.2026 gives 19, 100 dated 15.12.2025 gives 16,
    // for 35,00 in all. Class 2 is 7 on both sides of its date.
    job.vatClasses = {
        {1, QStringLiteral("voll"), Decimal::fromInt(19), QStringLiteral("01.01.2026"), Decimal::fromInt(16)},
        {2, QStringLiteral("ermäßigt"), Decimal::fromInt(7), QStringLiteral("01.01.1900"),
         Decimal::fromInt(7)}};
    // Pinning today keeps date-dependent output stable: the first reminder prints "Mahn-Datum
    // :   15.03.2026" from this value, not from the clock.
    job.today = QDate(2026, 3, 15);
    return job;
}

// Parses amounts written with a decimal comma, as in "1,5" or "999999,99". The result is
// dereferenced directly, so every literal handed to item or article must parse.
Decimal money(const char* text) {
    return *Decimal::parse(QString::fromUtf8(text));
}

// Builds one document line. Kind "M" is used for articles and "L" for services, while "VT" and
// "NT" lines print as texts before and after the table. The defaults give quantity 1, price 2, VAT
// class 1 and the invoice date, so a bare call prints "   1,00", "      2,00" twice and " 1".
DocumentPrintJob::Line item(const char* kind, const QString& text, const char* quantity = "1",
                            const char* price = "2", int vatClass = 1, const char* date = "01.03.2026") {
    DocumentPrintJob::Line line;
    line.ml = QString::fromLatin1(kind);
    line.menge = money(quantity);
    line.me = QStringLiteral("St");
    line.bezeich = text;
    line.ep = money(price);
    // The line total is stored as quantity times price. For example, 2 × 999999,99 gives the
    // 1.999.999,98 that the millions row expects in its total column.
    line.gp = line.menge * line.ep;
    line.mwst = vatClass;
    line.z1_datum = QString::fromLatin1(date);
    return line;
}

// Shorthand for an article line with the item defaults for VAT class and date.
DocumentPrintJob::Line article(const QString& text, const char* quantity = "1", const char* price = "2") {
    return item("M", text, quantity, price);
}

// Rules in the expected lines: {_78} underscores, {¯78}, {¯58}, {¯25} macrons.
QStringList expand(const QStringList& lines) {
    // Expands the rule placeholders in expected lines before comparison, so the tables stay
    // readable. Lines without a placeholder pass through unchanged.
    QStringList expanded;
    // The loop variable is a copy, so replace works on that copy and leaves the input list
    // untouched.
    for (QString line : lines) {
        line.replace(QStringLiteral("{_78}"), QString(78, QLatin1Char('_')));
        // Each width has its own placeholder. For example, "{¯25}" becomes 25 U+00AF characters,
        // the rule drawn above the final total.
        for (int n : {78, 58, 25})
            line.replace(QStringLiteral("{¯%1}").arg(n), QString(n, QChar(0x00AF)));
        expanded << line;
    }
    return expanded;
}

// The outputs from page.line `from` to page.line `to`, both included.
QStringList section(const RecordingPrinter& printer, const QString& from, const QString& to) {
    // Folds page and line into one number so ranges compare across pages. For example, "1.99"
    // gives 100099 and "2.7" gives 200007, so a range from 1.22 to 2.7 covers the end of page 1
    // and the start of page 2. This holds while a page has fewer than 100000 lines.
    const auto key = [](int page, int line) { return page * 100000 + line; };
    const auto keyOf = [&](const QString& text) {
        return key(text.section(QLatin1Char('.'), 0, 0).toInt(),
                   text.section(QLatin1Char('.'), 1, 1).toInt());
    };
    QStringList lines;
    // Outputs are kept in the order the printer recorded them, without sorting, so each expected
    // list must follow the composer's print order.
    for (const RecordingPrinter::Output& output : printer.outputs()) {
        const int at = key(output.page, output.line);
        if (at >= keyOf(from) && at <= keyOf(to))
            lines << RecordingPrinter::dumpLine(output);
    }
    return lines;
}

// A line as it reads on paper: its outputs of 11 points laid over one another at their columns.
QString printedLine(const RecordingPrinter& printer, int page, int line) {
    // Builds a text line from the outputs of one page and line. Each output is written at its
    // column minus 1, overwriting what lies beneath, and gaps stay blank. For example, "für" at
    // column 55 fills indexes 54 to 56 and "Rechnungs-Nr.  :   42" starts at 58. Index 57 stays
    // blank, so the line reads "für Rechnungs-Nr.  :   42".
    QString text;
    for (const RecordingPrinter::Output& output : printer.outputsOf(page)) {
        // Outputs at other sizes are left out, so the 14-point title, the 8-point sender line and
        // the 9-point footers never mix into the 11-point text.
        if (output.line != line || output.size != 11)
            continue;
        const int at = output.column - 1;
        // leftJustified pads with blanks up to the needed width and does not cut longer text. The
        // string only grows, so earlier outputs stay in place.
        if (text.size() < at + output.text.size())
            text = text.leftJustified(at + output.text.size());
        text.replace(at, output.text.size(), output.text);
    }
    // Trimming drops the padding in front of the first column, so callers compare against text
    // without leading blanks. The town line at column 15 reads "52062 Aachen".
    return text.trimmed();
}

// The head of the small invoice, lines 11 to 19 of page 1.
const QStringList invoiceHead{
    R"~(1.11.15 11 b "Muster")~",
    R"~(1.12.15 11 b "12345 Stadt")~",
    R"~(1.13.59 11 - "Kunden-Nr.     :  7")~",
    R"~(1.14.59 11 - "Rechnungs-Nr.  :   42")~",
    R"~(1.15.59 11 - "Rechnungs-Datum:   01.03.2026")~",
    R"~(1.16.10 14 b "RECHNUNG")~",
    R"~(1.16.59 11 - "Seite          :  1")~",
    R"~(1.17.10 11 - "{_78}")~",
    R"~(1.18.10 11 b "Pos.")~",
    R"~(1.18.16 11 b "Menge")~",
    R"~(1.18.22 11 b "ME")~",
    R"~(1.18.30 11 b "Bezeichnung")~",
    R"~(1.18.66 11 b "E-Preis")~",
    R"~(1.18.78 11 b "G-Preis")~",
    R"~(1.18.86 11 b "MW")~",
    R"~(1.19.10 11 - "{¯78}")~",
};

} // namespace

// Drives the document composer against a RecordingPrinter and checks the outputs as
// page.line.column, size, style and text. The table-driven layout rows cover whole layouts, and
// the remaining slots check single rules of the printer, the address and the settings loader.
class TestDocumentComposition : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a setup applied to smallInvoice, the page.line range to compare, the expected
    // page count and the expected outputs with rule placeholders.
    void layout_data();
    void layout();
    void townLineNamesOnlyForeignCountries_data();
    void townLineNamesOnlyForeignCountries();
    void reminderHeadReadsWithBlanks();
    void discountTextThatIsNoNumberStopsTheRun();
    void columnLeftOfThePositionContinuesOnTheNextLine();
    void graphicOnFirstAndFollowingPages();
    void settingsFromTheRecord();
};

// Rows compare only their from–to range, so each row states just the lines its change affects.
// Lines outside the range may still differ from the baseline.
void TestDocumentComposition::layout_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("expected");

    // With no lines the table is empty. The totals still print 0,00, and no VAT line appears
    // because no class has a sum. The range covers all of page 1, from the head to the two closing
    // rules.
    QTest::newRow("empty document") << Setup([](DocumentPrintJob&) {}) << "1.1"
                                    << "1.99" << 1
                                    << (invoiceHead + QStringList{
                                                          R"~(1.20.30 11 - "{¯58}")~",
                                                          R"~(1.21.30 11 - "Nettobetrag")~",
                                                          R"~(1.21.70 11 - "EUR")~",
                                                          R"~(1.21.75 11 - "      0,00")~",
                                                          R"~(1.22.63 11 - "{¯25}")~",
                                                          R"~(1.23.30 11 b "Rechnungsendbetrag")~",
                                                          R"~(1.23.70 11 b "EUR")~",
                                                          R"~(1.23.75 11 b "      0,00")~",
                                                          R"~(1.24.10 11 - "{_78}")~",
                                                          R"~(1.25.10 11 - "{¯78}")~",
                                                      });

    QTest::newRow("position 100 shows its last two digits")
        << Setup([](DocumentPrintJob& job) {
               job.settings.o_anz_r = 200;
               for (int i = 0; i < 100; ++i)
                   job.lines << article(QStringLiteral("A"), "1", "1");
           })
        << "1.118"
        << "1.119" << 1
        << QStringList{
               R"~(1.118.10 11 - "99")~",         R"~(1.118.14 11 - "   1,00")~",
               R"~(1.118.22 11 - "St")~",         R"~(1.118.30 11 - "A")~",
               R"~(1.118.63 11 - "      1,00")~", R"~(1.118.75 11 - "      1,00")~",
               R"~(1.118.86 11 - " 1")~",         R"~(1.119.10 11 - "00")~",
               R"~(1.119.14 11 - "   1,00")~",    R"~(1.119.22 11 - "St")~",
               R"~(1.119.30 11 - "A")~",          R"~(1.119.63 11 - "      1,00")~",
               R"~(1.119.75 11 - "      1,00")~", R"~(1.119.86 11 - " 1")~",
           };

    // A number wider than its column keeps every digit and its right edge; the unit is cut to seven.
    QTest::newRow("wide quantity and unit")
        << Setup([](DocumentPrintJob& job) {
               // The normal quantity "   1,00" starts at column 14 and ends at 20. The 8-character
               // "10000,00" starts at 13 and also ends at 20. The total is 10000 × 1,50 =
               // 15.000,00, which still fits the 10-character total column at 75.
               DocumentPrintJob::Line line = article(QStringLiteral("Schrauben"), "10000", "1,5");
               line.me = QStringLiteral("Packungen");
               job.lines << line;
           })
        << "1.20"
        << "1.20" << 1
        << QStringList{
               R"~(1.20.10 11 - " 1")~",         R"~(1.20.13 11 - "10000,00")~",
               R"~(1.20.22 11 - "Packung")~",    R"~(1.20.30 11 - "Schrauben")~",
               R"~(1.20.63 11 - "      1,50")~", R"~(1.20.75 11 - " 15.000,00")~",
               R"~(1.20.86 11 - " 1")~",
           };

    // Reaching left, a wide amount keeps a blank after the unit price and the currency.
    QTest::newRow("amounts of millions keep their leading digits")
        << Setup([](DocumentPrintJob& job) {
               // The unit price keeps its right edge at 72: "999.999,99" starts at 63 and
               // "1.000.000,00" at 61. The 12-character totals start at 74, one blank after column
               // 72 where both the unit price and "EUR" end. VAT is 2.999.999,98 × 19% =
               // 569.999,9962, printed rounded as 570.000,00, for a total of 3.569.999,98.
               job.lines << article(QStringLiteral("Halle"), "2", "999999,99")
                         << article(QStringLiteral("Hof"), "1", "1000000");
           })
        << "1.20"
        << "1.28" << 1
        << QStringList{
               R"~(1.20.10 11 - " 1")~",
               R"~(1.20.14 11 - "   2,00")~",
               R"~(1.20.22 11 - "St")~",
               R"~(1.20.30 11 - "Halle")~",
               R"~(1.20.63 11 - "999.999,99")~",
               R"~(1.20.74 11 - "1.999.999,98")~",
               R"~(1.20.86 11 - " 1")~",
               R"~(1.21.10 11 - " 2")~",
               R"~(1.21.14 11 - "   1,00")~",
               R"~(1.21.22 11 - "St")~",
               R"~(1.21.30 11 - "Hof")~",
               R"~(1.21.61 11 - "1.000.000,00")~",
               R"~(1.21.74 11 - "1.000.000,00")~",
               R"~(1.21.86 11 - " 1")~",
               R"~(1.22.30 11 - "{¯58}")~",
               R"~(1.23.30 11 - "Nettobetrag")~",
               R"~(1.23.70 11 - "EUR")~",
               R"~(1.23.74 11 - "2.999.999,98")~",
               R"~(1.24.30 11 - "Mehrwertsteuer(1)")~",
               R"~(1.24.61 11 - "   19%")~",
               R"~(1.24.70 11 - "EUR")~",
               R"~(1.24.75 11 - "570.000,00")~",
               R"~(1.25.63 11 - "{¯25}")~",
               R"~(1.26.30 11 b "Rechnungsendbetrag")~",
               R"~(1.26.70 11 b "EUR")~",
               R"~(1.26.74 11 b "3.569.999,98")~",
               R"~(1.27.10 11 - "{_78}")~",
               R"~(1.28.10 11 - "{¯78}")~",
           };

    QTest::newRow("description of 32 characters stays on one line")
        << Setup([](DocumentPrintJob& job) {
               job.lines << article(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456"));
           })
        << "1.20"
        << "1.21" << 1
        << QStringList{
               R"~(1.20.10 11 - " 1")~",         R"~(1.20.14 11 - "   1,00")~",
               R"~(1.20.22 11 - "St")~",         R"~(1.20.30 11 - "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456")~",
               R"~(1.20.63 11 - "      2,00")~", R"~(1.20.75 11 - "      2,00")~",
               R"~(1.20.86 11 - " 1")~",         R"~(1.21.30 11 - "{¯58}")~",
           };

    // The 33 characters do not fit. The break comes after the blank at character 20, which stays
    // at the end of the first part. The amounts and VAT class move down to the last description
    // line (21), and the rule follows on 22.
    QTest::newRow("description of 33 characters breaks after the blank at 20")
        << Setup([](DocumentPrintJob& job) {
               job.lines << article(QStringLiteral("ABCDEFGHIJKLMNOPQRS TUVWXYZ123456"));
           })
        << "1.20"
        << "1.22" << 1
        << QStringList{
               R"~(1.20.10 11 - " 1")~",
               R"~(1.20.14 11 - "   1,00")~",
               R"~(1.20.22 11 - "St")~",
               R"~(1.20.30 11 - "ABCDEFGHIJKLMNOPQRS ")~",
               R"~(1.21.30 11 - "TUVWXYZ123456")~",
               R"~(1.21.63 11 - "      2,00")~",
               R"~(1.21.75 11 - "      2,00")~",
               R"~(1.21.86 11 - " 1")~",
               R"~(1.22.30 11 - "{¯58}")~",
           };

    QTest::newRow("description of 40 characters without blank breaks after 32")
        << Setup([](DocumentPrintJob& job) {
               job.lines << article(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"));
           })
        << "1.20"
        << "1.21" << 1
        << QStringList{
               R"~(1.20.10 11 - " 1")~",         R"~(1.20.14 11 - "   1,00")~",
               R"~(1.20.22 11 - "St")~",         R"~(1.20.30 11 - "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345")~",
               R"~(1.21.30 11 - "6789abcd")~",   R"~(1.21.63 11 - "      2,00")~",
               R"~(1.21.75 11 - "      2,00")~", R"~(1.21.86 11 - " 1")~",
           };

    QTest::newRow("article description searches a blank from 34, service from 32")
        << Setup([](DocumentPrintJob& job) {
               const QString text = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345 bcdefgh");
               job.lines << article(text) << item("L", text);
           })
        << "1.20"
        << "1.23" << 1
        << QStringList{
               R"~(1.20.10 11 - " 1")~",         R"~(1.20.14 11 - "   1,00")~",
               R"~(1.20.22 11 - "St")~",         R"~(1.20.30 11 - "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345 ")~",
               R"~(1.21.30 11 - "bcdefgh")~",    R"~(1.21.63 11 - "      2,00")~",
               R"~(1.21.75 11 - "      2,00")~", R"~(1.21.86 11 - " 1")~",
               R"~(1.22.10 11 - " 2")~",         R"~(1.22.14 11 - "   1,00")~",
               R"~(1.22.22 11 - "St")~",         R"~(1.22.30 11 - "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345")~",
               R"~(1.23.30 11 - " bcdefgh")~",   R"~(1.23.63 11 - "      2,00")~",
               R"~(1.23.75 11 - "      2,00")~", R"~(1.23.86 11 - " 1")~",
           };

    // A CR LF in the description splits it into printed lines. The amounts go on the last of them.
    QTest::newRow("description with its own line breaks")
        << Setup([](DocumentPrintJob& job) {
               job.lines << article(QStringLiteral("Erste Zeile\r\nZweite Zeile"));
           })
        << "1.20"
        << "1.21" << 1
        << QStringList{
               R"~(1.20.10 11 - " 1")~",           R"~(1.20.14 11 - "   1,00")~",
               R"~(1.20.22 11 - "St")~",           R"~(1.20.30 11 - "Erste Zeile")~",
               R"~(1.21.30 11 - "Zweite Zeile")~", R"~(1.21.63 11 - "      2,00")~",
               R"~(1.21.75 11 - "      2,00")~",   R"~(1.21.86 11 - " 1")~",
           };

    QTest::newRow("alternative position in italics, one column left, out of the sums")
        << Setup([](DocumentPrintJob& job) {
               DocumentPrintJob::Line alternative = article(QStringLiteral("Alternative"), "1", "50");
               alternative.ap_jn = true;
               alternative.z1_rabatt = Decimal::fromInt(10);
               job.lines << article(QStringLiteral("Normal"), "1", "100") << alternative;
           })
        << "1.21"
        << "1.26" << 1
        << QStringList{
               R"~(1.21.10 11 - " 2")~",
               R"~(1.21.14 11 - "   1,00")~",
               R"~(1.21.22 11 - "St")~",
               R"~(1.21.30 11 - "Alternative")~",
               R"~(1.21.62 11 i "     50,00")~",
               R"~(1.21.74 11 i "     50,00")~",
               R"~(1.21.86 11 i " 1")~",
               R"~(1.22.30 11 - "{¯58}")~",
               R"~(1.23.30 11 - "Nettobetrag")~",
               R"~(1.23.70 11 - "EUR")~",
               R"~(1.23.75 11 - "    100,00")~",
               R"~(1.24.30 11 - "Mehrwertsteuer(1)")~",
               R"~(1.24.61 11 - "   19%")~",
               R"~(1.24.70 11 - "EUR")~",
               R"~(1.24.75 11 - "     19,00")~",
               R"~(1.25.63 11 - "{¯25}")~",
               R"~(1.26.30 11 b "Rechnungsendbetrag")~",
               R"~(1.26.70 11 b "EUR")~",
               R"~(1.26.75 11 b "    119,00")~",
           };

    // Both lines are class 1 at 100. "Neu", dated 10.01.2026, counts 19 and "Alt", dated
    // 15.12.2025, counts 16, so the one VAT line sums to 35,00. The percent shown is 16%, the rate
    // of the last line. The total is 200 + 35 = 235,00.
    QTest::newRow("VAT by line date, showing the rate of the last line")
        << Setup([](DocumentPrintJob& job) {
               job.lines << item("M", QStringLiteral("Neu"), "1", "100", 1, "10.01.2026")
                         << item("M", QStringLiteral("Alt"), "1", "100", 1, "15.12.2025");
           })
        << "1.23"
        << "1.26" << 1
        << QStringList{
               R"~(1.23.30 11 - "Nettobetrag")~",
               R"~(1.23.70 11 - "EUR")~",
               R"~(1.23.75 11 - "    200,00")~",
               R"~(1.24.30 11 - "Mehrwertsteuer(1)")~",
               R"~(1.24.61 11 - "   16%")~",
               R"~(1.24.70 11 - "EUR")~",
               R"~(1.24.75 11 - "     35,00")~",
               R"~(1.25.63 11 - "{¯25}")~",
               R"~(1.26.30 11 b "Rechnungsendbetrag")~",
               R"~(1.26.70 11 b "EUR")~",
               R"~(1.26.75 11 b "    235,00")~",
           };

    QTest::newRow("a class summing to 0 has no VAT line") << Setup([](DocumentPrintJob& job) {
        job.lines << item("M", QStringLiteral("Plus"), "1", "10", 2)
                  << item("M", QStringLiteral("Minus"), "-1", "10", 2)
                  << item("M", QStringLiteral("Voll"), "1", "100", 1);
    }) << "1.24"
                                                          << "1.27" << 1
                                                          << QStringList{
                                                                 R"~(1.24.30 11 - "Nettobetrag")~",
                                                                 R"~(1.24.70 11 - "EUR")~",
                                                                 R"~(1.24.75 11 - "    100,00")~",
                                                                 R"~(1.25.30 11 - "Mehrwertsteuer(1)")~",
                                                                 R"~(1.25.61 11 - "   19%")~",
                                                                 R"~(1.25.70 11 - "EUR")~",
                                                                 R"~(1.25.75 11 - "     19,00")~",
                                                                 R"~(1.26.63 11 - "{¯25}")~",
                                                                 R"~(1.27.30 11 b "Rechnungsendbetrag")~",
                                                                 R"~(1.27.70 11 b "EUR")~",
                                                                 R"~(1.27.75 11 b "    119,00")~",
                                                             };

    QTest::newRow("prices off end the table with one rule")
        << Setup([](DocumentPrintJob& job) {
               job.header.r_ch_pdruck = false;
               job.header.r_t_rabatt_m = QStringLiteral("10");
               job.lines << article(QStringLiteral("Teil"));
           })
        << "1.20"
        << "1.99" << 1
        << QStringList{
               R"~(1.20.10 11 - " 1")~",   R"~(1.20.14 11 - "   1,00")~", R"~(1.20.22 11 - "St")~",
               R"~(1.20.30 11 - "Teil")~", R"~(1.21.10 11 - "{¯78}")~",
           };

    QTest::newRow("discounts with subtotals and the Euro line")
        << Setup([](DocumentPrintJob& job) {
               job.header.r_t_rabatt_m = QStringLiteral("10");
               job.header.r_t_rabatt_l = QStringLiteral("5");
               job.settings.o_euro_jn = true;
               job.settings.o_dm_euro = 1.95583;
               DocumentPrintJob::Line a = article(QStringLiteral("A"), "1", "100");
               DocumentPrintJob::Line b = article(QStringLiteral("B"), "1", "50");
               DocumentPrintJob::Line s = item("L", QStringLiteral("S"), "1", "200");
               a.z1_rabatt = b.z1_rabatt = Decimal::fromInt(10);
               s.z1_rabatt = Decimal::fromInt(5);
               job.lines << s << a << b;
           })
        << "1.22"
        << "1.40" << 1
        << QStringList{
               R"~(1.22.63 11 - "{¯25}")~",
               R"~(1.23.30 11 - "Zwischensumme Artikel")~",
               R"~(1.23.75 11 - "    150,00")~",
               R"~(1.24.30 11 - "Rabatt auf Artikel")~",
               R"~(1.24.64 11 - "10%")~",
               R"~(1.24.75 11 - "    -15,00")~",
               R"~(1.25.30 11 - "Summe Artikel")~",
               R"~(1.25.75 11 - "    135,00")~",
               R"~(1.26.30 11 - "{¯58}")~",
               R"~(1.27.10 11 - " 3")~",
               R"~(1.27.14 11 - "   1,00")~",
               R"~(1.27.22 11 - "St")~",
               R"~(1.27.30 11 - "S")~",
               R"~(1.27.63 11 - "    200,00")~",
               R"~(1.27.75 11 - "    200,00")~",
               R"~(1.27.86 11 - " 1")~",
               R"~(1.28.63 11 - "{¯25}")~",
               R"~(1.29.30 11 - "Zwischensumme Leistung")~",
               R"~(1.29.75 11 - "    200,00")~",
               R"~(1.30.30 11 - "Rabatt auf Leistung")~",
               R"~(1.30.64 11 - "5%")~",
               R"~(1.30.75 11 - "    -10,00")~",
               R"~(1.31.30 11 - "Summe Leistung")~",
               R"~(1.31.75 11 - "    190,00")~",
               R"~(1.32.30 11 - "{¯58}")~",
               R"~(1.33.30 11 - "Nettobetrag")~",
               R"~(1.33.70 11 - "EUR")~",
               R"~(1.33.75 11 - "    325,00")~",
               R"~(1.34.30 11 - "Mehrwertsteuer(1)")~",
               R"~(1.34.61 11 - "   19%")~",
               R"~(1.34.70 11 - "EUR")~",
               R"~(1.34.75 11 - "     61,75")~",
               R"~(1.35.63 11 - "{¯25}")~",
               R"~(1.36.30 11 b "Rechnungsendbetrag")~",
               R"~(1.36.70 11 b "EUR")~",
               R"~(1.36.75 11 b "    386,75")~",
               R"~(1.37.10 11 - "{_78}")~",
               R"~(1.38.10 11 - "{¯78}")~",
               R"~(1.39.30 11 - "Rechnungsendbetrag entspricht")~",
               R"~(1.39.68 11 - "Euro")~",
               R"~(1.39.75 11 - "    756,42")~",
               R"~(1.40.10 11 - "{¯78}")~",
           };

    QTest::newRow("first reminder") << Setup([](DocumentPrintJob& job) {
        job.g_druckart = 1;
        job.settings.o_text_mahn1 = QStringLiteral("1. MAHNUNG");
        job.settings.o_kz_mahn1_jn = true;
        job.settings.o_kz1_mahn1 = QStringLiteral("Bitte zahlen Sie.");
        job.settings.o_kopfzeile_rechnung_jn = true;
        job.settings.o_kopfzeile_rechnung = QStringLiteral("Kopftext");
    }) << "1.13"
                                    << "1.20" << 1
                                    << QStringList{
                                           R"~(1.13.59 11 - "Mahn-Datum     :   15.03.2026")~",
                                           R"~(1.14.59 11 - "Kunden-Nr.     :  7")~",
                                           R"~(1.15.55 11 - "für")~",
                                           R"~(1.15.59 11 - "Rechnungs-Nr.  :   42")~",
                                           R"~(1.16.55 11 - "vom")~",
                                           R"~(1.16.59 11 - "Rechnungs-Datum:   01.03.2026")~",
                                           R"~(1.17.10 14 b "1. MAHNUNG")~",
                                           R"~(1.17.59 11 - "Seite          :  1")~",
                                           R"~(1.18.1 11 - " ")~",
                                           R"~(1.19.10 11 - "Bitte zahlen Sie.")~",
                                           R"~(1.20.10 11 - "{_78}")~",
                                       };

    // A second reminder prints o_kz2_mahn2 after the blank line. The first-reminder text "Erste"
    // is switched on but does not appear between the blank line and the rule.
    QTest::newRow("second reminder") << Setup([](DocumentPrintJob& job) {
        job.g_druckart = 2;
        job.settings.o_text_mahn2 = QStringLiteral("2. MAHNUNG");
        job.settings.o_kz1_mahn1 = QStringLiteral("Erste");
        job.settings.o_kz_mahn1_jn = true;
        job.settings.o_kz2_mahn2 = QStringLiteral("Letzte Mahnung.");
        job.settings.o_kz_mahn2_jn = true;
    }) << "1.17"
                                     << "1.20" << 1
                                     << QStringList{
                                            R"~(1.17.10 14 b "2. MAHNUNG")~",
                                            R"~(1.17.59 11 - "Seite          :  1")~",
                                            R"~(1.18.1 11 - " ")~",
                                            R"~(1.19.10 11 - "Letzte Mahnung.")~",
                                            R"~(1.20.10 11 - "{_78}")~",
                                        };

    QTest::newRow("company header and sender line put the address one line higher")
        << Setup([](DocumentPrintJob& job) {
               job.settings.o_kopf_jn = true;
               for (int i = 0; i < 6; ++i)
                   job.settings.o_firmenkopf[i] = QStringLiteral("Firma %1").arg(i + 1);
               job.settings.o_anschriftenzeile_jn = true;
               job.settings.o_anschriftenzeile = QStringLiteral("Firma, Weg 1, 12345 Stadt");
           })
        << "1.1"
        << "1.10" << 1
        << QStringList{
               R"~(1.1.10 11 - "Firma 1")~",
               R"~(1.2.10 11 - "Firma 2")~",
               R"~(1.3.10 11 - "Firma 3")~",
               R"~(1.4.10 11 - "Firma 4")~",
               R"~(1.5.10 11 - "Firma 5")~",
               R"~(1.6.10 11 - "Firma 6")~",
               R"~(1.7.16 8 - "Firma, Weg 1, 12345 Stadt")~",
               R"~(1.10.15 11 b "Muster")~",
           };

    // Title, first name and name join into one line with single blanks, and the post box gets "PF
    // ". The land "CH" prefixes the town with a hyphen. With o_extknr_jn set, the head shows
    // ad_knralt "K-9" in place of the number 7.
    QTest::newRow("address block with every line") << Setup([](DocumentPrintJob& job) {
        DocumentPrintJob::Address& a = job.address;
        a.anrede = QStringLiteral("Herrn");
        a.titel = QStringLiteral("Dr.");
        a.ad_vorname = QStringLiteral("Hans");
        a.ad_name2 = QStringLiteral("Abteilung");
        a.strasse = QStringLiteral("Weg 1");
        a.ad_postfach = QStringLiteral("123");
        a.land = QStringLiteral("CH");
        job.settings.o_extknr_jn = true;
        a.ad_knralt = QStringLiteral("K-9");
    }) << "1.11"
                                                   << "1.17" << 1
                                                   << QStringList{
                                                          R"~(1.11.15 11 b "Herrn")~",
                                                          R"~(1.12.15 11 b "Dr. Hans Muster")~",
                                                          R"~(1.13.15 11 b "Abteilung")~",
                                                          R"~(1.14.15 11 b "Weg 1")~",
                                                          R"~(1.15.15 11 b "PF 123")~",
                                                          R"~(1.16.15 11 b "CH-12345 Stadt")~",
                                                          R"~(1.17.59 11 - "Kunden-Nr.     :   K-9")~",
                                                      };

    QTest::newRow("footer follows directly when the counter is past its line")
        << Setup([](DocumentPrintJob& job) {
               job.settings.o_fusszeile_jn = true;
               job.settings.o_fussz = 10;
               job.settings.o_fusszeile1 = QStringLiteral("Fuss eins");
               job.settings.o_fusszeile2 = QStringLiteral("Fuss zwei");
           })
        << "1.25"
        << "1.99" << 1
        << QStringList{
               R"~(1.25.10 11 - "{¯78}")~",
               R"~(1.26.10 9 - "Fuss eins")~",
               R"~(1.27.10 9 - "Fuss zwei")~",
           };

    QTest::newRow("footer at its line") << Setup([](DocumentPrintJob& job) {
        job.settings.o_fusszeile_jn = true;
        job.settings.o_fussz = 26;
        job.settings.o_fusszeile2 = QStringLiteral("Fuss zwei");
    }) << "1.25"
                                        << "1.99" << 1
                                        << QStringList{
                                               R"~(1.25.10 11 - "{¯78}")~",    R"~(1.26.1 11 - " ")~",
                                               R"~(1.27.1 11 - " ")~",         R"~(1.28.1 11 - " ")~",
                                               R"~(1.29.10 9 - "Fuss zwei")~",
                                           };

    QTest::newRow("subject of 100 characters without blank")
        << Setup([](DocumentPrintJob& job) {
               job.header.r_t_betreff = QStringLiteral("0123456789").repeated(10);
           })
        << "1.17"
        << "1.20" << 1
        << QStringList{
               R"~(1.17.1 11 - " ")~",
               QStringLiteral(R"~(1.18.10 11 b "%1")~")
                   .arg(QStringLiteral("0123456789").repeated(7) + "01234567"),
               QStringLiteral(R"~(1.19.10 11 b "%1")~").arg("89" + QStringLiteral("0123456789").repeated(2)),
               R"~(1.20.10 11 - "{_78}")~",
           };

    // Both text lines are quantity 0 and price 0, so the table stays empty and the totals read
    // 0,00. The "VT" line prints after a blank line before the quote head text, even though it was
    // added after "NT". The "NT" line prints after the payment text, and the closing quote text
    // comes last. The labels switch to "Angebots-". "Rechnungstext" is set and switched on but
    // does not appear.
    QTest::newRow("quote with its texts before and after the lines")
        << Setup([](DocumentPrintJob& job) {
               job.g_belegart = QStringLiteral("angebot");
               job.header.r_t_art = QStringLiteral("ANGEBOT");
               job.settings.o_kopfzeile_angebot_jn = true;
               job.settings.o_kopfzeile_angebot = QStringLiteral("Wir bieten an:");
               job.settings.o_kopfzeile_rechnung_jn = true;
               job.settings.o_kopfzeile_rechnung = QStringLiteral("Rechnungstext");
               job.settings.o_schluss_angebot_jn = true;
               job.settings.o_schluss_angebot = QStringLiteral("Mit freundlichen Grüßen");
               job.header.r_ch_zahlungstext = true;
               job.address.zahlungstext = QStringLiteral("Zahlbar sofort.");
               job.lines << item("NT", QStringLiteral("Nachtext"), "0", "0")
                         << item("VT", QStringLiteral("Vortext"), "0", "0");
           })
        << "1.14"
        << "1.99" << 1
        << QStringList{
               R"~(1.14.59 11 - "Angebots-Nr.   :   42")~",
               R"~(1.15.59 11 - "Angebots-Datum :   01.03.2026")~",
               R"~(1.16.10 14 b "ANGEBOT")~",
               R"~(1.16.59 11 - "Seite          :  1")~",
               R"~(1.17.1 11 - " ")~",
               R"~(1.18.10 11 - "Vortext")~",
               R"~(1.19.1 11 - " ")~",
               R"~(1.20.10 11 - "Wir bieten an:")~",
               R"~(1.21.10 11 - "{_78}")~",
               R"~(1.22.10 11 b "Pos.")~",
               R"~(1.22.16 11 b "Menge")~",
               R"~(1.22.22 11 b "ME")~",
               R"~(1.22.30 11 b "Bezeichnung")~",
               R"~(1.22.66 11 b "E-Preis")~",
               R"~(1.22.78 11 b "G-Preis")~",
               R"~(1.22.86 11 b "MW")~",
               R"~(1.23.10 11 - "{¯78}")~",
               R"~(1.24.30 11 - "{¯58}")~",
               R"~(1.25.30 11 - "Nettobetrag")~",
               R"~(1.25.70 11 - "EUR")~",
               R"~(1.25.75 11 - "      0,00")~",
               R"~(1.26.63 11 - "{¯25}")~",
               R"~(1.27.30 11 b "Angebotsendbetrag")~",
               R"~(1.27.70 11 b "EUR")~",
               R"~(1.27.75 11 b "      0,00")~",
               R"~(1.28.10 11 - "{_78}")~",
               R"~(1.29.10 11 - "{¯78}")~",
               R"~(1.30.1 11 - " ")~",
               R"~(1.31.10 11 - "Zahlbar sofort.")~",
               R"~(1.32.1 11 - " ")~",
               R"~(1.33.10 11 - "Nachtext")~",
               R"~(1.34.1 11 - " ")~",
               R"~(1.35.10 11 - "Mit freundlichen Grüßen")~",
           };

    // Three lines where two fit: the third passes the page's last line.
    const auto pageChange = [](bool address, bool header) {
        return Setup([address, header](DocumentPrintJob& job) {
            job.settings.o_anz_r = 19;
            job.settings.o_fusszeile_jn = true;
            job.settings.o_fussz = 22;
            job.settings.o_fusszeile1 = QStringLiteral("Fuss");
            job.settings.o_anschrift2_jn = address;
            job.settings.o_kopf2_jn = header;
            for (int i = 0; i < 6; ++i)
                job.settings.o_firmenkopf[i] = QStringLiteral("Firma %1").arg(i + 1);
            job.lines << article(QStringLiteral("A"), "1", "1") << article(QStringLiteral("B"), "1", "1")
                      << article(QStringLiteral("C"), "1", "1");
        });
    };
    const QStringList endOfFirstPage{
        R"~(1.22.10 11 - " 3")~",  R"~(1.22.14 11 - "   1,00")~",    R"~(1.22.22 11 - "St")~",
        R"~(1.22.30 11 - "C")~",   R"~(1.22.63 11 - "      1,00")~", R"~(1.22.75 11 - "      1,00")~",
        R"~(1.22.86 11 - " 1")~",  R"~(1.23.1 11 - " ")~",           R"~(1.24.1 11 - " ")~",
        R"~(1.25.10 9 - "Fuss")~",
    };
    QTest::newRow("page change repeating the address")
        << pageChange(true, false) << "1.22"
        << "2.7" << 2
        << endOfFirstPage + QStringList{
                                R"~(2.1.15 11 b "Muster")~",
                                R"~(2.2.15 11 b "12345 Stadt")~",
                                R"~(2.3.59 11 - "Kunden-Nr.     :  7")~",
                                R"~(2.4.10 14 b "RECHNUNG")~",
                                R"~(2.4.59 11 - "Rechnungs-Nr.  :   42")~",
                                R"~(2.5.59 11 - "Rechnungs-Datum:   01.03.2026")~",
                                R"~(2.6.59 11 - "Seite          :  2")~",
                                R"~(2.7.10 11 - "{_78}")~",
                            };
    QTest::newRow("page change without the address")
        << pageChange(false, false) << "2.1"
        << "2.5" << 2
        << QStringList{
               R"~(2.1.59 11 - "Kunden-Nr.     :  7")~",   R"~(2.2.10 14 b "RECHNUNG")~",
               R"~(2.2.59 11 - "Rechnungs-Nr.  :   42")~", R"~(2.3.59 11 - "Rechnungs-Datum:   01.03.2026")~",
               R"~(2.4.59 11 - "Seite          :  2")~",   R"~(2.5.10 11 - "{_78}")~",
           };
    QTest::newRow("page change with the company header and the address")
        << pageChange(true, true) << "2.6"
        << "2.11" << 3
        << QStringList{
               R"~(2.6.10 11 - "Firma 6")~", R"~(2.7.1 11 - " ")~",        R"~(2.8.1 11 - " ")~",
               R"~(2.9.1 11 - " ")~",        R"~(2.10.15 11 b "Muster")~", R"~(2.11.15 11 b "12345 Stadt")~",
           };
    QTest::newRow("end of the second page") << pageChange(true, false) << "2.10"
                                            << "2.99" << 2
                                            << QStringList{
                                                   R"~(2.10.30 11 - "{¯58}")~",
                                                   R"~(2.11.30 11 - "Nettobetrag")~",
                                                   R"~(2.11.70 11 - "EUR")~",
                                                   R"~(2.11.75 11 - "      3,00")~",
                                                   R"~(2.12.30 11 - "Mehrwertsteuer(1)")~",
                                                   R"~(2.12.61 11 - "   19%")~",
                                                   R"~(2.12.70 11 - "EUR")~",
                                                   R"~(2.12.75 11 - "      0,57")~",
                                                   R"~(2.13.63 11 - "{¯25}")~",
                                                   R"~(2.14.30 11 b "Rechnungsendbetrag")~",
                                                   R"~(2.14.70 11 b "EUR")~",
                                                   R"~(2.14.75 11 b "      3,57")~",
                                                   R"~(2.15.10 11 - "{_78}")~",
                                                   R"~(2.16.10 11 - "{¯78}")~",
                                                   R"~(2.17.1 11 - " ")~",
                                                   R"~(2.18.1 11 - " ")~",
                                                   R"~(2.19.1 11 - " ")~",
                                                   R"~(2.20.1 11 - " ")~",
                                                   R"~(2.21.1 11 - " ")~",
                                                   R"~(2.22.1 11 - " ")~",
                                                   R"~(2.23.10 9 - "Fuss")~",
                                               };
}

// The page count is checked twice, as the composer's return value and as the printer's current
// page, so both must agree.
void TestDocumentComposition::layout() {
    QFETCH(Setup, setup);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, pages);
    QFETCH(QStringList, expected);

    DocumentPrintJob job = smallInvoice();
    setup(job);
    RecordingPrinter printer;
    QCOMPARE(composeDocument(job, printer), pages);
    QCOMPARE(printer.page(), pages);
    const QStringList actual = section(printer, from, to);
    // On a mismatch the actual lines are printed one per line in the same format as the expected
    // list, before QCOMPARE ends the row.
    if (actual != expand(expected))
        qWarning().noquote() << "\n" << actual.join(QLatin1Char('\n'));
    QCOMPARE(actual, expand(expected));
}

// Every spelling of the home country, in any case, padded with blanks or left empty, prints the
// bare town line. Any other land text, whether a short code or a full name, stands before the
// postcode with a hyphen.
void TestDocumentComposition::townLineNamesOnlyForeignCountries_data() {
    QTest::addColumn<QString>("land");
    QTest::addColumn<QString>("town");
    for (const char* home : {"", "D", "d", "DE", "De", "Deutschland", "DEUTSCHLAND", " deutschland "})
        QTest::newRow(home) << QString::fromUtf8(home) << "52062 Aachen";
    QTest::newRow("A") << "A"
                       << "A-52062 Aachen";
    QTest::newRow("Österreich") << "Österreich"
                                << "Österreich-52062 Aachen";
    QTest::newRow("DK") << "DK"
                        << "DK-52062 Aachen";
}

void TestDocumentComposition::townLineNamesOnlyForeignCountries() {
    QFETCH(QString, land);
    QFETCH(QString, town);
    DocumentPrintJob job = smallInvoice();
    job.address.land = land;
    job.address.ad_plz = QStringLiteral("52062");
    job.address.ad_ort = QStringLiteral("Aachen");
    RecordingPrinter printer;
    composeDocument(job, printer);
    QCOMPARE(printedLine(printer, 1, 12), town);
}

// A reminder's number and date lines, on the first page and on the head of a following page.
void TestDocumentComposition::reminderHeadReadsWithBlanks() {
    DocumentPrintJob job = smallInvoice();
    job.g_druckart = 1;
    job.settings.o_anz_r = 20;
    job.settings.o_anschrift2_jn = true;
    for (int i = 0; i < 10; ++i)
        job.lines << article(QStringLiteral("A"));
    RecordingPrinter printer;
    QVERIFY(composeDocument(job, printer) >= 2);
    for (int page = 1; page <= 2; ++page) {
        QStringList lines;
        for (int line = 1; line <= 20; ++line)
            lines << printedLine(printer, page, line);
        QVERIFY2(lines.contains(QStringLiteral("für Rechnungs-Nr.  :   42")), qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains(QStringLiteral("vom Rechnungs-Datum:   01.03.2026")),
                 qPrintable(lines.join('\n')));
    }
}

// The article discount "zehn" makes composition throw AppError 13. QFAIL ends the test when
// nothing is thrown, so the service check below runs only after the throw.
void TestDocumentComposition::discountTextThatIsNoNumberStopsTheRun() {
    DocumentPrintJob job = smallInvoice();
    job.header.r_t_rabatt_m = QStringLiteral("zehn");
    job.lines << article(QStringLiteral("A"));
    RecordingPrinter printer;
    try {
        composeDocument(job, printer);
        QFAIL("composed with a discount that is no number");
    } catch (const AppError& error) {
        // The error number is the only thing checked. The partial outputs of the aborted run are
        // not inspected.
        QCOMPARE(error.number, 13);
    }
    // Without articles the article discount is never read.
    job.lines = {item("L", QStringLiteral("Dienst"))};
    // The job still has "zehn" as its article discount, but its only line is now a service, so
    // composition finishes with one page.
    RecordingPrinter services;
    QCOMPARE(composeDocument(job, services), 1);
}

void TestDocumentComposition::columnLeftOfThePositionContinuesOnTheNextLine() {
    RecordingPrinter printer;
    printer.setTopOffset(4 * LinePrinter::topOffsetUnit);
    QCOMPARE(printer.lineTop(), 33.0);
    printer.print(10, QStringLiteral("abc"));
    printer.print(13, QStringLiteral("d"));     // at the print position: same line
    printer.print(13, QStringLiteral("e"));     // left of it: next line
    printer.print(5, QStringLiteral("g\r\nh")); // left again; the break starts the next line at column 1
    printer.setFontSize(22);
    printer.print(6, QStringLiteral("i")); // column 6 of 22 points lies right of column 2 of 11 points
    QCOMPARE(printer.dump(), QStringLiteral("1.1.10 11 - \"abc\"\n"
                                            "1.1.13 11 - \"d\"\n"
                                            "1.2.13 11 - \"e\"\n"
                                            "1.3.5 11 - \"g\"\n"
                                            "1.4.1 11 - \"h\"\n"
                                            "1.4.6 22 - \"i\"\n"));
    QCOMPARE(printer.lineTop(), 33.0 + 3 * 11 * 1.1328125);
    printer.newPage();
    QCOMPARE(printer.page(), 2);
    QCOMPARE(printer.line(), 1);
    QCOMPARE(printer.lineTop(), 0.0);
}

// o_grafik_jn switches the picture on the first page and o_grafik2_jn on following pages. An
// o_anz_r of 17 sends the single article onto page 2. Each picture must carry the configured file
// and the rectangle x 10, y 20, width 300, height 60.
void TestDocumentComposition::graphicOnFirstAndFollowingPages() {
    for (const bool first : {true, false}) {
        DocumentPrintJob job = smallInvoice();
        job.settings.o_grafik_datei = QStringLiteral("/bilder/kopf.png");
        job.settings.o_grafik_jn = first;
        job.settings.o_grafik2_jn = true;
        job.settings.o_grafik_x = 10;
        job.settings.o_grafik_y = 20;
        job.settings.o_grafik_b = 300;
        job.settings.o_grafik_h = 60;
        job.settings.o_anz_r = 17;
        job.lines << article(QStringLiteral("A"));
        RecordingPrinter printer;
        QCOMPARE(composeDocument(job, printer), 2);
        QList<int> pages;
        for (const RecordingPrinter::Picture& picture : printer.pictures()) {
            pages << picture.page;
            QCOMPARE(picture.file, QStringLiteral("/bilder/kopf.png"));
            QCOMPARE(picture.rect, QRectF(10, 20, 300, 60));
        }
        QCOMPARE(pages, first ? QList<int>({1, 2}) : QList<int>({2}));
    }
    // No file, no picture.
    DocumentPrintJob job = smallInvoice();
    // The flag is on but o_grafik_datei keeps its default from smallInvoice, and no picture is
    // recorded.
    job.settings.o_grafik_jn = true;
    RecordingPrinter printer;
    composeDocument(job, printer);
    QVERIFY(printer.pictures().isEmpty());
}

// Every column reaches its field: texts carry their column's name, numbers and flags distinct values.
void TestDocumentComposition::settingsFromTheRecord() {
    // Each text column is filled with its own name. A field that read the wrong column would then
    // show that column's name in the comparison. "o_währung" must reach the field o_waehrung, and
    // "o_firmenkopf1" and "o_firmenkopf6" must reach indexes 0 and 5.
    const QStringList texts{
        "o_firmenkopf1",     "o_firmenkopf6",       "o_grafik_datei",      "o_anschriftenzeile",
        "o_währung",         "o_kopfzeile_angebot", "o_kopfzeile_auftrag", "o_kopfzeile_rechnung",
        "o_schluss_angebot", "o_schluss_auftrag",   "o_schluss_rechnung",  "o_fusszeile1",
        "o_fusszeile2",      "o_text_mahn1",        "o_text_mahn2",        "o_kz1_mahn1",
        "o_kz2_mahn1",       "o_kz1_mahn2",         "o_kz2_mahn2"};
    // Each number column gets its own value, 100 plus its index, so o_rand_o_r must read 100 and
    // o_grafik_h 111.
    const QStringList numbers{"o_rand_o_r",       "o_rand_o_r2",    "o_rand_l_r", "o_anz_r",
                              "o_zeilen_kopf_az", "o_zeilen_an_re", "o_fussz",    "o_plusknr",
                              "o_grafik_x",       "o_grafik_y",     "o_grafik_b", "o_grafik_h"};
    const QStringList flags{"o_kopf_jn",
                            "o_kopf2_jn",
                            "o_anschrift2_jn",
                            "o_grafik_jn",
                            "o_grafik2_jn",
                            "o_anschriftenzeile_jn",
                            "o_leerzeile_jn",
                            "o_euro_jn",
                            "o_extrnr_jn",
                            "o_extknr_jn",
                            "o_kopfzeile_angebot_jn",
                            "o_kopfzeile_auftrag_jn",
                            "o_kopfzeile_rechnung_jn",
                            "o_schluss_angebot_jn",
                            "o_schluss_auftrag_jn",
                            "o_schluss_rechnung_jn",
                            "o_fusszeile_jn",
                            "o_kz_mahn1_jn",
                            "o_kz_mahn2_jn"};
    // Flags are stored as the integer 1, so fromRecord must turn a number into true. o_dm_euro is
    // stored as a double and checked at the end.
    QVariantMap record;
    for (const QString& column : texts)
        record.insert(column, column);
    for (qsizetype i = 0; i < numbers.size(); ++i)
        record.insert(numbers[i], 100 + i);
    for (const QString& column : flags)
        record.insert(column, 1);
    record.insert(QStringLiteral("o_dm_euro"), 1.95583);
    // The fields are collected below in the same order as the column lists, so each comparison
    // pairs a column with its field by position.
    const DocumentPrintJob::Settings s = DocumentPrintJob::Settings::fromRecord(record);

    const QStringList textFields{
        s.o_firmenkopf[0],   s.o_firmenkopf[5],     s.o_grafik_datei,      s.o_anschriftenzeile,
        s.o_waehrung,        s.o_kopfzeile_angebot, s.o_kopfzeile_auftrag, s.o_kopfzeile_rechnung,
        s.o_schluss_angebot, s.o_schluss_auftrag,   s.o_schluss_rechnung,  s.o_fusszeile1,
        s.o_fusszeile2,      s.o_text_mahn1,        s.o_text_mahn2,        s.o_kz1_mahn1,
        s.o_kz2_mahn1,       s.o_kz1_mahn2,         s.o_kz2_mahn2};
    QCOMPARE(textFields, texts);
    const QList<qint64> numberFields{s.o_rand_o_r,       s.o_rand_o_r2,    s.o_rand_l_r, s.o_anz_r,
                                     s.o_zeilen_kopf_az, s.o_zeilen_an_re, s.o_fussz,    s.o_plusknr,
                                     s.o_grafik_x,       s.o_grafik_y,     s.o_grafik_b, s.o_grafik_h};
    for (qsizetype i = 0; i < numberFields.size(); ++i)
        QCOMPARE(numberFields[i], 100 + i);
    const QList<bool> flagFields{s.o_kopf_jn,
                                 s.o_kopf2_jn,
                                 s.o_anschrift2_jn,
                                 s.o_grafik_jn,
                                 s.o_grafik2_jn,
                                 s.o_anschriftenzeile_jn,
                                 s.o_leerzeile_jn,
                                 s.o_euro_jn,
                                 s.o_extrnr_jn,
                                 s.o_extknr_jn,
                                 s.o_kopfzeile_angebot_jn,
                                 s.o_kopfzeile_auftrag_jn,
                                 s.o_kopfzeile_rechnung_jn,
                                 s.o_schluss_angebot_jn,
                                 s.o_schluss_auftrag_jn,
                                 s.o_schluss_rechnung_jn,
                                 s.o_fusszeile_jn,
                                 s.o_kz_mahn1_jn,
                                 s.o_kz_mahn2_jn};
    // All flags must come out true, one for each column in the flags list.
    QCOMPARE(flagFields, QList<bool>(flags.size(), true));
    QCOMPARE(s.o_dm_euro, 1.95583);
}

// Runs the tests with a non-GUI application object, since RecordingPrinter records outputs without
// drawing.
QTEST_GUILESS_MAIN(TestDocumentComposition)
#include "tst_document_composition.moc"
