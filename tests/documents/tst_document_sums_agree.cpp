// One sum everywhere: for a table of documents, the editor's totals panel, the printed document, the sums the
// editor stores with the header and the sums the lists read from the headers agree to the cent, and match
// the amounts worked out by hand.
#include "Database.h"
#include "DocumentComposition.h"
#include "DocumentStore.h"
#include "DocumentSumsWalk.h"
#include "DocumentWindows.h"
#include "Modul.h"
#include "Rechnung_Form.h"
#include "RecordingPrinter.h"
#include "Session.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Every check reads and writes through the signed-in session's connection, so it is used only
// after signIn.
QSqlDatabase& db() {
    return Session::data().db();
}

// A text that does not parse stops the run and shows the text, so a wrong printed amount is
// reported with what was actually read.
Decimal money(const QString& text) {
    const std::optional<Decimal> value = Decimal::parse(text);
    if (!value)
        qFatal("no amount: %s", qPrintable(text));
    return *value;
}

// One line spec whose defaults fit most rows: no discount, VAT class 1, a date in 2026 and not
// alternative.
struct L {
    const char* ml;
    const char* menge;
    const char* ep;
    const char* rabatt = "0";
    int mwst = 1;
    const char* date = "05.01.2026";
    bool alternative = false;
};
using Lines = QList<L>;

// gp is quantity times price before discount, e.g. 3 × 12,50 = 37,50. Every line gets the same
// text and unit.
DocumentStore::Line line(const L& l) {
    DocumentStore::Line line;
    line.date = QString::fromLatin1(l.date);
    line.ml = QString::fromLatin1(l.ml);
    line.menge = money(QString::fromLatin1(l.menge));
    line.ep = money(QString::fromLatin1(l.ep));
    line.gp = line.menge * line.ep;
    line.rabatt = money(QString::fromLatin1(l.rabatt));
    line.me = QStringLiteral("Stk");
    line.mwst = l.mwst;
    line.alternative = l.alternative;
    line.text = QStringLiteral("Posten");
    return line;
}

// The amount printed on the line of a label: the last output of that line.
Decimal printed(const RecordingPrinter& printer, const QString& label) {
    // Finds the first output equal to the label and keeps the last output after it on the same
    // page and line, so a label followed by several columns yields the final one, the amount.
    const QList<RecordingPrinter::Output>& outputs = printer.outputs();
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        if (outputs[i].text != label)
            continue;
        QString amount;
        for (qsizetype j = i + 1;
             j < outputs.size() && outputs[j].page == outputs[i].page && outputs[j].line == outputs[i].line;
             ++j)
            amount = outputs[j].text;
        return money(amount.trimmed());
    }
    // A label that was never printed stops the run rather than comparing against a made-up zero.
    qFatal("not printed: %s", qPrintable(label));
}

Decimal shown(QWidget* window, const char* name) {
    QString text = child<QLabel>(window, name)->text();
    // The euro sign is removed so that the label's text parses as an amount.
    text.remove(QChar(0x20AC));
    return money(text.trimmed());
}

} // namespace

Q_DECLARE_METATYPE(Lines)

class TstDocumentSumsAgree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void panelPrintHeaderAndListsAgree_data();
    void panelPrintHeaderAndListsAgree();
};

void TstDocumentSumsAgree::panelPrintHeaderAndListsAgree_data() {
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("gross");

    // Class 1: 19 % since 2007 (16 % before), 2: 7 %, 3: 0 %, 4: 10 %.
    QTest::newRow("discount, service and alternative line")
        << Lines{{"M", "3", "12,50", "10"}, {"L", "2", "40"}, {"M", "5", "99", "10", 1, "05.01.2026", true}}
        << "113,75"
        << "21,61"
        << "135,36";
    // Each discount is 0,505 before it is rounded: three half cents that must not add up to a cent and a
    // half.
    QTest::newRow("discounts of half a cent")
        << Lines{{"M", "1", "1,01", "50"}, {"M", "1", "1,01", "50"}, {"M", "1", "1,01", "50"}} << "1,53"
        << "0,29"
        << "1,82";
    // A service of 106,875: the nets are rounded to the cent before they are added.
    QTest::newRow("discount of 10,01 at 5 %")
        << Lines{{"M", "1", "10,01", "5"}, {"L", "3", "35,625", "0"}} << "116,39"
        << "22,11"
        << "138,50";
    // 100 at the old 16 % gives 16,00. 50 less 10 % at 7 % gives 3,15. Class 3 adds nothing. 14,90
    // less 3 % at 10 % gives about 1,45. That makes a VAT of 20,60 on a net of 179,45.
    QTest::newRow("several classes, a line dated before the new rate")
        << Lines{{"M", "1", "100", "0", 1, "29.12.2006"},
                 {"L", "1", "50", "10", 2},
                 {"L", "1", "20", "0", 3},
                 {"M", "2", "7,45", "3", 4}}
        << "179,45"
        << "20,60"
        << "200,05";
    // 1,25 at class 4's 10 % is 0,125, shown as 0,12. The gross of 1,375 is rounded once to 1,38,
    // not formed by adding 1,25 and 0,12.
    QTest::newRow("VAT of half a cent rounds to even") << Lines{{"L", "1", "1,25", "0", 4}} << "1,25"
                                                       << "0,12"
                                                       << "1,38";
    // Lines of older versions: "l" is a service, "m" takes part in no sum.
    QTest::newRow("lower-case kinds") << Lines{{"M", "1", "10"}, {"m", "1", "5"}, {"l", "1", "20"}} << "30,00"
                                      << "5,70"
                                      << "35,70";
    // Text lines carry class 0 and no amounts, so every sum is zero.
    QTest::newRow("text lines only") << Lines{{"VT", "0", "0", "0", 0}, {"NT", "0", "0", "0", 0}} << "0,00"
                                     << "0,00"
                                     << "0,00";
}

// Stores a document from the row and opens it in the editor. Then compares the sums as shown, as
// printed, as stored by OK and as summed by both list paths.
void TstDocumentSumsAgree::panelPrintHeaderAndListsAgree() {
    QFETCH(Lines, lines);
    QFETCH(QString, net);
    QFETCH(QString, vat);
    QFETCH(QString, gross);

    TempProgramDir dir;
    dir.signIn();
    SeamGuard seams;
    DocumentWindows::registerAll();
    // The customer and VAT class 4 are written directly. Class 4 has 10 % as both its current and
    // its old rate, valid since 1900, so no line date can change it.
    Sql::exec(db(), QStringLiteral("INSERT INTO adressen (ad_nummer, ad_name1, ad_firma_privat, ad_password) "
                                   "VALUES (1, 'Müller', 'F', 'firma')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO aw_mwst (mw_nr, mw_bezeichnung, mw_satz, mw_satz_ab, "
                                   "mw_satz_alt) VALUES (4, 'zehn', 10, '01.01.1900', 10)"));
    DocumentStore::Document document;
    document.customer = 1;
    document.date = QStringLiteral("05.01.2026");
    document.articleDiscount = QStringLiteral("0");
    document.serviceDiscount = QStringLiteral("0");
    for (const L& l : lines)
        document.lines << line(l);
    const qint64 number = DocumentStore::save(db(), document, Modul::g_passwort, Modul::g_benutzer,
                                              QDateTime::currentDateTime());

    // The editor reads these globals when it is constructed to open the stored invoice.
    Modul::g_belegart = QStringLiteral("rechnung");
    Modul::g_belegmodus = QStringLiteral("1");
    Modul::g_belegnummer = QString::number(number);
    Modul::g_adressnummer = QStringLiteral("1");
    Rechnung_Form editor;
    QVERIFY(editor.usable());
    editor.show();
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));

    // The panel as the document opens.
    const Decimal panelNet = shown(&editor, "r_l_netto");
    // The net label must equal the material and service labels added, so the panel's parts cannot
    // drift from its total.
    QCOMPARE(shown(&editor, "r_l_netto_m") + shown(&editor, "r_l_netto_l"), panelNet);
    QCOMPARE(panelNet, money(net));
    QCOMPARE(shown(&editor, "r_l_mwst"), money(vat));
    QCOMPARE(shown(&editor, "r_l_brutto"), money(gross));

    // The printed document.
    RecordingPrinter printer;
    composeDocument(editor.printJob(0), printer);
    QCOMPARE(printed(printer, QStringLiteral("Nettobetrag")), money(net));
    QCOMPARE(printed(printer, QStringLiteral("Rechnungsendbetrag")), money(gross));

    // The header as "&OK" stores it.
    QTest::mouseClick(child<QPushButton>(&editor, "db_ok"), Qt::LeftButton);
    // An empty message list shows that OK stored the header without raising any prompt.
    QCOMPARE(seams.messages.shown, QStringList());
    const std::optional<DocumentStore::Document> header =
        DocumentStore::load(db(), QStringLiteral("rechnung"), number);
    QVERIFY(header);
    QCOMPARE(header->netto, money(net));
    QCOMPARE(header->mwst, money(vat));
    QCOMPARE(header->gesamt, money(gross));

    // The sums of the address editor's document list and of the main window's list walk.
    const ListSql list = DocumentStore::listOfCustomer(QStringLiteral("rechnung"), 1, std::nullopt);
    const DocumentStore::Totals listed = DocumentStore::totals(db(), list);
    QCOMPARE(listed.netto, money(net));
    QCOMPARE(listed.gesamt, money(gross));
    DocumentSumsWalk walk;
    std::optional<DocumentStore::Totals> walked;
    connect(&walk, &DocumentSumsWalk::summed, this,
            [&](const DocumentStore::Totals& sums) { walked = sums; });
    // finish() follows start() at once, so the summed signal must have arrived by then, which
    // QVERIFY(walked) checks.
    walk.start(db(), list, 0);
    walk.finish();
    QVERIFY(walked);
    QCOMPARE(walked->netto, money(net));
    QCOMPARE(walked->gesamt, money(gross));
}

QTEST_MAIN(TstDocumentSumsAgree)
#include "tst_document_sums_agree.moc"
