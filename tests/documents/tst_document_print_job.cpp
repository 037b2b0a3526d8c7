// What a print composes from: the open document editor over the address editor, and a stored document read
// without any window. Both must give the same print for a stored document opened with the editor's defaults.
#include "AddressStore.h"
#include "AddressWindows.h"
#include "Adressen_Form.h"
#include "Database.h"
#include "DocumentComposition.h"
#include "DocumentStore.h"
#include "DocumentWindows.h"
#include "Modul.h"
#include "OptionsStore.h"
#include "Rechnung_Form.h"
#include "RecordingPrinter.h"
#include "Session.h"
#include "StoredPrintJob.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

namespace {

// Every helper and check reaches the store through the signed-in session's connection, so each
// test signs in through TempProgramDir before the first call.
QSqlDatabase& db() {
    return Session::data().db();
}

// Amounts use a decimal comma, e.g. "1,25"; the parse result is dereferenced, so only literals
// that parse are passed.
Decimal money(const char* text) {
    return *Decimal::parse(QString::fromUtf8(text));
}

// Reserves a number with a placeholder row, then saves the texts under ownerKey and returns that
// number. The key decides who may later read this customer's documents, as
// storedDocumentThatCannotBePrinted shows.
qint64 addAddress(const QMap<QString, QString>& texts, bool firm, const QString& ownerKey) {
    AddressStore::Address address;
    address.number = AddressStore::addPlaceholder(db());
    address.texts = texts;
    address.firm = firm;
    AddressStore::save(db(), address, ownerKey, QStringLiteral("Mitarbeiter1"), QDateTime::currentDateTime());
    return address.number;
}

// gp is quantity times price before any discount, e.g. 120 × 1,25 = 150,00 for Ziegel. The
// discount stays a percentage in rabatt, and every line gets the same date, unit and VAT class 1.
DocumentStore::Line line(const char* ml, const QString& text, const char* quantity, const char* price,
                         const char* discount = "0", bool alternative = false) {
    DocumentStore::Line line;
    line.date = QStringLiteral("05.01.2026");
    line.ml = QString::fromLatin1(ml);
    line.menge = money(quantity);
    line.ep = money(price);
    line.gp = line.menge * line.ep;
    line.rabatt = money(discount);
    line.me = QStringLiteral("Stk");
    line.mwst = 1;
    line.alternative = alternative;
    line.text = text;
    return line;
}

// Stores one invoice with two material lines and a service line between an opening and a closing
// text line. The second material line is alternative. Its external number and the customer's K-1
// reach the print once the first test's options enable them.
qint64 addInvoice(qint64 customer) {
    DocumentStore::Document document;
    document.kind = QStringLiteral("rechnung");
    document.customer = customer;
    document.date = QStringLiteral("05.01.2026");
    document.externalNumber = QStringLiteral("R-2026-1");
    document.subject = QStringLiteral("Dach\nund Fach");
    document.articleDiscount = QStringLiteral("10");
    document.serviceDiscount = QStringLiteral("0");
    document.paid = QStringLiteral("  ");
    document.lines = {line("VT", QStringLiteral("Wie besprochen:"), "0", "0"),
                      line("M", QStringLiteral("Ziegel"), "120", "1,25", "10"),
                      line("M", QStringLiteral("Schiefer"), "10", "9,5", "0", true),
                      line("L", QStringLiteral("Decken"), "6", "48"),
                      line("NT", QStringLiteral("Danke."), "0", "0")};
    return DocumentStore::save(db(), document, Modul::g_passwort, QStringLiteral("Mitarbeiter1"),
                               QDateTime::currentDateTime());
}

// The dump turns a whole composition into one string, so two jobs compare equal only if every
// recorded output matches.
QString composed(const DocumentPrintJob& job) {
    RecordingPrinter printer;
    composeDocument(job, printer);
    return printer.dump();
}

} // namespace

class TestDocumentPrintJob : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editorAndStoredDocumentPrintAlike();
    void storedDocumentThatCannotBePrinted();
};

void TestDocumentPrintJob::editorAndStoredDocumentPrintAlike() {
    TempProgramDir dir;
    dir.signIn();
    SeamGuard seams;
    DocumentWindows::registerAll();
    AddressWindows::registerAll();
    // These options put the external invoice number, the customer number and the invoice header
    // text on the print, which the checks below look for.
    OptionsStore::write(db(), {{QStringLiteral("o_extrnr_jn"), 1},
                               {QStringLiteral("o_extknr_jn"), 1},
                               {QStringLiteral("o_kopfzeile_rechnung_jn"), 1},
                               {QStringLiteral("o_kopfzeile_rechnung"), QStringLiteral("Wir berechnen:")}});
    const qint64 customer = addAddress({{"ad_name1", "Müller"},
                                        {"ad_vorname", "Hans"},
                                        {"ad_anrede", "Herrn"},
                                        {"ad_titel", "Dr."},
                                        {"ad_briefanrede", "Sehr geehrter Herr"},
                                        {"ad_strasse", "Hauptstraße 5"},
                                        {"ad_plz", "80331"},
                                        {"ad_ort", "München"},
                                        {"ad_land", "D"},
                                        {"ad_zahlungstext", "Zahlbar in 14 Tagen."},
                                        {"ad_knralt", "K-1"}},
                                       true, Modul::g_passwort);
    const qint64 number = addInvoice(customer);

    // The address editor reads these globals when it is built, so they are set first to open the
    // stored customer as an existing address.
    Modul::g_bearbeitungsart = 1;
    Modul::g_adressnummer = QString::number(customer);
    Modul::g_adresse_neu = QStringLiteral("nein");
    Modul::g_aufruf = QStringLiteral("adressen");
    Adressen_Form address;
    address.show();
    QApplication::setActiveWindow(&address);
    // The third tab holds the customer's document list. Its one row is the invoice just stored,
    // and clicking it selects that invoice for the button below.
    child<QTabBar>(&address, "TabStrip1")->setCurrentIndex(2);
    auto* grid = child<QTableView>(&address, "DBGrid1");
    QCOMPARE(grid->model()->rowCount(), 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(0, 0)).center());

    DocumentPrintJob document, reminder;
    // Runs through the opener seam in place of the modal invoice editor. Both jobs are taken while
    // the editor is still open, variant 0 for the document and 2 for the reminder, and OK then
    // closes it.
    const auto takeJobs = [&](QDialog& dialog) {
        auto& editor = static_cast<Rechnung_Form&>(dialog);
        document = editor.printJob(0);
        reminder = editor.printJob(2);
        child<QAbstractButton>(&editor, "db_ok")->click();
        return editor.result();
    };
    seams.opener.handlers.push(takeJobs);
    child<QAbstractButton>(&address, "db_neu_erg_1")->click();
    QCOMPARE(seams.opener.opened, QStringList{"Rechnung_Form"});

    // Reads the same invoice with no window, using the kind, number, variant 0 and key the editor
    // used.
    const StoredPrintJob::Result stored = StoredPrintJob::read(db(), QStringLiteral("rechnung"), number, 0,
                                                               Modul::g_passwort, QDate::currentDate());
    QCOMPARE(stored.outcome, StoredPrintJob::Outcome::Ready);
    const QString printed = composed(document);
    QCOMPARE(printed, composed(stored.job));
    // Spot checks on the shared print: the composed name, the town line, the numbers the options
    // enable, the header text, both text lines, and 15,00, which is 10 % of Ziegel's 150,00.
    for (const char* shown :
         {"\"Dr. Hans Müller\"", "\"80331 München\"", "Rechnungs-Nr.  :   R-2026-1", "Kunden-Nr.     :   K-1",
          "\"Wir berechnen:\"", "\"Ziegel\"", "\"    -15,00\"", "\"Wie besprochen:\"", "\"Danke.\""})
        QVERIFY2(printed.contains(QString::fromUtf8(shown)), shown);
    const StoredPrintJob::Result storedReminder = StoredPrintJob::read(
        db(), QStringLiteral("rechnung"), number, 2, Modul::g_passwort, QDate::currentDate());
    QCOMPARE(composed(reminder), composed(storedReminder.job));

    // The address as typed, not saved, and the editor's print choices as they are.
    auto* name = child<QLineEdit>(&address, "ad_name1");
    // Focus and select-all make the typed text replace Müller instead of adding to it.
    name->setFocus();
    name->selectAll();
    typeText(name, QStringLiteral("Meier"));
    // Each check box is clicked once, so both flip from the state the editor opened with before
    // the job is taken.
    seams.opener.handlers.push([&](QDialog& dialog) {
        auto& editor = static_cast<Rechnung_Form&>(dialog);
        child<QCheckBox>(&editor, "r_ch_pdruck")->click();
        child<QCheckBox>(&editor, "r_ch_briefanrede")->click();
        document = editor.printJob(0);
        child<QAbstractButton>(&editor, "db_ok")->click();
        return editor.result();
    });
    child<QAbstractButton>(&address, "db_neu_erg_1")->click();
    // The job carries the typed name while the store still holds Müller, so unsaved edits reach
    // the print without being saved.
    QCOMPARE(document.address.ad_name1, QStringLiteral("Meier"));
    QCOMPARE(AddressStore::load(db(), customer, Modul::g_passwort)->texts.value("ad_name1"),
             QStringLiteral("Müller"));
    QCOMPARE(document.header.r_ch_pdruck, false);
    QCOMPARE(document.header.r_ch_briefanrede, true);
    // Unlike document.address, the salutation text does not follow the typed name and still reads
    // Müller.
    QCOMPARE(document.header.r_t_briefanrede, QStringLiteral("Sehr geehrter Herr Dr. Müller,"));
}

void TestDocumentPrintJob::storedDocumentThatCannotBePrinted() {
    TempProgramDir dir;
    dir.signIn();
    // Number 99 was never stored in the fresh program directory, hence NoDocument. The empty date
    // stands where the first test passes today's.
    QCOMPARE(StoredPrintJob::read(db(), QStringLiteral("rechnung"), 99, 0, Modul::g_passwort, {}).outcome,
             StoredPrintJob::Outcome::NoDocument);
    // The customer belongs to another key, so its invoice is NotVisible under the signed-in key,
    // even though the invoice was saved with that key. Under the customer's key, the same read is
    // Ready.
    const qint64 foreign = addAddress({{"ad_name1", "Privat"}}, false, QStringLiteral("key-of-another-user"));
    const qint64 number = addInvoice(foreign);
    QCOMPARE(StoredPrintJob::read(db(), QStringLiteral("rechnung"), number, 0, Modul::g_passwort, {}).outcome,
             StoredPrintJob::Outcome::NotVisible);
    QCOMPARE(StoredPrintJob::read(db(), QStringLiteral("rechnung"), number, 0,
                                  QStringLiteral("key-of-another-user"), {})
                 .outcome,
             StoredPrintJob::Outcome::Ready);
}

// QTEST_MAIN builds a QApplication, which the address and invoice editors need.
QTEST_MAIN(TestDocumentPrintJob)
#include "tst_document_print_job.moc"
