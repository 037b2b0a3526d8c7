// Money and quantities: exact sums, products rounded once half to even, German text in and out, and the
// REAL columns at the store boundary.
#include "AppError.h"
#include "Decimal.h"

#include <QLocale>
#include <QtTest>

namespace {

Decimal d(const char* germanText) {
    const auto value = Decimal::parse(QString::fromUtf8(germanText));
    if (!value)
        qFatal("not a German amount: %s", germanText);
    return *value;
}

int errorNumberOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const AppError& error) {
        return error.number;
    }
    return 0;
}

} // namespace

class DecimalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arithmetic_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QChar>("op");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("expected"); // four decimals, so nothing is hidden by rounding for display
        QTest::newRow("0.1 + 0.2") << "0,1" << QChar('+') << "0,2"
                                   << "0,3000";
        QTest::newRow("difference below zero") << "8,01" << QChar('-') << "8,90"
                                               << "-0,8900";
        QTest::newRow("quantity times price") << "3" << QChar('*') << "12,50"
                                              << "37,5000";
        QTest::newRow("product exact, then half even up") << "0,0003" << QChar('*') << "0,5"
                                                          << "0,0002";
        QTest::newRow("product exact, then half even down") << "0,0001" << QChar('*') << "0,5"
                                                            << "0,0000";
        QTest::newRow("negative product") << "-2,5" << QChar('*') << "1,19"
                                          << "-2,9750";
        QTest::newRow("largest amount with VAT") << "99.999.999,99" << QChar('*') << "1,19"
                                                 << "118.999.999,9881";
        QTest::newRow("10 % of 8,90") << "8,90" << QChar('%') << "10"
                                      << "0,8900";
        QTest::newRow("19 % of 33,75") << "33,75" << QChar('%') << "19"
                                       << "6,4125";
        QTest::newRow("percentage rounded once") << "10,01" << QChar('%') << "5"
                                                 << "0,5005";
        QTest::newRow("negative percentage") << "-8,90" << QChar('%') << "10"
                                             << "-0,8900";
        QTest::newRow("percentage half even") << "0,0005" << QChar('%') << "50"
                                              << "0,0002";
        QTest::newRow("third") << "10" << QChar('/') << "3"
                               << "3,3333";
        QTest::newRow("two thirds rounds up") << "2" << QChar('/') << "3"
                                              << "0,6667";
        QTest::newRow("quotient half even") << "0,0001" << QChar('/') << "2"
                                            << "0,0000";
        QTest::newRow("negative divisor") << "1" << QChar('/') << "-8"
                                          << "-0,1250";
    }
    void arithmetic() {
        QFETCH(QString, a);
        QFETCH(QChar, op);
        QFETCH(QString, b);
        QFETCH(QString, expected);
        const Decimal x = d(a.toUtf8().constData());
        const Decimal y = d(b.toUtf8().constData());
        const Decimal result = op == '+'   ? x + y
                               : op == '-' ? x - y
                               : op == '*' ? x * y
                               : op == '/' ? x / y
                                           : x.percent(y);
        QCOMPARE(result.format(4), expected);
    }

    void sumsOfManyLines() {
        Decimal sum;
        for (int i = 0; i < 1000; ++i)
            sum += d("0,10");
        QCOMPARE(sum, Decimal::fromInt(100));
        QCOMPARE(sum.currency(), QStringLiteral("100,00\u00a0€"));

        // Cents that a double would lose: 0.01 added a million times.
        Decimal cents;
        for (int i = 0; i < 1000000; ++i)
            cents += d("0,01");
        QCOMPARE(cents.format(), QStringLiteral("10.000,00"));
        QCOMPARE((cents - cents).format(), QStringLiteral("0,00"));
    }

    void invoiceTotalsOfTheWorkedExample() {
        // An article line 3 × 12,50 with 10 % discount, a service line 2 × 40 at 19 % VAT.
        const Decimal article = Decimal::fromInt(3) * d("12,50");
        const Decimal discount = article.percent(d("10")).round2();
        const Decimal net = article - discount;
        const Decimal vat = net.percent(d("19")) + (Decimal::fromInt(2) * d("40")).percent(d("19"));
        const Decimal netto = net + d("80");
        QCOMPARE(discount.format(4), QStringLiteral("3,7500"));
        QCOMPARE(netto.format(4), QStringLiteral("113,7500"));
        QCOMPARE(vat.format(4), QStringLiteral("21,6125"));
        QCOMPARE(vat.round2().format(), QStringLiteral("21,61"));
        QCOMPARE((netto + vat).round2().format(), QStringLiteral("135,36"));

        // The two discount variants differ when the product has more than two decimals.
        const Decimal gp = d("10,01");
        QCOMPARE((gp * d("5")).round2().percent(d("1")).format(4), QStringLiteral("0,5005"));
        QCOMPARE(gp.percent(d("5")).round2().format(4), QStringLiteral("0,5000"));
    }

    void roundingHalfToEven_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0.125") << "0,125" << 2 << "0,12";
        QTest::newRow("0.375") << "0,375" << 2 << "0,38";
        QTest::newRow("2.675, exact in decimal") << "2,675" << 2 << "2,68";
        QTest::newRow("2.665") << "2,665" << 2 << "2,66";
        QTest::newRow("just above half") << "0,1251" << 2 << "0,13";
        QTest::newRow("just below half") << "0,1249" << 2 << "0,12";
        QTest::newRow("negative half") << "-0,125" << 2 << "-0,12";
        QTest::newRow("negative odd half") << "-0,375" << 2 << "-0,38";
        QTest::newRow("half a cent to zero") << "0,005" << 2 << "0,00";
        QTest::newRow("negative half a cent to zero") << "-0,005" << 2 << "0,00";
        QTest::newRow("whole numbers") << "2,5" << 0 << "2";
        QTest::newRow("whole numbers odd") << "3,5" << 0 << "4";
        QTest::newRow("carry into thousands") << "999,995" << 2 << "1.000,00";
        QTest::newRow("largest amount") << "99.999.999,99" << 2 << "99.999.999,99";
    }
    void roundingHalfToEven() {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        const Decimal x = d(value.toUtf8().constData());
        QCOMPARE(x.format(decimals), expected);
        QCOMPARE(x.rounded(decimals).format(4), d(expected.toUtf8().constData()).format(4));
        if (decimals == 2)
            QCOMPARE(x.round2(), x.rounded(2));
    }

    void parsingGermanText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        QTest::newRow("grouped") << "1.234,56" << true << qint64(12345600);
        QTest::newRow("ungrouped") << "1234,56" << true << qint64(12345600);
        QTest::newRow("negative half") << "-0,5" << true << qint64(-5000);
        QTest::newRow("whole") << "12" << true << qint64(120000);
        QTest::newRow("blanks around") << "  7,25 " << true << qint64(72500);
        QTest::newRow("euro sign") << "1.234,56 €" << true << qint64(12345600);
        QTest::newRow("euro sign after NBSP") << "-3,10\u00a0€" << true << qint64(-31000);
        QTest::newRow("plus sign") << "+4" << true << qint64(40000);
        QTest::newRow("decimals only") << ",5" << true << qint64(5000);
        QTest::newRow("four decimals") << "0,0001" << true << qint64(1);
        QTest::newRow("fifth decimal half even down") << "0,00005" << true << qint64(0);
        QTest::newRow("fifth decimal half even up") << "0,00015" << true << qint64(2);
        QTest::newRow("largest amount") << "99.999.999,99" << true << qint64(999999999900);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("blanks") << "   " << false << qint64(0);
        QTest::newRow("euro only") << "€" << false << qint64(0);
        QTest::newRow("letters") << "abc" << false << qint64(0);
        QTest::newRow("digits and letters") << "12a" << false << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
        QTest::newRow("comma without decimals") << "5," << false << qint64(0);
        QTest::newRow("English decimal point") << "12.34" << false << qint64(0);
        QTest::newRow("group of two") << "1.23,4" << false << qint64(0);
        QTest::newRow("group of four") << "1.2345" << false << qint64(0);
        QTest::newRow("first group of four") << "1234.567" << false << qint64(0);
        QTest::newRow("two points") << "1..234" << false << qint64(0);
        QTest::newRow("blank inside") << "1 234" << false << qint64(0);
        QTest::newRow("double sign") << "--1" << false << qint64(0);
        QTest::newRow("sign behind") << "1-" << false << qint64(0);
        QTest::newRow("exponent") << "1e5" << false << qint64(0);
        QTest::newRow("too large") << "999999999999999999" << false << qint64(0);
    }
    void parsingGermanText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        const std::optional<Decimal> parsed = Decimal::parse(text);
        QCOMPARE(parsed.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(parsed->units(), units);
        // What is formatted with four decimals reads back as the same value.
        QCOMPARE(Decimal::parse(parsed->format(4)), parsed);
        QCOMPARE(Decimal::parse(parsed->currency()), parsed->round2());
    }

    void currencyTextAsTheGridsShowIt_data() {
        QTest::addColumn<QString>("value");
        for (const char* value : {"0", "0,5", "-0,5", "1.234,56", "-1.234,56", "999,99", "1.000",
                                  "12.345.678,9", "99.999.999,99", "-99.999.999,99"})
            QTest::newRow(value) << QString::fromUtf8(value);
    }
    void currencyTextAsTheGridsShowIt() {
        QFETCH(QString, value);
        const Decimal x = *Decimal::parse(value);
        const QLocale german(QLocale::German, QLocale::Germany);
        QCOMPARE(x.currency(), german.toCurrencyString(x.toStored().toDouble()));
        QCOMPARE(x.format(), german.toString(x.toStored().toDouble(), 'f', 2));
    }

    void storedColumnsReadExactly_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<qint64>("units");
        QTest::newRow("Null") << QVariant() << qint64(0);
        QTest::newRow("2.675 as a double") << QVariant(2.675) << qint64(26750);
        QTest::newRow("0.1 + 0.2 as a double") << QVariant(0.1 + 0.2) << qint64(3000);
        QTest::newRow("negative double") << QVariant(-1188.81) << qint64(-11888100);
        QTest::newRow("largest amount") << QVariant(99999999.99) << qint64(999999999900);
        QTest::newRow("whole number") << QVariant(qint64(42)) << qint64(420000);
        QTest::newRow("engine text") << QVariant(QStringLiteral("12.5")) << qint64(125000);
        QTest::newRow("empty text") << QVariant(QString()) << qint64(0);
    }
    void storedColumnsReadExactly() {
        QFETCH(QVariant, stored);
        QFETCH(qint64, units);
        const Decimal read = Decimal::fromStored(stored);
        QCOMPARE(read.units(), units);
        QCOMPARE(Decimal::fromStored(read.toStored()), read);
    }

    void errorsInsteadOfWrongNumbers() {
        const Decimal largest = d("99.999.999,99");
        QCOMPARE(errorNumberOf([&] { (void)(largest * largest * largest); }), 6);
        QCOMPARE(
            errorNumberOf([&] { (void)Decimal::fromUnits(std::numeric_limits<qint64>::min()).operator-(); }),
            6);
        QCOMPARE(errorNumberOf(
                     [&] { (void)(Decimal::fromUnits(std::numeric_limits<qint64>::max()) + d("0,0001")); }),
                 6);
        QCOMPARE(errorNumberOf([&] { (void)Decimal::fromInt(std::numeric_limits<qint64>::max() / 1000); }),
                 6);
        QCOMPARE(errorNumberOf([&] { (void)(largest / Decimal()); }), 11);
        QCOMPARE(errorNumberOf([&] { (void)Decimal::fromStored(QVariant(1e300)); }), 6);
        QCOMPARE(errorNumberOf([&] { (void)Decimal::fromStored(QVariant(std::nan(""))); }), 6);
        QCOMPARE(errorNumberOf([&] { (void)Decimal::fromStored(QVariant(QStringLiteral("zwölf"))); }), 13);
        QCOMPARE(errorNumberOf([&] { (void)(largest * d("1.000")); }), 0);
    }
};

QTEST_GUILESS_MAIN(DecimalTest)
#include "tst_decimal.moc"
