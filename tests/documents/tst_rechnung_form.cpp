// The document editor driven by its controls: numbering, opening, saving with the external-number rules,
// printing, the calendar labels, conversions from the address editor and two workstations taking numbers.
#include "AddressWindows.h"
#include "Adressen_Form.h"
#include "AppError.h"
#include "Database.h"
#include "DateText.h"
#include "DocumentOptionsPage.h"
#include "DocumentStore.h"
#include "DocumentWindows.h"
#include "Haupt_Form.h"
#include "InvoiceCounter.h"
#include "Modul.h"
#include "Passwords.h"
#include "Rechnung_Form.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabBar>
#include <QTableView>
#include <QtTest>
#include <thread>

namespace {

using SessionData::exec;
using SessionData::texts;

// Exercises the document editor for quotes, orders and invoices by clicking its controls, then
// checks the head and line tables. Helpers write headers and lines the way the editor's panes
// would, read a header back as a column-to-value map, and script the calendar. Editor owns a
// signed-in temporary program directory, the test seams and one address, and it reopens the editor
// after setting the Modul globals the constructor reads. Windows opened by name pass through the
// scripted opener, whose pushed handlers act in place of the user; messages and answered questions
// are recorded by the seams.
QSqlDatabase& db() {
    return Session::data().db();
}

QString today() {
    return DateText::formatDate(QDate::currentDate());
}

// Returns the first column of the first row as an int. It is used for count(*) and also for
// max(ad_nummer) when an int is enough.
int count(const QString& sql, const QVariantList& values = {}) {
    return Sql::scalar(db(), sql, values).toInt();
}

// Reads one document's header row into a map keyed by column name, from the head table
// DocumentStore gives for the kind. A missing row yields an empty map, so a refused save of a new
// document compares empty with empty.
QVariantMap header(const QString& kind, qint64 number) {
    QSqlQuery row =
        Sql::exec(db(), QStringLiteral("SELECT * FROM %1 WHERE r_nr = ?").arg(DocumentStore::headTable(kind)),
                  {number});
    QVariantMap values;
    if (row.next())
        for (int i = 0; i < row.record().count(); ++i)
            values.insert(row.record().fieldName(i), row.value(i));
    return values;
}

void click(QWidget* window, const char* name) {
    child<QAbstractButton>(window, name)->click();
}

// A document line as the lines pane writes it.
void insertLine(const QString& kind, qint64 number, qint64 customer, const QString& ml, const QString& date,
                double menge = 1, double ep = 10, int mwst = 1,
                const QString& text = QStringLiteral("Zeile")) {
    // Fills every column the lines pane writes. gp is menge times ep (2 × 50 gives 100), and the
    // created and changed stamps both take the current time. sort 20 and pos 10 are fixed, so
    // messages that name a line call it position 10.
    exec(QStringLiteral(
             "INSERT INTO %1 (z1r_nr, z1k_nr, z1_datum, ml, sort, pos, menge, me, mwst, wg, ep, gp, "
             "ap_jn, z1_rabatt, bezeich, r_erfasst, r_geaendert, r_name) "
             "VALUES (?, ?, ?, ?, 20, 10, ?, 'Stk', ?, 1, ?, ?, '', 0, ?, ?, ?, 'Mitarbeiter1')")
             .arg(DocumentStore::lineTable(kind)),
         {number, customer, date, ml, menge, mwst, ep, menge * ep, text,
          DateText::stampValue(QDateTime::currentDateTime()),
          DateText::stampValue(QDateTime::currentDateTime())});
}

// Number, customer and today's date are defaults; any key of the same name in more replaces them,
// for example a given r_datum. QVariantMap keeps its keys sorted, and keys() and values() come out
// in that same order, so each value lands in its own column.
void insertHeader(const QString& kind, qint64 number, qint64 customer, const QVariantMap& more = {}) {
    QVariantMap fields{{"r_nr", number}, {"rk_nr", customer}, {"r_datum", today()}};
    for (auto it = more.begin(); it != more.end(); ++it)
        fields.insert(it.key(), it.value());
    // One placeholder per column, in the same count as the values bound below.
    QStringList marks(fields.size(), QStringLiteral("?"));
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(DocumentStore::headTable(kind), fields.keys().join(QLatin1Char(',')),
                  marks.join(QLatin1Char(','))),
         fields.values());
}

// Picks a date in the calendar as the user does: types it into the direct entry, shows it, takes it.
ScriptedOpener::Handler pickDate(const QString& date) {
    // Splits the date on dots into day, month and year, e.g. 29.12.2006 into 29, 12 and 2006. Each
    // field's old text is selected first, so the typed keys replace it.
    return [date](QDialog& calendar) {
        const QStringList parts = date.split(QLatin1Char('.'));
        const char* fields[] = {"k_t_tag", "k_t_monat", "k_t_jahr"};
        for (int i = 0; i < 3; ++i) {
            auto* field = child<QLineEdit>(&calendar, fields[i]);
            field->selectAll();
            QTest::keyClicks(field, parts[i]);
        }
        click(&calendar, "k_c_zeigen1");
        click(&calendar, "k_c_ok");
        return calendar.result();
    };
}

// Each test gets its own directory, seams and one company address with title and letter greeting,
// whose number becomes customer. Because form is declared last it is destroyed first, before the
// seams and the directory it uses.
struct Editor {
    TempProgramDir dir;
    SeamGuard seams;
    qint64 customer = 0;
    std::unique_ptr<Rechnung_Form> form;

    Editor() {
        dir.signIn();
        DocumentWindows::registerAll();
        exec(QStringLiteral(
            "INSERT INTO adressen (ad_name1, ad_vorname, ad_anrede, ad_titel, ad_briefanrede, "
            "ad_strasse, ad_plz, ad_ort, ad_firma_privat, ad_password) VALUES ('Müller', 'Hans', "
            "'Herr', 'Dr.', 'Sehr geehrter Herr', 'Hauptstraße 5', '80331', 'München', 'F', "
            "'firma')"));
        customer = Sql::scalar(db(), QStringLiteral("SELECT max(ad_nummer) FROM adressen")).toLongLong();
    }
    ~Editor() { form.reset(); }

    // Closes any previous editor, then sets the globals the constructor reads: kind, mode, the
    // number only when the mode is not 0, and the customer. A form that reports itself unusable is
    // returned but not shown, so tests can check usable() and the message it raised.
    Rechnung_Form* open(const QString& kind, int mode, qint64 number = 0) {
        form.reset();
        Modul::g_belegart = kind;
        Modul::g_belegmodus = QString::number(mode);
        Modul::g_belegnummer = mode == 0 ? QString() : QString::number(number);
        Modul::g_adressnummer = QString::number(customer);
        form = std::make_unique<Rechnung_Form>();
        if (form->usable()) {
            form->show();
            QApplication::setActiveWindow(form.get());
        }
        return form.get();
    }
    // The lines pane saved the document's first line.
    void addFirstLine(const QString& date = today()) {
        // Deletes every line of the document first, including the one written when the number was
        // reserved, then stores one material line. The document then has exactly one line, and
        // Editing state enables saving and printing.
        exec(QStringLiteral("DELETE FROM %1 WHERE z1r_nr = ?").arg(form->kind().lineTable),
             {form->documentNumber()});
        insertLine(form->kind().belegart, form->documentNumber(), customer, QStringLiteral("M"), date);
        form->setState(Rechnung_Form::State::Editing);
    }
    QLabel* label(const char* name) { return child<QLabel>(form.get(), name); }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(form.get(), name); }
    QPushButton* button(const char* name) { return child<QPushButton>(form.get(), name); }
    void press(const char* name) { click(form.get(), name); }
    // Reads the number from the label, so the tests check what the user sees.
    qint64 number() { return label("r_l_rnummer")->text().toLongLong(); }
};

} // namespace

class TestRechnungForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Modul's globals persist across test functions in one process, so each test starts from reset
    // values.
    void init() { Modul::reset(); }

    // Signed in as Bernd, every invoice is listed, but neither the customer private to Anna nor her invoice
    // opens: not by the documents list's command, its double click or its memo, nor in the document editor.
    // Nothing of hers is shown or written.
    void anotherUsersPrivateCustomerOpensNowhere() {
        TempProgramDir dir;
        dir.signIn();
        SeamGuard seams;
        AddressWindows::registerAll();
        DocumentWindows::registerAll();
        // The address is marked private (P) and carries another user's owner key as its password,
        // which makes it that user's customer.
        exec(QStringLiteral("INSERT INTO adressen (ad_name1, ad_firma_privat, ad_password, ad_name) VALUES "
                            "('Annas Kundin', 'P', ?, 'Anna')"),
             {Passwords::ownerKey(db(), QStringLiteral("anna"))});
        // count() doubles as a reader for the new address number.
        const qint64 customer = count(QStringLiteral("SELECT max(ad_nummer) FROM adressen"));
        insertHeader(QStringLiteral("rechnung"), 7, customer);
        insertLine(QStringLiteral("rechnung"), 7, customer, QStringLiteral("M"), today());
        const auto annasRow = [] {
            return texts(
                QStringLiteral("SELECT ad_name1 || '|' || ad_password || '|' || ad_name || '|' || "
                               "ad_firma_privat || '|' || coalesce(ad_geaendert, '') FROM adressen"));
        };
        // A snapshot of the whole address row, including its change stamp, compared at the end to
        // show nothing wrote to it.
        const QStringList before = annasRow();
        // Only after the data is written does the session switch to a different user name and
        // owner key.
        Modul::g_benutzer = QStringLiteral("Bernd");
        Modul::g_passwort = Passwords::ownerKey(db(), QStringLiteral("bernd"));

        Haupt_Form main;
        main.show();
        QApplication::setActiveWindow(&main);
        main.startUp(QSize(1920, 1080));
        main.selectTab(3);
        auto* grid = child<QTableView>(&main, "DBGrid1");
        // The invoice is still listed to this user; only opening it is refused.
        QCOMPARE(grid->model()->rowCount(), 1);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        auto* command = child<QPushButton>(&main, "db_neu_1");
        QCOMPARE(command->text(), QStringLiteral("Kunde aufrufen Rechnung &bearbeiten"));
        const QString refused =
            QStringLiteral("Die Adresse Nummer %1 ist eine private Adresse eines anderen Benutzers und kann "
                           "nicht geöffnet werden. 3033")
                .arg(customer);
        // Were a window opened, the user would save it unchanged.
        const auto saveUnchanged = [](QDialog& window) {
            click(&window, "db_ok");
            return window.result();
        };
        seams.opener.handlers.push(saveUnchanged);
        QTest::mouseClick(command, Qt::LeftButton);
        // Nothing opened and exactly one refusal shown for the command button.
        QCOMPARE(seams.opener.opened, QStringList());
        QCOMPARE(seams.messages.shown, QStringList{refused});

        const QPoint row = grid->visualRect(grid->currentIndex()).center();
        // The single click only selects the row; the double click adds the second refusal.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QCOMPARE(seams.opener.opened, QStringList());
        QCOMPARE(seams.messages.shown, (QStringList{refused, refused}));

        Q_EMIT grid->customContextMenuRequested(QPoint(5, 5));
        auto* menu = main.findChild<QMenu*>(QStringLiteral("db_mnu"));
        child<QAction>(menu, "mnu_memo")->trigger();
        menu->hide();
        QCOMPARE(seams.opener.opened, QStringList());
        // The memo command makes the third refusal with the same text.
        QCOMPARE(seams.messages.shown.size(), 3);
        QCOMPARE(seams.messages.shown.last(), refused);

        // The document editor itself, changing the invoice or making a new one, refuses too and takes no
        // number.
        seams.messages.shown.clear();
        Modul::g_belegart = QStringLiteral("rechnung");
        Modul::g_adressnummer = QString::number(customer);
        // Both mode 1, the existing invoice, and mode 0, a new one, are refused inside the
        // registry's create, each with one message. The counts afterwards show no number was
        // reserved: still one header and one line.
        for (const char* mode : {"1", "0"}) {
            Modul::g_belegmodus = QString::fromLatin1(mode);
            Modul::g_belegnummer = QStringLiteral("7");
            QVERIFY(!WindowRegistry::create(QStringLiteral("Rechnung_Form"), &main));
        }
        QCOMPARE(seams.messages.shown, (QStringList{refused, refused}));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM rechnung")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1").arg(DocumentStore::lineTable("rechnung"))),
                 1);
        QCOMPARE(annasRow(), before);
    }

    // One row per kind; only the invoice has the payment text box checked on a new document.
    void captionsFollowTheKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<bool>("paymentText");
        QTest::newRow("angebot") << "angebot"
                                 << "Angebot erstellen / bearbeiten"
                                 << "Angebot &drucken"
                                 << "&Notiz zum Angebot" << false;
        QTest::newRow("auftrag") << "auftrag"
                                 << "Auftrag erstellen / bearbeiten"
                                 << "Auftrag &drucken"
                                 << "&Notiz zum Auftrag" << false;
        QTest::newRow("rechnung") << "rechnung"
                                  << "Rechnung erstellen / bearbeiten"
                                  << "Rechnung &drucken"
                                  << "&Notiz zur Rechnung" << true;
    }
    void captionsFollowTheKind() {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QString, print);
        QFETCH(QString, memo);
        QFETCH(bool, paymentText);
        Editor e;
        e.open(kind, 0);
        QCOMPARE(e.form->windowTitle(), caption);
        QCOMPARE(e.button("r_c_drucken")->text(), print);
        QCOMPARE(e.button("db_c_memo_rechnung")->text(), memo);
        QCOMPARE(child<QCheckBox>(e.form.get(), "r_ch_zahlungstext")->isChecked(), paymentText);
        // The address label joins salutation, first and last name, street, and postal code with
        // city, separated by CR LF. The letter greeting also adds the title.
        QCOMPARE(e.label("r_l_adresse")->text(),
                 QStringLiteral("Herr Hans Müller\r\nHauptstraße 5\r\n80331 München"));
        QCOMPARE(e.edit("r_t_briefanrede")->text(), QStringLiteral("Sehr geehrter Herr Dr. Müller,"));
        QCOMPARE(e.label("r_l_rdatum")->text(), today());
        QCOMPARE(e.label("L_wer")->text(), QStringLiteral("Mitarbeiter1"));
        // A new document: nothing to save, print or note before its first line; "&Abbrechen" is there.
        QVERIFY(!e.button("db_ok")->isEnabled());
        QVERIFY(!child<QWidget>(e.form.get(), "Frame_drucken")->isEnabled());
        QVERIFY(e.button("db_abbr")->isVisible());
        // g_aufruf is material while the editor is open; cancelling sets it to adressen, as
        // numbering checks.
        QCOMPARE(Modul::g_aufruf, QStringLiteral("material"));
    }

    // First number 1; a cancelled number is given again; lines up to 41 give 42; the invoice counter moves
    // invoices only.
    void numbering() {
        Editor e;
        e.open(QStringLiteral("rechnung"), 0);
        QCOMPARE(e.number(), 1);
        // Opening a new document reserves its number at once by writing a placeholder line for
        // that customer, with ml T and that marker text in r_name.
        QCOMPARE(
            count(QStringLiteral("SELECT count(*) FROM rechzwi1 WHERE z1r_nr = 1 AND ml = 'T' AND r_name = "
                                 "'statt addnew edit' AND z1k_nr = ?"),
                  {e.customer}),
            1);
        // Cancel deletes the placeholder and writes no header, so the same number 1 is handed out
        // again.
        e.press("db_abbr");
        QCOMPARE(e.form->result(), int(QDialog::Rejected));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM rechzwi1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM rechnung")), 0);
        QCOMPARE(Modul::g_aufruf, QStringLiteral("adressen"));
        e.open(QStringLiteral("rechnung"), 0);
        QCOMPARE(e.number(), 1);
        e.press("db_abbr");

        // The next number follows the highest number found among lines: a stray line for 41 makes
        // the next new invoice 42, which also lands in g_belegnummer.
        insertLine(QStringLiteral("rechnung"), 41, e.customer, QStringLiteral("M"), today());
        e.open(QStringLiteral("rechnung"), 0);
        QCOMPARE(e.number(), 42);
        QCOMPARE(Modul::g_belegnummer, QStringLiteral("42"));
        e.press("db_abbr");

        // A counter marker of 500 lifts the next invoice to 501, though lines only reach 42.
        // Quotes and orders still start at 1, since their own tables are empty.
        InvoiceCounter::writeMarker(db(), 500, QStringLiteral("Mitarbeiter1"), QDateTime::currentDateTime());
        e.open(QStringLiteral("rechnung"), 0);
        QCOMPARE(e.number(), 501);
        e.open(QStringLiteral("angebot"), 0);
        QCOMPARE(e.number(), 1);
        e.open(QStringLiteral("auftrag"), 0);
        QCOMPARE(e.number(), 1);
    }

    // Two workstations creating documents of one kind at once never take the same number.
    void twoConnectionsTakeDifferentNumbers() {
        Editor e;
        // Each thread opens its own connection to this file, because a QSqlDatabase connection may
        // only be used in the thread that created it.
        const QString path = Session::data().path();
        QList<qint64> taken[2];
        QString failures[2];
        // Each workstation reserves 150 invoice numbers. An AppError ends that thread's loop and
        // its text is kept for the checks below; an exception escaping a std::thread would
        // terminate the program.
        const auto workstation = [&](int i) {
            try {
                Database connection = Database::open(path, FileKind::Data);
                for (int n = 0; n < 150; ++n)
                    taken[i] << DocumentStore::reserveNumber(connection.db(), QStringLiteral("rechnung"),
                                                             e.customer, QDateTime::currentDateTime());
            } catch (const AppError& error) {
                failures[i] = error.messageText();
            }
        };
        std::thread first(workstation, 0);
        std::thread second(workstation, 1);
        first.join();
        second.join();
        QCOMPARE(failures[0], QString());
        QCOMPARE(failures[1], QString());
        QSet<qint64> numbers(taken[0].begin(), taken[0].end());
        numbers.unite(QSet<qint64>(taken[1].begin(), taken[1].end()));
        // Two times 150 reservations must give 300 distinct numbers. Each reservation leaves its
        // own placeholder line, so the line table also holds 300 distinct document numbers.
        QCOMPARE(numbers.size(), 300);
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT z1r_nr) FROM rechzwi1")), 300);
    }

    void documentWithoutLinesCannotBeOpened() {
        Editor e;
        insertHeader(QStringLiteral("rechnung"), 7, e.customer);
        // Header 7 exists without lines: opening it as an existing document shows the message and
        // leaves the form unusable.
        QVERIFY(!e.open(QStringLiteral("rechnung"), 1, 7)->usable());
        QCOMPARE(e.seams.messages.shown, QStringList{"Keine Rechnungszeilen mehr zur Rechnung vorhanden"});
        // Through the registry the address editor gets no window to show.
        QVERIFY(!WindowRegistry::create(QStringLiteral("Rechnung_Form"), nullptr));
    }

    // A new document printed writes its header; "&OK" afterwards changes that header.
    void newDocumentPrintedThenOk() {
        Editor e;
        // Registers a plain dialog under the print window's name, so the opener has something to
        // open. Adding an empty factory at the end removes it for later tests.
        WindowRegistry::add(QStringLiteral("Druck_Form"), [](QWidget* parent) {
            auto dialog = std::make_unique<QDialog>(parent);
            dialog->setObjectName(QStringLiteral("Druck_Form"));
            return dialog;
        });
        e.open(QStringLiteral("rechnung"), 0);
        e.addFirstLine();
        // Clicks into the subject box so it has focus before the keys are typed.
        QTest::mouseClick(e.form->findChild<QPlainTextEdit*>(QStringLiteral("r_t_betreff"))->viewport(),
                          Qt::LeftButton);
        typeText(e.form->findChild<QPlainTextEdit*>(QStringLiteral("r_t_betreff")),
                 QStringLiteral("Heizung"));
        QString printKind;
        // Records the print kind the editor put into g_druckart just before it opened the print
        // window.
        e.seams.opener.handlers.push([&](QDialog& print) {
            printKind = Modul::g_druckart;
            return print.result();
        });
        // Printing a new document stores its header first: the head table has one row before any
        // OK, and the editor stays open.
        e.press("r_c_mahnung1");
        QCOMPARE(e.seams.opener.opened, QStringList{"Druck_Form"});
        QCOMPARE(printKind, QStringLiteral("1"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM rechnung")), 1);
        QVERIFY(e.form->isVisible());
        // No way back to a cancelled document once it is stored.
        QVERIFY(!e.button("db_abbr")->isVisible());

        // The second paid option is expected to be stored as TB in r_bezahlt_jn.
        child<QRadioButton>(e.form.get(), "r_o_bezahlt_2")->click();
        e.press("db_ok");
        QCOMPARE(e.form->result(), int(QDialog::Accepted));
        // OK updates the row written when printing instead of adding another one; r_gedruckt is
        // still 0 after the scripted print window closed.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM rechnung")), 1);
        const QVariantMap saved = header(QStringLiteral("rechnung"), 1);
        QCOMPARE(saved["rk_nr"].toLongLong(), e.customer);
        QCOMPARE(saved["r_betreff"].toString(), QStringLiteral("Heizung"));
        QCOMPARE(saved["r_bezahlt_jn"].toString(), QStringLiteral("TB"));
        QCOMPARE(saved["r_datum"].toString(), today());
        QCOMPARE(saved["r_name"].toString(), QStringLiteral("Mitarbeiter1"));
        QCOMPARE(saved["r_gedruckt"].toInt(), 0);
        QVERIFY(!saved["r_erfasst"].toString().isEmpty());
        WindowRegistry::add(QStringLiteral("Druck_Form"), {});
    }

    void reopenedDocumentShowsItsHeader() {
        Editor e;
        // The header the reopened editor should show. Ja in r_bezahlt_jn selects the first paid
        // option, and the history dates fill their labels.
        insertHeader(QStringLiteral("rechnung"), 3, e.customer,
                     {{"r_betreff", "Bad"},
                      {"rechnungs_nr", "R-3"},
                      {"r_bezahlt_jn", "Ja"},
                      {"r1_datum", "01.02.2025"},
                      {"r2_datum", "03.02.2025"},
                      {"r_rabatt_m", "5"},
                      {"r_name", "Alt"}});
        insertLine(QStringLiteral("rechnung"), 3, e.customer, QStringLiteral("M"), today());
        e.open(QStringLiteral("rechnung"), 1, 3);
        QCOMPARE(e.number(), 3);
        QCOMPARE(child<QPlainTextEdit>(e.form.get(), "r_t_betreff")->toPlainText(), QStringLiteral("Bad"));
        QCOMPARE(e.edit("r_t_extrnr")->text(), QStringLiteral("R-3"));
        // The loaded external number is also kept in g_externnummer_alt, the value an unchanged
        // field is compared with when saving.
        QCOMPARE(Modul::g_externnummer_alt, QStringLiteral("R-3"));
        QVERIFY(child<QRadioButton>(e.form.get(), "r_o_bezahlt_0")->isChecked());
        QCOMPARE(e.label("r_l_ang_datum")->text(), QStringLiteral("01.02.2025"));
        QCOMPARE(e.label("r_l_auf_datum")->text(), QStringLiteral("03.02.2025"));
        QCOMPARE(e.label("L_wer")->text(), QStringLiteral("Alt"));
        QVERIFY(!e.button("db_abbr")->isVisible());
        QVERIFY(e.button("db_ok")->isEnabled());
        // Escape does not leave an existing document.
        QTest::keyClick(e.form.get(), Qt::Key_Escape);
        QVERIFY(e.form->isVisible());
        e.press("db_ok");
        const QVariantMap saved = header(QStringLiteral("rechnung"), 3);
        // Saving keeps the stored discount and order date, but r_name becomes the user who saved,
        // replacing the row's earlier name.
        QCOMPARE(saved["r_rabatt_m"].toString(), QStringLiteral("5"));
        QCOMPARE(saved["r_name"].toString(), QStringLiteral("Mitarbeiter1"));
        QCOMPARE(saved["r2_datum"].toString(), QStringLiteral("03.02.2025"));
    }

    // The external number is unique within its kind, compared case-blind; an unchanged number is not
    // checked against its own document.
    void externalNumberRules() {
        Editor e;
        insertHeader(QStringLiteral("rechnung"), 1, e.customer, {{"rechnungs_nr", "R-1"}});
        insertLine(QStringLiteral("rechnung"), 1, e.customer, QStringLiteral("M"), today());
        insertHeader(QStringLiteral("rechnung"), 2, e.customer, {{"rechnungs_nr", "R-2"}});
        insertLine(QStringLiteral("rechnung"), 2, e.customer, QStringLiteral("M"), today());

        // Each case opens a kind, types an external number and presses OK. A non-null message is
        // the single refusal expected, after which the window stays open and the header is
        // unchanged.
        struct Case {
            const char* kind;
            int mode;
            qint64 number;
            const char* typed;
            const char* message; // nullptr: saved
        };
        // The cases run in order against one database, so earlier saves count. New invoice r-1
        // clashes with R-1 case-blind. Invoice 2 typing R-1 clashes with invoice 1. Invoice 1
        // keeping R-1 is not checked against itself. Invoice 2 stores its own number in other
        // letters as r-2. The quote R-1 saved in case five makes case six's r-1 a duplicate, and
        // the two order cases work the same way.
        const Case cases[] = {
            {"rechnung", 0, 0, "r-1",
             "Diese externe Rechnungs-Nummer ist schon vorhanden, bitte ändern oder löschen"},
            {"rechnung", 1, 2, "R-1",
             "Diese externe Rechnungs-Nummer ist schon vorhanden, bitte ändern oder löschen"},
            {"rechnung", 1, 1, "R-1", nullptr}, // unchanged
            {"rechnung", 1, 2, "r-2", nullptr}, // its own number in other letters
            {"angebot", 0, 0, "R-1", nullptr},  // the same number once in each kind
            {"angebot", 0, 0, "r-1",
             "Diese externe Angebots-Nummer ist schon vorhanden, bitte ändern oder löschen"},
            {"auftrag", 0, 0, "R-1", nullptr},
            {"auftrag", 0, 0, "R-1",
             "Diese externe Auftrags-Nummer ist schon vorhanden, bitte ändern oder löschen"},
        };
        for (const Case& c : cases) {
            const QString kind = QString::fromLatin1(c.kind);
            e.seams.messages.shown.clear();
            e.open(kind, c.mode, c.number);
            // A new document needs a line before OK can save it.
            if (c.mode == 0)
                e.addFirstLine();
            const qint64 number = e.form->documentNumber();
            // For a refused new document this is an empty map, since no header exists yet, and it
            // must stay empty.
            const QVariantMap before = header(kind, number);
            QLineEdit* external = e.edit("r_t_extrnr");
            external->setFocus();
            external->selectAll();
            QTest::keyClicks(external, QString::fromLatin1(c.typed));
            e.press("db_ok");
            if (c.message) {
                QCOMPARE(e.seams.messages.shown, QStringList{QString::fromUtf8(c.message)});
                QVERIFY(e.form->isVisible());
                QCOMPARE(header(kind, number), before);
            } else {
                QCOMPARE(e.seams.messages.shown, QStringList{});
                QCOMPARE(header(kind, number)["rechnungs_nr"].toString(), QString::fromLatin1(c.typed));
            }
        }
    }

    void externalNumberList() {
        Editor e;
        // Invoices 1 to 4 with external numbers b-7, empty, A-1 and C; the quote's Q must not
        // appear in the invoice list.
        for (auto [number, external] : {std::pair{1, "b-7"}, {2, ""}, {3, "A-1"}, {4, "C"}})
            insertHeader(QStringLiteral("rechnung"), number, e.customer, {{"rechnungs_nr", external}});
        insertHeader(QStringLiteral("angebot"), 1, e.customer, {{"rechnungs_nr", "Q"}});
        e.open(QStringLiteral("rechnung"), 0);
        auto* list = child<QListWidget>(e.form.get(), "r_l_extern");
        QVERIFY(!list->isVisible());
        e.press("r_c_extern");
        QVERIFY(list->isVisible());
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // Sorted without regard to case (A-1, b-7, C) and with the empty number left out.
        // Case-sensitive order would put C before b-7.
        QCOMPARE(shown, (QStringList{"A-1", "b-7", "C"}));
        const QRect row = list->visualItemRect(list->item(1));
        // A double click on the second row takes b-7 into the field and hides the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QCOMPARE(e.edit("r_t_extrnr")->text(), QStringLiteral("b-7"));
        QVERIFY(!list->isVisible());
        // Pressed twice, the button opens and then closes the list, and the closed list is
        // emptied.
        e.press("r_c_extern");
        e.press("r_c_extern");
        QVERIFY(!list->isVisible());
        QCOMPARE(list->count(), 0);
    }

    // The document date from the calendar becomes every line's date at once; the history dates only show.
    void calendarLabels() {
        Editor e;
        // Order 5 dated 02.01.2024, with three lines carrying the same date.
        insertHeader(QStringLiteral("auftrag"), 5, e.customer, {{"r_datum", "02.01.2024"}});
        for (int i = 0; i < 3; ++i)
            insertLine(QStringLiteral("auftrag"), 5, e.customer, QStringLiteral("M"),
                       QStringLiteral("02.01.2024"));
        e.open(QStringLiteral("auftrag"), 1, 5);
        e.seams.opener.handlers.push(pickDate(QStringLiteral("29.12.2006")));
        // Clicking the document date label opens the calendar. The picked date is written to every
        // line at once, before any OK, so the distinct line dates collapse to one.
        QTest::mouseClick(e.label("r_l_rdatum"), Qt::LeftButton);
        QCOMPARE(e.seams.opener.opened, QStringList{"Kalender_Form"});
        QCOMPARE(e.label("r_l_rdatum")->text(), QStringLiteral("29.12.2006"));
        QCOMPARE(texts(QStringLiteral("SELECT DISTINCT z1_datum FROM aufzwi1 WHERE z1r_nr = 5")),
                 QStringList{"29.12.2006"});

        e.seams.opener.handlers.push(pickDate(QStringLiteral("15.11.2006")));
        // The quote date label only changes what it shows; the line dates stay at 29.12.2006.
        QTest::mouseClick(e.label("r_l_ang_datum"), Qt::LeftButton);
        QCOMPARE(e.label("r_l_ang_datum")->text(), QStringLiteral("15.11.2006"));
        QCOMPARE(texts(QStringLiteral("SELECT DISTINCT z1_datum FROM aufzwi1 WHERE z1r_nr = 5")),
                 QStringList{"29.12.2006"});
        // "kein Datum" empties a history date.
        e.seams.opener.handlers.push([](QDialog& calendar) {
            click(&calendar, "k_c_keindatum");
            return calendar.result();
        });
        QTest::mouseClick(e.label("r_l_ang_datum"), Qt::LeftButton);
        QCOMPARE(e.label("r_l_ang_datum")->text(), QString());
        e.seams.opener.handlers.push(pickDate(QStringLiteral("16.11.2006")));
        QTest::mouseClick(e.label("r_l_ang_datum"), Qt::LeftButton);
        e.press("db_ok");
        const QVariantMap saved = header(QStringLiteral("auftrag"), 5);
        QCOMPARE(saved["r_datum"].toString(), QStringLiteral("29.12.2006"));
        // r1_datum holds the last quote date picked, 16.11.2006, not the cleared value before it.
        QCOMPARE(saved["r1_datum"].toString(), QStringLiteral("16.11.2006"));
        QCOMPARE(saved["r2_datum"].toString(), QString()); // orders keep no order date
    }

    // Saving stores the sums of every line; a new document date moves the lines to the rate of their date.
    void documentDateDecidesTheVatRate() {
        Editor e;
        // VAT class 1 becomes 19 percent from 01.01.2007, with 16 percent before that date.
        exec(QStringLiteral("UPDATE aw_mwst SET mw_satz = 19, mw_satz_alt = 16, mw_satz_ab = '01.01.2007' "
                            "WHERE mw_nr = 1"));
        // Invoice 9 dated 02.01.2007, with a material line of 2 × 50 = 100 and an L line of 1 ×
        // 100 = 100.
        insertHeader(QStringLiteral("rechnung"), 9, e.customer, {{"r_datum", "02.01.2007"}});
        insertLine(QStringLiteral("rechnung"), 9, e.customer, QStringLiteral("M"),
                   QStringLiteral("02.01.2007"), 2, 50);
        insertLine(QStringLiteral("rechnung"), 9, e.customer, QStringLiteral("L"),
                   QStringLiteral("02.01.2007"), 1, 100);
        // Moves the L line to sort 30, after the material line's 20.
        exec(QStringLiteral("UPDATE rechzwi1 SET ml = 'L', sort = 30 WHERE bezeich = 'Zeile' AND ep = 100"));
        e.open(QStringLiteral("rechnung"), 1, 9);
        e.press("db_ok");
        QVariantMap saved = header(QStringLiteral("rechnung"), 9);
        // Saved sums: mat 100 and lohn 100, netto 200, VAT 19 percent of 200 = 38, gesamt 238.
        QCOMPARE(saved["mat"].toDouble(), 100.0);
        QCOMPARE(saved["lohn"].toDouble(), 100.0);
        QCOMPARE(saved["netto"].toDouble(), 200.0);
        QCOMPARE(saved["mwst"].toDouble(), 38.0);
        QCOMPARE(saved["gesamt"].toDouble(), 238.0);

        e.open(QStringLiteral("rechnung"), 1, 9);
        // Moving the date to 29.12.2006, before the change date, brings back the old rate: 200 ×
        // 16 percent = 32 and gesamt 232.
        e.seams.opener.handlers.push(pickDate(QStringLiteral("29.12.2006")));
        QTest::mouseClick(e.label("r_l_rdatum"), Qt::LeftButton);
        e.press("db_ok");
        saved = header(QStringLiteral("rechnung"), 9);
        QCOMPARE(saved["r_datum"].toString(), QStringLiteral("29.12.2006"));
        QCOMPARE(saved["mwst"].toDouble(), 32.0);
        QCOMPARE(saved["gesamt"].toDouble(), 232.0);
    }

    // A line whose VAT class is gone from the table is named when the document opens; the document is not
    // saved or printed without that line's VAT until the line has a class again, which the user must choose.
    void lineWhoseVatClassIsGone() {
        Editor e;
        WindowRegistry::add(QStringLiteral("Druck_Form"), [](QWidget* parent) {
            auto dialog = std::make_unique<QDialog>(parent);
            dialog->setObjectName(QStringLiteral("Druck_Form"));
            return dialog;
        });
        // Invoice 6 has a class-1 line of 2 × 10 and a class-7 line of 1 × 40; class 7 is the one
        // the opening notice must name.
        insertHeader(QStringLiteral("rechnung"), 6, e.customer, {{"gesamt", 23.8}});
        insertLine(QStringLiteral("rechnung"), 6, e.customer, QStringLiteral("M"), today(), 2, 10, 1,
                   QStringLiteral("Zement"));
        insertLine(QStringLiteral("rechnung"), 6, e.customer, QStringLiteral("M"), today(), 1, 40, 7,
                   QStringLiteral("Fliesen\nweiß"));
        e.open(QStringLiteral("rechnung"), 1, 6);
        QCOMPARE(e.seams.messages.shown.size(), 1);
        const QString notice = e.seams.messages.shown.first();
        // The notice names only the affected line: position 10, the first line of its text and its
        // class. The second text line and the class-1 line do not appear.
        QVERIFY2(notice.contains(QStringLiteral("Position 10 „Fliesen“ (MwSt-Klasse 7)")),
                 qPrintable(notice));
        QVERIFY2(!notice.contains(QStringLiteral("Zement")), qPrintable(notice));
        QVERIFY2(notice.contains(QStringLiteral("weder gespeichert noch gedruckt")), qPrintable(notice));

        const QVariantMap before = header(QStringLiteral("rechnung"), 6);
        // OK is refused with a second message, the window stays open and the header is unchanged.
        e.press("db_ok");
        QCOMPARE(e.seams.messages.shown.size(), 2);
        QVERIFY(e.seams.messages.shown.last().startsWith(
            QStringLiteral("Der Beleg kann nicht gespeichert werden: Die MwSt-Klasse dieser Positionen")));
        QVERIFY(e.form->isVisible());
        QCOMPARE(header(QStringLiteral("rechnung"), 6), before);
        // Printing is refused too, before any print window opens.
        e.press("r_c_drucken");
        QCOMPARE(e.seams.messages.shown.size(), 3);
        QVERIFY(
            e.seams.messages.shown.last().startsWith(QStringLiteral("Der Beleg kann nicht gedruckt werden")));
        QCOMPARE(e.seams.opener.opened, QStringList());

        // Changed, the line shows no class rather than another one, and is not written without one.
        auto* grid = child<QTableView>(e.form.get(), "DBGrid1");
        // Selects the second grid row, the class-7 line, and opens it for editing.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, 0)).center());
        e.press("r_c_rbearbeiten");
        auto* vat = child<QComboBox>(e.form.get(), "m_k_mwst");
        // The combo shows no selection rather than silently offering another class.
        QCOMPARE(vat->currentIndex(), -1);
        // Confirming the line without a class is refused, and the stored line keeps class 7.
        e.press("r_c_zeile_ok");
        QCOMPARE(e.seams.messages.shown.last(), QStringLiteral("Bitte eine MwSt-Klasse auswählen."));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM rechzwi1 WHERE mwst = 7")), 1);
        // Giving the combo tab focus and pressing Down picks its first entry, index 0.
        vat->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(vat->currentIndex(), 0);
        const qsizetype shown = e.seams.messages.shown.size();
        e.press("r_c_zeile_ok");
        // This time no message is added and no line with class 7 is left.
        QCOMPARE(e.seams.messages.shown.size(), shown);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM rechzwi1 WHERE mwst = 7")), 0);
        e.press("db_ok");
        QCOMPARE(e.form->result(), int(QDialog::Accepted));
        // Net is 2 × 10 + 1 × 40 = 60; 71.4 is the total the test expects once both lines have a
        // class that exists.
        QCOMPARE(header(QStringLiteral("rechnung"), 6)["gesamt"].toDouble(), 71.4);
        WindowRegistry::add(QStringLiteral("Druck_Form"), {});
    }

    // A save that fails half way leaves the stored document as it was, and the window open.
    void failingSaveChangesNothing() {
        Editor e;
        insertHeader(QStringLiteral("rechnung"), 4, e.customer, {{"r_betreff", "vorher"}});
        insertLine(QStringLiteral("rechnung"), 4, e.customer, QStringLiteral("M"), today());
        e.open(QStringLiteral("rechnung"), 1, 4);
        // A temporary trigger aborts every UPDATE on rechnung, so the save fails when it writes
        // the header.
        exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON rechnung BEGIN "
                            "SELECT RAISE(ABORT, 'abgelehnt'); END"));
        auto* subject = child<QPlainTextEdit>(e.form.get(), "r_t_betreff");
        subject->setFocus();
        typeText(subject, QStringLiteral(" nachher"));
        const QVariantMap before = header(QStringLiteral("rechnung"), 4);
        // One error message, the editor still open and a header equal to the snapshot are the
        // expected outcome.
        e.press("db_ok");
        QCOMPARE(e.seams.messages.shown.size(), 1);
        QVERIFY(e.form->isVisible());
        QCOMPARE(header(QStringLiteral("rechnung"), 4), before);
        exec(QStringLiteral("DROP TRIGGER refuse"));
    }

    void allOptionsOpensTheSettings() {
        Editor e;
        // As with the print window, a plain dialog is registered under the settings window's name
        // and removed again at the end.
        WindowRegistry::add(QStringLiteral("Optionen_Form"), [](QWidget* parent) {
            auto dialog = std::make_unique<QDialog>(parent);
            dialog->setObjectName(QStringLiteral("Optionen_Form"));
            return dialog;
        });
        e.open(QStringLiteral("angebot"), 0);
        e.addFirstLine();
        e.press("r_c_optionen");
        QCOMPARE(e.seams.opener.opened, QStringList{"Optionen_Form"});
        WindowRegistry::add(QStringLiteral("Optionen_Form"), {});
    }

    // Quote to order to invoice through the address editor's buttons, with the history dates.
    void conversionsFromTheAddressEditor() {
        Editor e;
        AddressWindows::registerAll();
        // A quote dated 10.03.2025 with discounts 3 and 2, and three lines M, L and VT of 2.5 ×
        // 12.34 each.
        insertHeader(
            QStringLiteral("angebot"), 1, e.customer,
            {{"r_datum", "10.03.2025"}, {"r_rabatt_m", "3"}, {"r_rabatt_l", "2"}, {"r_betreff", "Angebot"}});
        for (const char* ml : {"M", "L", "VT"})
            insertLine(QStringLiteral("angebot"), 1, e.customer, QString::fromLatin1(ml),
                       QStringLiteral("10.03.2025"), 2.5, 12.34);
        // Material lines get ap_jn ja and a line discount of 3, so copying of those columns is
        // checked too.
        exec(QStringLiteral("UPDATE angzwi1 SET ap_jn = 'ja', z1_rabatt = 3 WHERE ml = 'M'"));
        // Each quote line as one string ending in its 10-character date, in insertion order.
        const QStringList quoteLines = texts(QStringLiteral(
            "SELECT ml || menge || ep || gp || ap_jn || z1_rabatt || z1_datum FROM angzwi1 ORDER BY rowid"));

        Modul::g_bearbeitungsart = 1;
        Modul::g_adressnummer = QString::number(e.customer);
        Modul::g_adresse_neu = QStringLiteral("nein");
        Modul::g_aufruf = QStringLiteral("adressen");
        // The globals set above are read by the address editor for an existing address; tab 0
        // shows its quotes.
        Adressen_Form address;
        address.show();
        QApplication::setActiveWindow(&address);
        child<QTabBar>(&address, "TabStrip1")->setCurrentIndex(0);

        QVariantMap shownInEditor;
        // Reads what the editor shows, then accepts it with OK; shared by all three conversions.
        const auto acceptEditor = [&](QDialog& dialog) {
            auto& editor = static_cast<Rechnung_Form&>(dialog);
            shownInEditor = {{"nummer", child<QLabel>(&editor, "r_l_rnummer")->text()},
                             {"angebot", child<QLabel>(&editor, "r_l_ang_datum")->text()},
                             {"auftrag", child<QLabel>(&editor, "r_l_auf_datum")->text()},
                             {"datum", child<QLabel>(&editor, "r_l_rdatum")->text()},
                             {"betreff", child<QPlainTextEdit>(&editor, "r_t_betreff")->toPlainText()}};
            click(&editor, "db_ok");
            return editor.result();
        };
        e.seams.opener.handlers.push(acceptEditor);
        click(&address, "db_neu_erg_3"); // quote becomes order
        QCOMPARE(e.seams.opener.opened, QStringList{"Rechnung_Form"});
        // The order gets number 1, keeps the quote's date as its quote date and takes today as its
        // own date; the subject is not carried over.
        QCOMPARE(shownInEditor["nummer"].toString(), QStringLiteral("1"));
        QCOMPARE(shownInEditor["angebot"].toString(), QStringLiteral("10.03.2025"));
        QCOMPARE(shownInEditor["auftrag"].toString(), QString());
        QCOMPARE(shownInEditor["datum"].toString(), today());
        QCOMPARE(shownInEditor["betreff"].toString(), QString());
        // All three lines are copied and redated to today.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM aufzwi1 WHERE z1r_nr = 1 AND z1_datum = ?"),
                       {today()}),
                 3);
        // line.left(size - 10) strips the 10-character date, such as 10.03.2025, from each quote
        // string. The remaining columns must match the copied lines exactly.
        QCOMPARE(texts(QStringLiteral(
                     "SELECT ml || menge || ep || gp || ap_jn || z1_rabatt FROM aufzwi1 ORDER BY rowid")),
                 [&] {
                     QStringList copied;
                     for (const QString& line : quoteLines)
                         copied << line.left(line.size() - 10);
                     return copied;
                 }());
        // The quote stays as it was.
        QCOMPARE(texts(QStringLiteral("SELECT ml || menge || ep || gp || ap_jn || z1_rabatt || z1_datum FROM "
                                      "angzwi1 ORDER BY rowid")),
                 quoteLines);
        // The order header keeps the quote's date as r1_datum and both discounts, and has no order
        // date yet.
        QVariantMap order = header(QStringLiteral("auftrag"), 1);
        QCOMPARE(order["r1_datum"].toString(), QStringLiteral("10.03.2025"));
        QCOMPARE(order["r2_datum"].toString(), QString());
        QCOMPARE(order["r_rabatt_m"].toString(), QStringLiteral("3"));
        QCOMPARE(order["r_rabatt_l"].toString(), QStringLiteral("2"));
        // The address editor now shows the orders.
        QCOMPARE(child<QTabBar>(&address, "TabStrip1")->currentIndex(), 1);
        QCOMPARE(child<QTableView>(&address, "DBGrid1")->model()->rowCount(), 1);

        // Order to invoice: the order's line date and its quote date.
        exec(QStringLiteral("UPDATE aufzwi1 SET z1_datum = '20.03.2025'"));
        e.seams.opener.handlers.push(acceptEditor);
        click(&address, "db_neu_erg_3");
        QCOMPARE(shownInEditor["auftrag"].toString(), QStringLiteral("20.03.2025"));
        QCOMPARE(shownInEditor["angebot"].toString(), QStringLiteral("10.03.2025"));
        QVariantMap invoice = header(QStringLiteral("rechnung"), 1);
        QCOMPARE(invoice["r1_datum"].toString(), QStringLiteral("10.03.2025"));
        QCOMPARE(invoice["r2_datum"].toString(), QStringLiteral("20.03.2025"));
        // After this conversion the address editor switches to tab 2.
        QCOMPARE(child<QTabBar>(&address, "TabStrip1")->currentIndex(), 2);

        // Quote straight to invoice: no order date.
        child<QTabBar>(&address, "TabStrip1")->setCurrentIndex(0);
        e.seams.opener.handlers.push(acceptEditor);
        click(&address, "db_neu_erg_4");
        QCOMPARE(shownInEditor["nummer"].toString(), QStringLiteral("2"));
        QCOMPARE(shownInEditor["angebot"].toString(), QStringLiteral("10.03.2025"));
        QCOMPARE(shownInEditor["auftrag"].toString(), QString());
        QCOMPARE(header(QStringLiteral("rechnung"), 2)["r2_datum"].toString(), QString());
    }

    // A quote that lost its lines cannot be converted; nothing is written.
    void convertingADocumentWithoutLines() {
        Editor e;
        AddressWindows::registerAll();
        // Quote 2 has a header but no lines.
        insertHeader(QStringLiteral("angebot"), 2, e.customer);
        Modul::g_bearbeitungsart = 1;
        Modul::g_adressnummer = QString::number(e.customer);
        Modul::g_adresse_neu = QStringLiteral("nein");
        Modul::g_aufruf = QStringLiteral("adressen");
        Adressen_Form address;
        address.show();
        QApplication::setActiveWindow(&address);
        child<QTabBar>(&address, "TabStrip1")->setCurrentIndex(0);
        // The direct conversion is refused with the same message as opening a document without
        // lines. No editor opens and not even a reserved invoice line is written.
        click(&address, "db_neu_erg_4");
        QCOMPARE(e.seams.messages.shown, QStringList{"Keine Rechnungszeilen mehr zur Rechnung vorhanden"});
        QCOMPARE(e.seams.opener.opened, QStringList{});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM rechzwi1")), 0);
    }

    // The address editor's buttons open the editor on the selected document and delete with the kind's
    // question.
    void addressEditorOpensAndDeletes() {
        Editor e;
        AddressWindows::registerAll();
        insertHeader(QStringLiteral("auftrag"), 8, e.customer, {{"r_betreff", "Dach"}});
        insertLine(QStringLiteral("auftrag"), 8, e.customer, QStringLiteral("L"), today());
        Modul::g_bearbeitungsart = 1;
        Modul::g_adressnummer = QString::number(e.customer);
        Modul::g_adresse_neu = QStringLiteral("nein");
        Modul::g_aufruf = QStringLiteral("adressen");
        Adressen_Form address;
        address.show();
        QApplication::setActiveWindow(&address);
        // Tab 1 of the address editor lists orders, here only order 8.
        child<QTabBar>(&address, "TabStrip1")->setCurrentIndex(1);
        QString subject;
        e.seams.opener.handlers.push([&](QDialog& editor) {
            subject = child<QPlainTextEdit>(&editor, "r_t_betreff")->toPlainText();
            click(&editor, "db_ok");
            return editor.result();
        });
        auto* grid = child<QTableView>(&address, "DBGrid1");
        const QRect row = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        // The double click opens the editor on the selected order; the handler reads its subject
        // and accepts.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QCOMPARE(subject, QStringLiteral("Dach"));

        // A new document cancelled leaves nothing.
        e.seams.opener.handlers.push([&](QDialog& editor) {
            click(&editor, "db_abbr");
            return editor.result();
        });
        // db_neu_erg_0 starts a new order and the handler cancels it. The counts show its reserved
        // line was removed and no header was added.
        click(&address, "db_neu_erg_0");
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM aufzwi1")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM auftrag")), 1);

        // The queued true confirms the delete question, so the order's header and lines go and the
        // grid empties.
        e.seams.messages.answers.push(true);
        click(&address, "db_neu_erg_2");
        QCOMPARE(e.seams.messages.asked, QStringList{"Soll dieser Auftrag wirklich gelöscht werden ?"});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM auftrag")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM aufzwi1")), 0);
        QCOMPARE(grid->model()->rowCount(), 0);
    }
};

QTEST_MAIN(TestRechnungForm)
#include "tst_rechnung_form.moc"
