// The postal-code directory that every new data file starts with: complete against the published list of
// German postal codes, and every area code one that the telephone network data gives the town.
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

struct Entry {
    QString code;
    QString town;
    QString areaCode;
};

QStringList lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    QStringList result;
    while (!file.atEnd())
        result << QString::fromUtf8(file.readLine()).chopped(1);
    return result;
}

QString fixture(const char* name) {
    return QStringLiteral(FIXTURE_DIR "/") + QLatin1String(name);
}

// The file as it is built into the program.
const QList<Entry>& shipped() {
    static const QList<Entry> entries = [] {
        QList<Entry> result;
        for (const QString& line : lines(QStringLiteral(":/data/plz_de.tsv"))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            result.append({fields.value(0), fields.value(1), fields.value(2)});
        }
        return result;
    }();
    return entries;
}

QString areaCodeOf(const QString& code, const QString& town) {
    for (const Entry& e : shipped())
        if (e.code == code && e.town == town)
            return e.areaCode;
    return QStringLiteral("(missing)");
}

// Lower-case words of a place name; the network names write "ß" as "ss" in places and "Sankt" as "St".
QStringList words(const QString& name) {
    static const QRegularExpression separators(QStringLiteral("[\\s()/.,]+"));
    QStringList result = name.toLower()
                             .replace(QStringLiteral("ß"), QStringLiteral("ss"))
                             .split(separators, Qt::SkipEmptyParts);
    for (QString& word : result)
        if (word == QLatin1String("sankt"))
            word = QStringLiteral("st");
    return result;
}

// "Hagen" is "Hagen Westfalen", "Halle (Westf.)" is "Halle Westfalen", "Rüsselsheim am Main" is
// "Rüsselsheim".
bool sameTown(const QString& town, const QString& network) {
    const QStringList a = words(town);
    const QStringList b = words(network);
    const QString lowerTown = town.toLower().replace(QStringLiteral("ß"), QStringLiteral("ss"));
    for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i) {
        const bool abbreviated = lowerTown.contains(a[i] + QLatin1Char('.')) && b[i].startsWith(a[i]);
        if (a[i] != b[i] && !abbreviated)
            return false;
    }
    return !a.isEmpty() && !b.isEmpty();
}

} // namespace

class TestPostalDirectory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyLineIsWellFormed() {
        static const QRegularExpression code(QStringLiteral("^\\d{5}$"));
        static const QRegularExpression areaCode(QStringLiteral("^(0[2-9]\\d{1,4})?$"));
        QSet<QString> pairs;
        QVERIFY(shipped().size() > 12000);
        for (const Entry& e : shipped()) {
            const QString line = e.code + QLatin1Char(' ') + e.town + QLatin1Char(' ') + e.areaCode;
            QVERIFY2(code.match(e.code).hasMatch(), qPrintable(line));
            QVERIFY2(!e.town.isEmpty() && e.town.size() <= 35 && e.town == e.town.trimmed(),
                     qPrintable(line));
            QVERIFY2(areaCode.match(e.areaCode).hasMatch(), qPrintable(line));
            QVERIFY2(!pairs.contains(e.code + e.town), qPrintable(line));
            pairs.insert(e.code + e.town);
        }
    }

    // The published list holds codes that no source with towns knows, such as 98704, a place that belongs to
    // Ilmenau now, for which the OpenStreetMap data has 98693 and 98694.
    void everyCodeOfTheCompleteListIsPresent() {
        const QSet<QString> withoutTown{
            "04579", "04655", "04657", "07334", "21784", "25868", "31029", "31032", "31033", "31035",
            "31039", "31085", "31087", "31088", "31091", "31093", "31094", "31096", "31097", "31099",
            "31196", "37447", "37449", "38385", "38388", "39599", "64743", "64759", "83565", "96529",
            "98554", "98678", "98704", "98708", "98711", "98714", "98739", "99762"};
        const QSet<QString> newerThanTheList{"39628", "60312", "64760", "98694", "99331"};
        const QStringList list = lines(fixture("postal_codes_de.txt"));
        QVERIFY(list.size() > 8000);
        QSet<QString> codes;
        for (const Entry& e : shipped())
            codes.insert(e.code);
        for (const QString& code : list)
            QVERIFY2(codes.contains(code) != withoutTown.contains(code), qPrintable(code));
        for (const QString& code : codes)
            QVERIFY2(list.contains(code) != newerThanTheList.contains(code), qPrintable(code));
        // The Saarland, missing from earlier versions.
        QVERIFY(codes.contains(QStringLiteral("66111")) && codes.contains(QStringLiteral("66482")));
        QVERIFY(codes.contains(QStringLiteral("66740")) && codes.contains(QStringLiteral("66802")));
    }

    void areaCodesOfLargeTowns_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("areaCode");
        const auto row = [](const char* code, const char* town, const char* areaCode) {
            QTest::addRow("%s %s", code, town)
                << QString::fromUtf8(code) << QString::fromUtf8(town) << QString::fromUtf8(areaCode);
        };
        row("10115", "Berlin", "030");
        row("20095", "Hamburg", "040");
        row("80331", "München", "089");
        row("50667", "Köln", "0221");
        row("60311", "Frankfurt am Main", "069");
        row("70173", "Stuttgart", "0711");
        row("66111", "Saarbrücken", "0681");
        row("66333", "Völklingen", "06898");
        row("66424", "Homburg", "06841");
        row("67547", "Worms", "06241");
        row("97421", "Schweinfurt", "09721");
        row("58095", "Hagen", "02331");
        row("15230", "Frankfurt (Oder)", "0335");
        row("06108", "Halle (Saale)", "0345");
        row("33790", "Halle (Westf.)", "05201");
        row("61348", "Bad Homburg vor der Höhe", "06172");
        row("66386", "Sankt Ingbert", "06894");
        row("03046", "Cottbus", "0355");
        // Towns of the same name elsewhere keep their own code or none.
        row("48143", "Münster", "0251");
        row("86692", "Münster", "");
        row("64658", "Fürth", "06253");
        row("24576", "Hagen", "");
        // Towns within the network of a larger neighbour.
        row("90762", "Fürth", "0911");
        row("89231", "Neu-Ulm", "0731");
        row("67059", "Ludwigshafen am Rhein", "0621");
        row("63065", "Offenbach am Main", "069");
        row("45468", "Mülheim an der Ruhr", "0208");
        // Codes of single large recipients.
        row("90329", "Nürnberg", "0911");
        row("11011", "Berlin", "030");
    }
    void areaCodesOfLargeTowns() {
        QFETCH(QString, code);
        QFETCH(QString, town);
        QFETCH(QString, areaCode);
        QCOMPARE(areaCodeOf(code, town), areaCode);
    }

    // Every area code is that of a network named after the town, or of the network of a larger neighbour
    // that holds the whole town.
    void noAreaCodeOfAnotherTown() {
        const QHash<QString, QString> inNeighboursNetwork{{"Esslingen am Neckar", "0711"},
                                                          {"Fellbach", "0711"},
                                                          {"Fürth", "0911"},
                                                          {"Langenhagen", "0511"},
                                                          {"Ludwigshafen am Rhein", "0621"},
                                                          {"Mülheim an der Ruhr", "0208"},
                                                          {"Neu-Ulm", "0731"},
                                                          {"Norderstedt", "040"},
                                                          {"Offenbach am Main", "069"},
                                                          {"Sankt Augustin", "02241"},
                                                          {"Sindelfingen", "07031"},
                                                          {"Troisdorf", "02241"},
                                                          {"Wittenberg", "03491"}};
        QMultiHash<QString, QString> networks;
        for (const QString& line : lines(fixture("ortsnetze_de.txt")))
            networks.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
        QVERIFY(networks.size() > 5000);
        QCOMPARE(networks.values(QStringLiteral("0731")), QStringList{"Ulm Donau"});
        int checked = 0;
        for (const Entry& e : shipped()) {
            if (e.areaCode.isEmpty() || inNeighboursNetwork.value(e.town) == e.areaCode)
                continue;
            const QStringList names = networks.values(e.areaCode);
            const bool named = std::any_of(names.begin(), names.end(),
                                           [&](const QString& name) { return sameTown(e.town, name); });
            QVERIFY2(named, qPrintable(e.code + QLatin1Char(' ') + e.town + QLatin1Char(' ') + e.areaCode +
                                       QStringLiteral(" is ") + names.join(QStringLiteral(", "))));
            ++checked;
        }
        QVERIFY(checked > 5000);
    }
};

QTEST_GUILESS_MAIN(TestPostalDirectory)
#include "tst_postal_directory.moc"
