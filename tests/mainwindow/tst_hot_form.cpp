// The quick-access notes driven through the main window's buttons and the note window's controls.
#include "Database.h"
#include "Haupt_Form.h"
#include "MainWindowWindows.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace {

using SessionData::exec;
using SessionData::texts;

// Reads the caption stored for note `number` straight from the hot table; value(0) gives an empty
// string when no row matches.
QString storedCaption(int number) {
    return texts(QStringLiteral("SELECT hot_button FROM hot WHERE hot_nummer = ?"), {number}).value(0);
}

// Shows the window, makes it active and fails the test if it never becomes active, because the
// typing helpers need keyboard focus inside it.
void activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Clicks into a text box, removes what it holds and types the text.
template <typename Box> void typeOver(Box* box, const QString& text) {
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    // Waits until the click has actually moved focus into the box, so the key clicks that follow
    // land in it and not in another widget.
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}

// Each test builds its own fixture, so every test starts from a fresh temporary program directory,
// fresh seams and a main window that has loaded the stored notes.
struct Fixture {
    TempProgramDir dir;
    SeamGuard seams;
    std::unique_ptr<Haupt_Form> form;

    Fixture() {
        // Signing in comes first, because the SQL below and the main window both use the session's
        // database.
        dir.signIn();
        MainWindowWindows::registerAll();
        // The updates of the quick notes this connection makes, counted.
        exec(QStringLiteral("CREATE TEMP TABLE hot_writes (n INTEGER)"));
        // The trigger adds one row for each updated row, so writes() counts changed notes rather
        // than UPDATE statements. It is created before start(), so every write the window makes is
        // counted.
        exec(QStringLiteral("CREATE TEMP TRIGGER hot_written AFTER UPDATE ON main.hot "
                            "BEGIN INSERT INTO hot_writes VALUES (new.hot_nummer); END"));
        start();
    }
    // Starts the main window as a new run of the program would.
    void start() {
        // Assigning a new form destroys the previous window, so a second call reloads every
        // caption from the database as a restart would.
        form = std::make_unique<Haupt_Form>();
        form->show();
        QApplication::setActiveWindow(form.get());
        form->startUp(QSize(1920, 1080));
    }
    // Finds a main-window button by object name; for example, number 3 looks for "h_c_hot3".
    QPushButton* hotButton(int number) {
        return child<QPushButton>(form.get(), qPrintable(QStringLiteral("h_c_hot%1").arg(number)));
    }
    // Presses the note's button; `act` works in the note window while it is open.
    void openNote(int number, std::function<void(QDialog&)> act) {
        // The handler is queued before the click so it is waiting when the press opens the note.
        // It receives that window, runs `act` on it and hands back the dialog's result.
        seams.opener.handlers.push([act](QDialog& window) {
            activate(window);
            act(window);
            return window.result();
        });
        QTest::mouseClick(hotButton(number), Qt::LeftButton);
    }
    // Counts the rows the trigger has added since the fixture was built.
    int writes() { return texts(QStringLiteral("SELECT count(*) FROM hot_writes")).value(0).toInt(); }
};

} // namespace

class TestHotForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // These values can only come from the stored notes read during startUp, since nothing has been
    // typed yet.
    void startShowsTheStoredCaptions() {
        Fixture f;
        QCOMPARE(f.hotButton(1)->text(), QStringLiteral("Telefonnummern"));
        QCOMPARE(f.hotButton(8)->text(), QStringLiteral("Sonstiges"));
        QCOMPARE(
            f.hotButton(3)->toolTip(),
            QStringLiteral("Wichtige Informationen können hier schnell eingegeben und abgerufen werden"));
    }

    void okStoresTheNewCaptionForTheNextStart() {
        Fixture f;
        QString liveCaption;
        f.openNote(3, [&](QDialog& note) {
            QCOMPARE(note.windowTitle(), QStringLiteral("Hot-Click 1"));
            auto* caption = child<QTextEdit>(&note, "hot_t_button");
            QCOMPARE(caption->toPlainText(), QStringLiteral("Öffnungszeiten"));
            QCOMPARE(child<QTextEdit>(&note, "hot_t_1")->toPlainText(), QStringLiteral("Öffnungszeiten"));
            typeOver(caption, QStringLiteral("Bank"));
            // Read while the note is still open and before OK, which shows that the main window's
            // button already follows the typed caption.
            liveCaption = f.hotButton(3)->text();
            QTest::mouseClick(child<QPushButton>(&note, "hot_c_ok"), Qt::LeftButton);
        });
        QCOMPARE(liveCaption, QStringLiteral("Bank"));
        QCOMPARE(f.seams.opener.opened, QStringList{QStringLiteral("Hot_form")});
        QCOMPARE(storedCaption(3), QStringLiteral("Bank"));
        QCOMPARE(f.writes(), 1);
        f.start();
        QCOMPARE(f.hotButton(3)->text(), QStringLiteral("Bank"));
        QVERIFY(f.seams.messages.shown.isEmpty());
    }

    // Cancel leaves the live button showing the typed caption, but nothing reaches the database,
    // so a restart brings back the stored caption.
    void cancelKeepsTheTypedCaptionOnlyUntilTheNextStart() {
        Fixture f;
        f.openNote(2, [&](QDialog& note) {
            typeOver(child<QTextEdit>(&note, "hot_t_button"), QStringLiteral("Konto"));
            typeOver(child<QPlainTextEdit>(&note, "hot_t_2"), QStringLiteral("IBAN DE00"));
            QTest::mouseClick(child<QPushButton>(&note, "hot_c_abbr"), Qt::LeftButton);
            QCOMPARE(note.result(), int(QDialog::Rejected));
        });
        QCOMPARE(f.hotButton(2)->text(), QStringLiteral("Konto"));
        QCOMPARE(storedCaption(2), QStringLiteral("Bankverbindung"));
        QCOMPARE(f.writes(), 0);
        f.start();
        QCOMPARE(f.hotButton(2)->text(), QStringLiteral("Bankverbindung"));
    }

    // Text typed and taken back again is no change.
    void okWritesOnlyWhenSomethingChanged_data() {
        QTest::addColumn<QString>("typedText");
        QTest::addColumn<int>("writes");
        QTest::newRow("nothing typed") << QString() << 0;
        // Types x and then Backspace, so the box ends up holding what it held before.
        QTest::newRow("typed and removed") << QStringLiteral("x\b") << 0;
        QTest::newRow("text typed") << QStringLiteral("Sparkasse") << 1;
    }
    void okWritesOnlyWhenSomethingChanged() {
        QFETCH(QString, typedText);
        QFETCH(int, writes);
        Fixture f;
        f.openNote(5, [&](QDialog& note) {
            auto* text = child<QPlainTextEdit>(&note, "hot_t_2");
            if (!typedText.isEmpty()) {
                QTest::mouseClick(text->viewport(), Qt::LeftButton);
                QTRY_VERIFY(text->hasFocus());
                // Each character is typed on its own, and '\b' becomes a Backspace key press.
                for (const QChar c : typedText) {
                    if (c == QLatin1Char('\b'))
                        QTest::keyClick(text, Qt::Key_Backspace);
                    else
                        typeText(text, QString(c));
                }
            }
            QTest::mouseClick(child<QPushButton>(&note, "hot_c_ok"), Qt::LeftButton);
            QCOMPARE(note.result(), int(QDialog::Accepted));
        });
        QCOMPARE(f.writes(), writes);
        // Where one write is expected, the stored text must equal the typed text; otherwise it
        // must still be empty.
        QCOMPARE(texts(QStringLiteral("SELECT hot2 FROM hot WHERE hot_nummer = 5")).value(0),
                 writes ? typedText : QString());
    }

    // The caption typed here is 14 + 1 + 34 = 49 characters, and only the first 30 are kept: 14
    // for the first line, 1 for the line break and 15 for "Großhandel für ", including its
    // trailing space.
    void captionHoldsThirtyCharactersWithLineBreaksAndAmpersands() {
        Fixture f;
        f.openNote(4, [&](QDialog& note) {
            auto* caption = child<QTextEdit>(&note, "hot_t_button");
            typeOver(caption, QStringLiteral("Müller & Söhne"));
            QTest::keyClick(caption, Qt::Key_Return);
            typeText(caption, QStringLiteral("Großhandel für Heizung und Sanitär"));
            QTest::mouseClick(child<QPushButton>(&note, "hot_c_ok"), Qt::LeftButton);
        });
        const QString expected = QStringLiteral("Müller & Söhne\nGroßhandel für ");
        QCOMPARE(expected.size(), 30);
        QCOMPARE(storedCaption(4), expected);
        // The ampersand shows as typed, not as an access key.
        QCOMPARE(f.hotButton(4)->text(), QStringLiteral("Müller && Söhne\nGroßhandel für "));
    }

    // Another connection changes note 6 while it is open. OK must then close the note, show one
    // message ending in " 3260" and keep the other connection's values rather than the typed
    // caption.
    void noteChangedAtAnotherWorkstationIsNotOverwritten() {
        Fixture f;
        f.openNote(6, [&](QDialog& note) {
            typeOver(child<QTextEdit>(&note, "hot_t_button"), QStringLiteral("Meine Ideen"));
            // A second connection to the same data file acts as the other workstation; the temp
            // trigger does not count its update.
            Database other = Database::open(Session::data().path(), FileKind::Data);
            Sql::exec(other.db(), QStringLiteral("UPDATE hot SET hot_button = 'Projekte', hot2 = 'von dort' "
                                                 "WHERE hot_nummer = 6"));
            QTest::mouseClick(child<QPushButton>(&note, "hot_c_ok"), Qt::LeftButton);
            QVERIFY(!note.isVisible());
        });
        QCOMPARE(f.seams.messages.shown.size(), 1);
        QVERIFY2(f.seams.messages.shown.first().endsWith(QStringLiteral(" 3260")),
                 qPrintable(f.seams.messages.shown.first()));
        QCOMPARE(storedCaption(6), QStringLiteral("Projekte"));
        QCOMPARE(texts(QStringLiteral("SELECT hot2 FROM hot WHERE hot_nummer = 6")).value(0),
                 QStringLiteral("von dort"));
        QCOMPARE(f.hotButton(6)->text(), QStringLiteral("Projekte"));
    }

    // With the row deleted, pressing the button opens no window and only shows a message ending in
    // " 3021".
    void missingNoteOpensNoWindow() {
        Fixture f;
        exec(QStringLiteral("DELETE FROM hot WHERE hot_nummer = 7"));
        QTest::mouseClick(f.hotButton(7), Qt::LeftButton);
        QVERIFY(f.seams.opener.opened.isEmpty());
        QCOMPARE(f.seams.messages.shown.size(), 1);
        QVERIFY(f.seams.messages.shown.first().endsWith(QStringLiteral(" 3021")));
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestHotForm)
#include "tst_hot_form.moc"
