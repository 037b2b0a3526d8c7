// The memo window on the records of the main window's lists and of the document editor: opening, OK,
// cancelling, deleting the whole text and the date stamp.
#include "Database.h"
#include "DateText.h"
#include "DocumentWindows.h"
#include "Haupt_Form.h"
#include "Modul.h"
#include "Rechnung_Form.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

namespace {

using SessionData::exec;
using SessionData::texts;

// Drives the memo window through the commands that open it and checks what reaches the database.
// Before each command a test pushes a handler built by memo() onto the scripted opener. When the
// window opens, that handler records the shown text and caret position into a Seen, lets the
// test's action click and type, and returns the dialog's result. Modul's globals are reset before
// every test, and each test signs in to its own temporary program directory, so stored rows and
// globals start empty.
void click(QWidget* window, const char* name) {
    child<QAbstractButton>(window, name)->click();
}

// The current date in the text form DateText writes; the tests compare it with stored document
// dates and look for it inside memo date stamps.
QString today() {
    return DateText::formatDate(QDate::currentDate());
}

// What the memo window showed when it opened, and where the caret stood.
struct Seen {
    QString text;
    // True when the cursor stood after the last character on opening, so anything typed is
    // appended to the existing note rather than inserted before it.
    bool caretAtEnd = false;
};

// Looks at the opened memo window, lets `act` work on it and returns its result.
ScriptedOpener::Handler memo(Seen& seen, std::function<void(QDialog&, QPlainTextEdit*)> act) {
    // seen is captured by reference and must outlive the handler. That holds because each handler
    // runs inside the command the same test triggers next. Text and caret are read before act
    // runs, so they describe the window as opened, not as edited.
    return [&seen, act](QDialog& window) {
        auto* text = child<QPlainTextEdit>(&window, "me_t_notiz");
        seen.text = text->toPlainText();
        seen.caretAtEnd = text->textCursor().atEnd();
        act(window, text);
        // Returns whatever result the buttons clicked by act left on the dialog, so the opener
        // sees the outcome of OK or cancel.
        return window.result();
    };
}

// Signs in, registers the document windows, stores one address with a memo marked Ja and invoice 4
// with an empty memo, then shows and starts the main window. Members are destroyed in reverse
// order, so the window goes before the seams and the directory it uses.
struct MainWindow {
    TempProgramDir dir;
    SeamGuard seams;
    std::unique_ptr<Haupt_Form> form;

    MainWindow() {
        dir.signIn();
        DocumentWindows::registerAll();
        exec(QStringLiteral(
            "INSERT INTO adressen (ad_name1, ad_memo, ad_memo_jn, ad_firma_privat, ad_password) "
            "VALUES ('Müller', 'Ruft gern an', 'Ja', 'F', 'firma')"));
        exec(QStringLiteral(
                 "INSERT INTO rechnung (r_nr, rk_nr, r_datum, r_memo, r_memo_jn) VALUES (4, 1, ?, '', '')"),
             {today()});
        form = std::make_unique<Haupt_Form>();
        form->show();
        QApplication::setActiveWindow(form.get());
        form->startUp(QSize(1920, 1080));
    }
    void memoCommand() {
        auto* grid = child<QTableView>(form.get(), "DBGrid1");
        // Selects the grid's first row before the menu is asked for, because the memo command acts
        // on the current row; each test's list holds one row.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // Emitting the signal directly builds the context menu without a real right click; the
        // menu is then found by its object name.
        Q_EMIT grid->customContextMenuRequested(QPoint(5, 5));
        auto* action = child<QAction>(form->findChild<QMenu*>(QStringLiteral("db_mnu")), "mnu_memo");
        // On failure QVERIFY returns only from memoCommand. The failure is still recorded, but the
        // calling test keeps running.
        QVERIFY(action->isEnabled());
        action->trigger();
        // Hidden afterwards so that a later call starts with the menu closed.
        form->findChild<QMenu*>(QStringLiteral("db_mnu"))->hide();
    }
};

} // namespace

class TestMemoForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Modul holds process-wide globals such as g_verknuepfung and g_aufruf; resetting them keeps
    // one test's values from leaking into the next.
    void init() { Modul::reset(); }

    void addressMemoFromTheMainWindow() {
        MainWindow w;
        Seen seen;
        w.seams.opener.handlers.push(memo(seen, [](QDialog& window, QPlainTextEdit* text) {
            // me_c_datum adds a date stamp after the old text. The stored value is checked only in
            // pieces: the old text and a space at the start, today's date somewhere, and the typed
            // word after the stamp's closing colon. The stamp's time of day cannot be predicted,
            // so it is not compared.
            click(&window, "me_c_datum");
            typeText(text, QStringLiteral("Rückruf"));
            click(&window, "db_ok");
        }));
        w.memoCommand();
        // Exactly one window was opened, named as it is registered.
        QCOMPARE(w.seams.opener.opened, QStringList{"Memo_Form"});
        QCOMPARE(seen.text, QStringLiteral("Ruft gern an"));
        QVERIFY(seen.caretAtEnd);
        const QString stored = texts(QStringLiteral("SELECT ad_memo FROM adressen")).value(0);
        QVERIFY2(stored.startsWith(QStringLiteral("Ruft gern an ")), qPrintable(stored));
        QVERIFY(stored.contains(QStringLiteral(" Uhr - erfaßt durch Mitarbeiter1 : Rückruf")));
        QVERIFY(stored.contains(today()));
        QCOMPARE(texts(QStringLiteral("SELECT ad_memo_jn FROM adressen")), QStringList{"Ja"});
        // After a memo from the main window, g_verknuepfung is expected to be empty; only the
        // editor-driven test below sets it.
        QCOMPARE(Modul::g_verknuepfung, QString());

        // Deleting the whole text asks first; "Nein" keeps it, Cancel writes nothing.
        w.seams.messages.answers.push(false);
        // The queued false answers the delete question, so the text survives. The typed xyz is
        // then dropped by Cancel, and the stored row still equals the value saved by the first
        // step.
        w.seams.opener.handlers.push(memo(seen, [](QDialog& window, QPlainTextEdit* text) {
            click(&window, "me_c_loeschen");
            QVERIFY(!text->toPlainText().isEmpty());
            typeText(text, QStringLiteral("xyz"));
            click(&window, "db_abbr");
        }));
        w.memoCommand();
        QCOMPARE(w.seams.messages.asked, QStringList{"Soll der ganze Notiztext wirklich gelöscht werden ?"});
        QCOMPARE(texts(QStringLiteral("SELECT ad_memo FROM adressen")), QStringList{stored});
        QCOMPARE(Modul::g_verknuepfung, QString());

        // An emptied memo clears its mark.
        w.seams.messages.answers.push(true);
        // A true answer empties the text, and OK stores both the memo and its Ja/Nein column as
        // empty, so the concatenated row is just the separator.
        w.seams.opener.handlers.push(memo(seen, [](QDialog& window, QPlainTextEdit*) {
            click(&window, "me_c_loeschen");
            click(&window, "db_ok");
        }));
        w.memoCommand();
        QCOMPARE(texts(QStringLiteral("SELECT ad_memo || '|' || ad_memo_jn FROM adressen")),
                 QStringList{"|"});
    }

    void documentMemoFromTheMainWindow() {
        MainWindow w;
        w.form->selectTab(3);
        // After these two selections the grid's first row is invoice 4, whose memo was stored as
        // an empty string, so the window opens blank.
        QTest::mouseClick(child<QRadioButton>(w.form.get(), "h_o_rechart_2"), Qt::LeftButton);
        Seen seen;
        w.seams.opener.handlers.push(memo(seen, [](QDialog& window, QPlainTextEdit* text) {
            typeText(text, QStringLiteral("Skonto gewährt"));
            click(&window, "db_ok");
        }));
        w.memoCommand();
        QCOMPARE(seen.text, QString());
        // Saving a non-empty note also sets r_memo_jn to Ja.
        QCOMPARE(texts(QStringLiteral("SELECT r_memo || '|' || r_memo_jn FROM rechnung WHERE r_nr = 4")),
                 QStringList{"Skonto gewährt|Ja"});
        // Only the memo: documents are changed from their customer.
        QVERIFY(!child<QAction>(w.form->findChild<QMenu*>(QStringLiteral("db_mnu")), "mnu_neu")->isEnabled());
    }

    // The document editor saves first, then the memo window writes the header's note at once.
    void documentMemoFromTheEditor() {
        // The editor is built by hand rather than through MainWindow: a new quote in mode 0 for
        // address 1, with no main window behind it.
        TempProgramDir dir;
        dir.signIn();
        SeamGuard seams;
        DocumentWindows::registerAll();
        exec(QStringLiteral(
            "INSERT INTO adressen (ad_name1, ad_firma_privat, ad_password) VALUES ('Abel', 'F', 'firma')"));
        Modul::g_belegart = QStringLiteral("angebot");
        Modul::g_belegmodus = QStringLiteral("0");
        Modul::g_adressnummer = QStringLiteral("1");
        Rechnung_Form editor;
        editor.show();
        QApplication::setActiveWindow(&editor);
        // Turns the row in the quote's line table into a regular line with the signed-in user as
        // r_name. The document then has a line to store when the memo step saves it first.
        exec(QStringLiteral("UPDATE angzwi1 SET ml = 'M', mwst = 1, sort = 20, r_name = 'Mitarbeiter1'"));
        // Editing state is what the lines pane sets after a line is saved; it enables the editor's
        // save paths.
        editor.setState(Rechnung_Form::State::Editing);
        QString kindWhileOpen;
        Seen seen;
        seams.opener.handlers.push(memo(seen, [&](QDialog& window, QPlainTextEdit* text) {
            // Read while the window is open. During the memo g_aufruf names the header table's
            // kind, and afterwards it is back to material.
            kindWhileOpen = Modul::g_aufruf;
            typeText(text, QStringLiteral("Liefertermin offen"));
            click(&window, "db_ok");
        }));
        click(&editor, "db_c_memo_rechnung");
        QCOMPARE(seams.opener.opened, QStringList{"Memo_Form"});
        QCOMPARE(kindWhileOpen, QStringLiteral("rechnung"));
        QCOMPARE(texts(QStringLiteral("SELECT r_memo || '|' || r_memo_jn FROM angebot WHERE r_nr = 1")),
                 QStringList{"Liefertermin offen|Ja"});
        QCOMPARE(Modul::g_aufruf, QStringLiteral("material"));
        // The memo step saved the document first, so the editor now treats it as an existing one:
        // the mode moved from 0 to 1.
        QCOMPARE(Modul::g_belegmodus, QStringLiteral("1"));
        QCOMPARE(Modul::g_nachspeichern, QStringLiteral("nein"));
        // "&OK" changes the header the memo step wrote and keeps its note.
        click(&editor, "db_ok");
        // count(*) followed by r_memo gives 1 and then the note. One query thus checks that OK
        // changed the single header instead of adding a second one, and that it kept the note.
        QCOMPARE(texts(QStringLiteral("SELECT count(*) || r_memo FROM angebot")),
                 QStringList{"1Liefertermin offen"});
    }

    // Opened by an editor that writes its record itself, the window neither reads nor writes.
    void editorsSetAndReadTheText() {
        TempProgramDir dir;
        dir.signIn();
        SeamGuard seams;
        DocumentWindows::registerAll();
        Modul::g_aufruf = QStringLiteral("aufgaben");
        Modul::g_verknuepfung = QStringLiteral("a_c_memo");
        // Created straight from the registry rather than through the opener, so no handler runs
        // and the test drives the window itself.
        std::unique_ptr<QDialog> window = WindowRegistry::create(QStringLiteral("Memo_Form"), nullptr);
        // The caller hands the text in through the text property and reads the result back from
        // the same property after OK; no table is involved.
        window->setProperty("text", QStringLiteral("Entwurf"));
        window->show();
        auto* text = child<QPlainTextEdit>(window.get(), "me_t_notiz");
        QVERIFY(text->textCursor().atEnd());
        typeText(text, QStringLiteral(" fertig"));
        click(window.get(), "db_ok");
        QCOMPARE(window->property("text").toString(), QStringLiteral("Entwurf fertig"));
        // An empty list confirms that OK raised no message box on this path.
        QCOMPARE(seams.messages.shown, QStringList{});
    }
};

QTEST_MAIN(TestMemoForm)
#include "tst_memo_form.moc"
