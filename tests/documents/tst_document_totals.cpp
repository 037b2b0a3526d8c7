// The arithmetic of a document's lines: the discount rounding, VAT by class and line date, the sums the
// panel, the print and the header share, alternative and text lines.
#include "DocumentTotals.h"

#include <QtTest>

using DocumentStore::Line;
using VatClasses::VatClass;

// Lets QTest carry whole line lists as data columns.
Q_DECLARE_METATYPE(QList<Line>)

namespace {

// Parses amounts with a decimal comma; every text passed is a literal that parses.
Decimal d(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

// A line spec whose defaults fit most rows: no discount, class 1, a 2024 date and not alternative.
struct L {
    const char* ml;
    const char* menge;
    const char* ep;
    const char* rabatt = "0";
    int mwst = 1;
    const char* date = "15.03.2024";
    bool alternative = false;
};

// gp comes from DocumentTotals::lineAmount rather than a plain product, so the rows exercise the
// same line amount the totals code uses.
QList<Line> lines(std::initializer_list<L> specs) {
    QList<Line> result;
    for (const L& s : specs) {
        Line line;
        line.ml = QString::fromLatin1(s.ml);
        line.menge = d(s.menge);
        line.ep = d(s.ep);
        line.gp = DocumentTotals::lineAmount(line.menge, line.ep);
        line.rabatt = d(s.rabatt);
        line.mwst = s.mwst;
        line.date = QString::fromLatin1(s.date);
        line.alternative = s.alternative;
        result << line;
    }
    return result;
}

// Class 1: 19 % since 2007 (16 % before), class 2: 7 %, class 3: 10 %.
QList<VatClass> classes() {
    // Class 1 changed its rate on 01.01.2007, so lines dated before then take its old 16 %.
    // Classes 2 and 3 are always valid and have one rate each.
    return {{1, QStringLiteral("voll"), d("19"), QStringLiteral("01.01.2007"), d("16")},
            {2, QStringLiteral("ermäßigt"), d("7"), VatClasses::alwaysValid, d("7")},
            {3, QStringLiteral("zehn"), d("10"), VatClasses::alwaysValid, d("10")}};
}

} // namespace

class TstDocumentTotals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void panel_data();
    void panel();
    void storedSums_data();
    void storedSums();
    void discountRoundings_data();
    void discountRoundings();
    void vatByClassUsesTheRateOfEachLinesDate();
    void discountsAndDateReachTheRightLines();
};

// Each row gives the article and service sums, the VAT rounded to the cent and the gross.
void TstDocumentTotals::panel_data() {
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<QString>("articles");
    QTest::addColumn<QString>("services");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("gross");

    // 37,50 less 10 % leaves 33,75 in articles, services add 80,00, and the alternative line adds
    // nothing. 113,75 at 19 % is 21,6125, so the VAT is 21,61 and the gross 135,36.
    const QList<Line> worked =
        lines({{"M", "3", "12,50", "10"}, {"L", "2", "40"}, {"M", "5", "99", "10", 1, "15.03.2024", true}});
    QTest::newRow("worked example") << worked << "33,75"
                                    << "80,00"
                                    << "21,61"
                                    << "135,36";
    // The discount is round2(0,5005) = 0,50, not 0,5005.
    QTest::newRow("discount rounded to the cent: 10,01 at 5 %")
        << lines({{"M", "1", "10,01", "5", 3}}) << "9,51"
        << "0,00"
        << "0,95"
        << "10,46";
    // VT, NT and T lines add nothing even when they carry a quantity and price, as the NT line
    // with 4 × 25 does.
    QTest::newRow("text lines add nothing")
        << lines({{"VT", "0", "0", "0", 0}, {"NT", "4", "25", "0", 1}, {"T", "1", "9"}, {"L", "1", "100"}})
        << "0,00"
        << "100,00"
        << "19,00"
        << "119,00";
    // Alternative lines add neither net nor VAT, whatever their kind or class.
    QTest::newRow("alternative lines add nothing, VAT included")
        << lines(
               {{"M", "1", "100", "0", 1, "15.03.2024", true}, {"L", "1", "50", "0", 2, "15.03.2024", true}})
        << "0,00"
        << "0,00"
        << "0,00"
        << "0,00";
    // 20 at 19 % gives a VAT of 3,80, while the lower-case m line of 10 stays out of every sum.
    QTest::newRow("lower-case l is a service, m counts nowhere")
        << lines({{"m", "1", "10"}, {"l", "1", "20"}}) << "0,00"
        << "20,00"
        << "3,80"
        << "23,80";
    // Same class, two dates: 100 at 16 % plus 100 at 19 % gives a VAT of 35,00.
    QTest::newRow("16 % until 31.12.2006, by line date")
        << lines({{"M", "1", "100", "0", 1, "29.12.2006"}, {"M", "1", "100", "0", 1, "02.01.2007"}})
        << "200,00"
        << "0,00"
        << "35,00"
        << "235,00";
    // An empty date takes the class's current rate, 19 %.
    QTest::newRow("undated line takes the current rate") << lines({{"M", "1", "100", "0", 1, ""}}) << "100,00"
                                                         << "0,00"
                                                         << "19,00"
                                                         << "119,00";
    // Class 42 is not among the classes given, so its 100 counts as a service but bears no VAT.
    QTest::newRow("class without a row adds net but no VAT") << lines({{"L", "1", "100", "0", 42}}) << "0,00"
                                                             << "100,00"
                                                             << "0,00"
                                                             << "100,00";
    QTest::newRow("VAT base is the exact discounted amount")
        // gp 0,10 at 5 %: D = round2(0,005) = 0, but the VAT is 0,095 × 19 % = 0,01805.
        << lines({{"M", "1", "0,10", "5"}}) << "0,10"
        << "0,00"
        << "0,02"
        << "0,12";
    // 11,25 and 106,875: each net to the cent, so that they add up to the net shown (118,13, not 118,125).
    QTest::newRow("nets to the cent") << lines({{"M", "1", "11,25"}, {"L", "3", "35,625"}}) << "11,25"
                                      << "106,88"
                                      << "22,44"
                                      << "140,57";
}

// The net must equal the article and service sums added. VAT is held unrounded in the sums and
// compared after round2, while the gross is compared as its formatted text.
void TstDocumentTotals::panel() {
    QFETCH(QList<Line>, lines);
    const DocumentTotals::Sums sums = DocumentTotals::compute(lines, classes());
    QFETCH(QString, articles);
    QFETCH(QString, services);
    QFETCH(QString, vat);
    QFETCH(QString, gross);
    QCOMPARE(sums.articles, *Decimal::parse(articles));
    QCOMPARE(sums.services, *Decimal::parse(services));
    QCOMPARE(sums.net(), *Decimal::parse(articles) + *Decimal::parse(services));
    QCOMPARE(sums.vat().round2().format(), vat);
    QCOMPARE(sums.gross().format(), gross);
}

// Checks the five sums stored with the header, computed by stored() from the same lines and
// classes.
void TstDocumentTotals::storedSums_data() {
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<QStringList>("expected"); // mat, lohn, netto, mwst, gesamt

    // The alternative service of 500 and the text line leave the stored sums as in the panel's
    // worked example.
    QTest::newRow("worked example") << lines({{"M", "3", "12,50", "10"},
                                              {"L", "2", "40"},
                                              {"L", "1", "500", "0", 1, "15.03.2024", true},
                                              {"NT", "0", "0", "0", 0}})
                                    << QStringList{"33,75", "80", "113,75", "21,61", "135,36"};
    // VAT of 0,125, 0,375 and 2,675 rounds half to even.
    QTest::newRow("VAT 0,125") << lines({{"L", "1", "1,25", "0", 3}})
                               << QStringList{"0", "1,25", "1,25", "0,12", "1,38"};
    // Class 3 at 10 %: 0,375 rounds up to the even 0,38, and the gross of 4,125 rounds down to the
    // even 4,12.
    QTest::newRow("VAT 0,375") << lines({{"L", "1", "3,75", "0", 3}})
                               << QStringList{"0", "3,75", "3,75", "0,38", "4,12"};
    // 2,675 rounds to 2,68, and the gross of 29,425 to 29,42.
    QTest::newRow("VAT 2,675") << lines({{"L", "1", "26,75", "0", 3}})
                               << QStringList{"0", "26,75", "26,75", "2,68", "29,42"};
    // Gross 0,375 exactly: net 0,35 and VAT 0,025 are not rounded apart.
    QTest::newRow("gross rounded once") << lines({{"M", "1", "0,10", "0", 0}, {"L", "1", "0,25", "0", 3}})
                                        << QStringList{"0,10", "0,25", "0,35", "0,02", "0,38"};
    // Nets of 11,25 and 106,875 are stored to the cent, so that they add up to the net.
    QTest::newRow("nets to the cent") << lines({{"M", "1", "11,25"}, {"L", "3", "35,625"}})
                                      << QStringList{"11,25", "106,88", "118,13", "22,44", "140,57"};
    // An empty list stores zero in all five sums.
    QTest::newRow("no lines") << QList<Line>() << QStringList{"0", "0", "0", "0", "0"};
}

void TstDocumentTotals::storedSums() {
    QFETCH(QList<Line>, lines);
    QFETCH(QStringList, expected);
    const DocumentTotals::Stored s = DocumentTotals::stored(lines, classes());
    const QList<Decimal> got{s.mat, s.lohn, s.netto, s.mwst, s.gesamt};
    // got and expected list the five sums in the same order: material, service, net, VAT, gross.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(got[i], *Decimal::parse(expected[i]));
}

// Each row gives a line total, a percentage and the discount rounded half to even at the cent.
void TstDocumentTotals::discountRoundings_data() {
    QTest::addColumn<QString>("gp");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("discount");
    QTest::newRow("10,01 at 5 %") << "10,01"
                                  << "5"
                                  << "0,50";
    QTest::newRow("0,125 half to even") << "12,5"
                                        << "1"
                                        << "0,12";
    QTest::newRow("0,375 half to even") << "37,5"
                                        << "1"
                                        << "0,38";
    QTest::newRow("2,675 half to even") << "267,5"
                                        << "1"
                                        << "2,68";
    // 0,0001 × 12,5 % is 0,0000125, far below half a cent, so the discount is zero.
    QTest::newRow("gp × percent past four decimals") << "0,0001"
                                                     << "12,5"
                                                     << "0";
    // 0,1251 is just over 0,125, so it rounds up to 0,13 instead of to the even 0,12.
    QTest::newRow("just over a half") << "0,1251"
                                      << "100"
                                      << "0,13";
    // -12,5 × 1 % is -0,125, which rounds to the even -0,12, mirroring 0,12 for the positive case.
    QTest::newRow("negative amount") << "-12,5"
                                     << "1"
                                     << "-0,12";
}

void TstDocumentTotals::discountRoundings() {
    QFETCH(QString, gp);
    QFETCH(QString, percent);
    QFETCH(QString, discount);
    QCOMPARE(DocumentTotals::discount(*Decimal::parse(gp), *Decimal::parse(percent)),
             *Decimal::parse(discount));
}

// The 10 % discount cuts class 1's 2007 service line to 90. The alternative 1000 of class 2 adds
// nothing, so class 2 holds only 10 × 7 % = 0,70.
void TstDocumentTotals::vatByClassUsesTheRateOfEachLinesDate() {
    const QList<Line> document = lines({{"M", "1", "100", "0", 1, "29.12.2006"},
                                        {"L", "2", "50", "10", 1, "02.01.2007"},
                                        {"M", "1", "10", "0", 2},
                                        {"M", "1", "1000", "0", 2, "15.03.2024", true},
                                        {"VT", "0", "0", "0", 0}});
    const QList<DocumentTotals::ClassVat> byClass = DocumentTotals::vatByClass(document, classes());
    // The VT line of class 0 yields no entry, leaving classes 1 and 2.
    QCOMPARE(byClass.size(), 2);
    QCOMPARE(byClass[0].number, qint64(1));
    QCOMPARE(byClass[0].rate, d("19"));            // the rate of the last line summed
    QCOMPARE(byClass[0].vat.round2(), d("33,10")); // 16 + 90 × 19 %
    QCOMPARE(byClass[1].number, qint64(2));
    QCOMPARE(byClass[1].vat.round2(), d("0,70"));
}

void TstDocumentTotals::discountsAndDateReachTheRightLines() {
    const QList<Line> document = lines(
        {{"M", "1", "10", "3"}, {"m", "1", "10", "3"}, {"L", "1", "10", "3"}, {"VT", "0", "0", "0", 0}});
    // M and m lines take the article discount and the L line the service discount, each replacing
    // the line's own 3 %. The text line comes back with an empty discount.
    const QList<Line> discounted = DocumentTotals::withDiscounts(document, d("5"), d("7,5"));
    QCOMPARE(discounted[0].rabatt, d("5"));
    QCOMPARE(discounted[1].rabatt, d("5"));
    QCOMPARE(discounted[2].rabatt, d("7,5"));
    QCOMPARE(discounted[3].rabatt, Decimal());

    // withDate gives every line the same date, text lines included.
    const QList<Line> dated = DocumentTotals::withDate(document, QStringLiteral("02.01.2007"));
    for (const Line& line : dated)
        QCOMPARE(line.date, QStringLiteral("02.01.2007"));
}

// QTEST_GUILESS_MAIN is enough here, since only the arithmetic is tested and no window is opened.
QTEST_GUILESS_MAIN(TstDocumentTotals)
#include "tst_document_totals.moc"
