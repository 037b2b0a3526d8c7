// The users' administration driven as a user drives it: identifying, changing the own name and password with
// the owner keys of the private records, adding and deleting users.
#include "AdminWindows.h"
#include "Benutzer_Form.h"
#include "Controls.h"
#include "Database.h"
#include "Haupt_Form.h"
#include "LazyTableModel.h"
#include "Modul.h"
#include "Passwords.h"
#include "Session.h"
#include "SessionData.h"
#include "TempProgramDir.h"
#include "TestSeams.h"
#include "UserAdministration.h"
#include "UserStore.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlDriver>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

#include <sqlite3.h>

using SessionData::exec;
using SessionData::texts;

namespace {

// The session's data connection, used for direct queries and for calls to UserAdministration.
QSqlDatabase& db() {
    return Session::data().db();
}

// The owned tables with their flag, name and key columns.
struct Owned {
    const char* table;
    const char* flag;
    const char* name;
    const char* key;
};
// The other tests rely on this order. ownedRows and the expected lists follow it, ownedTables[1]
// is adressen, ownedTables[3] is termine, and tel_firma comes last.
const Owned ownedTables[] = {{"notizen", "n_firma_privat", "n_name", "n_password"},
                             {"adressen", "ad_firma_privat", "ad_name", "ad_password"},
                             {"aufgaben", "a4", "a_name", "a_password"},
                             {"termine", "t6", "t_name", "t_password"},
                             {"tel_firma", "f3", "f_name", "f_password"}};

// Fills only the flag, name and key columns and leaves the rest to the table's defaults. The
// values are bound, so any text is stored as given.
void addRecord(const Owned& o, const QString& flag, const QString& name, const QString& key) {
    exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
             .arg(QLatin1String(o.table), QLatin1String(o.flag), QLatin1String(o.name), QLatin1String(o.key)),
         {flag, name, key});
}

// Every owned row as "table flag name key", in stored order.
QStringList ownedRows() {
    QStringList rows;
    for (const Owned& o : ownedTables)
        rows << texts(QStringLiteral("SELECT '%1 ' || %2 || ' ' || %3 || ' ' || %4 FROM %1 ORDER BY rowid")
                          .arg(QLatin1String(o.table), QLatin1String(o.flag), QLatin1String(o.name),
                               QLatin1String(o.key)));
    return rows;
}

QStringList userNames() {
    // Ordered by rowid, which is the order the users were added in.
    return texts(QStringLiteral("SELECT login_name FROM login ORDER BY rowid"));
}

// A signed-in user with a password, beneath a stand-in for the main window and its user label.
struct Fixture {
    explicit Fixture(const QString& user = QStringLiteral("Mitarbeiter1"), const QString& password = {}) {
        dir.signIn();
        // Mitarbeiter1 is the user signIn already signed in. Any other user is added here and made
        // current, with the owner key derived from its password.
        if (user != QLatin1String("Mitarbeiter1")) {
            UserAdministration::addUser(db(), user, password);
            Modul::g_benutzer = user;
            Modul::g_passwort = Passwords::ownerKey(db(), password);
        }
        // A label named h_l_user under the parent window. The form updates it on a rename, and
        // that change is what the tests check.
        userLabel = named(new QLabel(Modul::g_benutzer, &mainWindow), QStringLiteral("h_l_user"));
        form = new Benutzer_Form(&mainWindow);
        form->show();
        QApplication::setActiveWindow(form);
        if (!QTest::qWaitForWindowActive(form))
            qFatal("window not active");
    }

    template <typename T = QWidget> T* control(const char* name) { return child<T>(form, name); }

    // Clicks the box, selects all with Ctrl+A and deletes it, so the typed text replaces whatever
    // the box held.
    void enter(const char* name, const QString& text) {
        auto* edit = control<QLineEdit>(name);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        typeText(edit, text);
    }
    void press(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    void identify(const QString& password) {
        enter("b_t_password", password);
        press("b_c_ident");
    }
    void selectTab(int index) {
        auto* tabs = control<QTabBar>("TabStrip1");
        // Clicks the centre of the tab's rectangle, just as a user would choose the tab.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
    // isVisible is true only when the widget and all of its parents are shown.
    bool shown(const char* name) { return control(name)->isVisible(); }

    TempProgramDir dir;
    SeamGuard seams;
    QWidget mainWindow;
    QLabel* userLabel;
    Benutzer_Form* form; // owned by the main window
};

// What the window shows while the engine works on a step: looked at between the engine's steps.
struct WhileWorking {
    QWidget* frame = nullptr;
    QLabel* message = nullptr;
    // Counted by a PaintCounter installed on the frame just before the button is pressed.
    int paints = 0; // of the frame since the button was pressed
    int looks = 0;
    bool messageSeen = false;
    bool frameNotPainted = false;
    bool otherCursor = false;

    // Called from the engine's progress handler between its steps. Each flag stays set once a look
    // finds its case.
    void look() {
        ++looks;
        messageSeen = messageSeen || message->isVisible();
        // Set if the engine works before the frame has been repainted at least once, that is,
        // before the old refusal could have disappeared from the screen.
        frameNotPainted = frameNotPainted || paints == 0;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // Set if, at any look, there is no override cursor or the cursor is not the wait cursor.
        otherCursor = otherCursor || !cursor || cursor->shape() != Qt::WaitCursor;
    }
};

class PaintCounter : public QObject {
public:
    explicit PaintCounter(int& count)
        : m_count(count) {}
    // Only counts paint events. Returning false lets each event go on to the frame, so painting is
    // not affected.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int& m_count;
};

} // namespace

class BenutzerFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void identification_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("any letter case") << "Geheim"
                                         << "gEHEIM" << true;
        QTest::newRow("no password, empty box") << ""
                                                << "" << true;
        QTest::newRow("wrong password") << "Geheim"
                                        << "Gehein" << false;
        QTest::newRow("no password, something typed") << ""
                                                      << "x" << false;
    }
    void identification() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        Fixture f(QStringLiteral("Anna"), stored);
        auto* tabs = f.control<QTabBar>("TabStrip1");
        // Before identification there is a single tab, and it is disabled.
        QCOMPARE(tabs->count(), 1);
        QVERIFY(!tabs->isEnabled());
        QCOMPARE(f.control<QLabel>("b_l_nutzer")->text(), QStringLiteral("Anna"));
        QVERIFY(f.shown("b_f_ident") && !f.shown("b_f_edit"));

        f.identify(typed);
        QCOMPARE(f.shown("b_l_passw"), !accepted);
        // After acceptance all four tabs are there and enabled.
        QCOMPARE(tabs->count(), accepted ? 4 : 1);
        QCOMPARE(tabs->isEnabled(), accepted);
        if (accepted) {
            QCOMPARE(tabs->tabText(1), QStringLiteral("Benutzername und Paßwort ändern"));
            QCOMPARE(tabs->tabText(3), QStringLiteral("Benutzer löschen"));
            QVERIFY(f.shown("b_f_edit") && !f.shown("b_f_ident"));
            // The name box is filled in with the current name.
            QCOMPARE(f.control<QLineEdit>("b_t_nutzer_neu")->text(), QStringLiteral("Anna"));
            QVERIFY(!f.control("b_c_ident")->isEnabled());
        }
        QVERIFY(f.seams.messages.shown.isEmpty());
    }

    void threeFailuresEndTheTries() {
        Fixture f(QStringLiteral("Anna"), QStringLiteral("geheim"));
        for (int attempt = 1; attempt <= 3; ++attempt) {
            QVERIFY(f.control("b_c_ident")->isEnabled());
            f.identify(QStringLiteral("falsch"));
            QVERIFY(f.shown("b_l_passw"));
        }
        // After the third wrong password the identify button stays disabled, and the tabs stay
        // closed.
        QVERIFY(!f.control("b_c_ident")->isEnabled());
        QCOMPARE(f.control<QTabBar>("TabStrip1")->count(), 1);
    }

    // Anna's private records follow her to the new name and key; the firm's records, another user's and those
    // of Bert, who signs in with Anna's old password, stay as they were.
    void changeRewritesThePrivateRecords() {
        Fixture f(QStringLiteral("Anna"), QStringLiteral("alt"));
        // Bert's password differs from Anna's only in letter case, which is why his private rows
        // can carry the same key as hers.
        UserAdministration::addUser(db(), QStringLiteral("Bert"), QStringLiteral("ALT"));
        const QString oldKey = Modul::g_passwort;
        for (const Owned& o : ownedTables) {
            addRecord(o, QStringLiteral("P"), QStringLiteral("Anna"), oldKey);
            addRecord(o, QStringLiteral("F"), QStringLiteral("Anna"), QStringLiteral("firma"));
            addRecord(o, QStringLiteral("P"), QStringLiteral("Bert"), oldKey);
        }
        // Identifying with "ALT" succeeds for Anna's "alt", since letter case is ignored.
        f.identify(QStringLiteral("ALT"));
        f.enter("b_t_nutzer_neu", QStringLiteral("Änne"));
        f.enter("b_t_password_neu", QStringLiteral("neu"));
        f.enter("b_t_password_neu2", QStringLiteral("neu"));
        f.press("b_c_edit");

        QVERIFY(f.seams.messages.shown.isEmpty());
        QCOMPARE(f.control<QLabel>("b_l_edit_meldung")->text(),
                 QStringLiteral("Paßwortänderung wurde durchgeführt !"));
        // The key for "NEU" is expected to match the key the form stored for the typed "neu".
        const QString newKey = Passwords::ownerKey(db(), QStringLiteral("NEU"));
        QCOMPARE(Modul::g_benutzer, QStringLiteral("Änne"));
        QCOMPARE(Modul::g_passwort, newKey);
        QCOMPARE(f.userLabel->text(), QStringLiteral("Änne"));
        QStringList expected;
        for (const Owned& o : ownedTables)
            expected << QStringLiteral("%1 P Änne %2").arg(QLatin1String(o.table), newKey)
                     << QStringLiteral("%1 F Anna firma").arg(QLatin1String(o.table))
                     << QStringLiteral("%1 P Bert %2").arg(QLatin1String(o.table), oldKey);
        // For each table, in insertion order: Anna's private row now carries the new name and key,
        // the firm's row is untouched, and Bert's private row still has the old key.
        QCOMPARE(ownedRows(), expected);
        QCOMPARE(userNames(), (QStringList{"Mitarbeiter1", "Änne", "Bert"}));
        QVERIFY(UserAdministration::identify(db(), QStringLiteral("Änne"), QStringLiteral("Neu")));
        QVERIFY(!UserAdministration::identify(db(), QStringLiteral("Änne"), QStringLiteral("alt")));
        QVERIFY(UserAdministration::identify(db(), QStringLiteral("Bert"), QStringLiteral("alt")));
        // Firm appointments meant for the user carry the new key; the old name has none left.
        QCOMPARE(UserStore::ownerKeyOf(db(), QStringLiteral("Änne")), std::optional<QString>(newKey));
        QVERIFY(texts(QStringLiteral("SELECT key FROM app_settings WHERE key = 'owner_key:Anna'")).isEmpty());
        // The stored login passwords do not contain the plain new password in any letter case.
        QVERIFY(!texts(QStringLiteral("SELECT login_password FROM login"))
                     .join(' ')
                     .contains("NEU", Qt::CaseInsensitive));
    }

    void renameWithoutPasswordGivesEmptyKeys() {
        Fixture f(QStringLiteral("Anna"), QStringLiteral("alt"));
        addRecord(ownedTables[3], QStringLiteral("P"), QStringLiteral("Anna"), Modul::g_passwort);
        f.identify(QStringLiteral("alt"));
        f.enter("b_t_nutzer_neu", QStringLiteral("Anja"));
        // Only the name is changed and the password boxes are left as they are. The new key comes
        // out empty, and the private record is rewritten with it.
        f.press("b_c_edit");
        QCOMPARE(ownedRows(), (QStringList{"termine P Anja "}));
        QCOMPARE(Modul::g_passwort, QString());
        QVERIFY(UserAdministration::identify(db(), QStringLiteral("Anja"), QString()));
    }

    // A trigger refuses the last table's rewrite: nothing of the change stays.
    void failureHalfWayChangesNothing() {
        Fixture f(QStringLiteral("Anna"), QStringLiteral("alt"));
        for (const Owned& o : ownedTables)
            addRecord(o, QStringLiteral("P"), QStringLiteral("Anna"), Modul::g_passwort);
        // A TEMP trigger exists only on this connection. It aborts any update of tel_firma, the
        // table rewritten last, so the tables rewritten before it must be rolled back.
        exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON tel_firma "
                            "BEGIN SELECT RAISE(ABORT, 'Telefonliste gesperrt'); END"));
        const QStringList rowsBefore = ownedRows();
        const QStringList loginBefore =
            texts(QStringLiteral("SELECT login_name || login_password FROM login"));
        const QString keyBefore = Modul::g_passwort;
        f.identify(QStringLiteral("alt"));
        f.enter("b_t_nutzer_neu", QStringLiteral("Anja"));
        f.enter("b_t_password_neu", QStringLiteral("neu"));
        f.enter("b_t_password_neu2", QStringLiteral("neu"));
        f.press("b_c_edit");

        QCOMPARE(f.seams.messages.shown.size(), 1);
        QVERIFY(f.seams.messages.shown.first().contains(QStringLiteral("Telefonliste gesperrt")));
        QCOMPARE(ownedRows(), rowsBefore);
        QCOMPARE(texts(QStringLiteral("SELECT login_name || login_password FROM login")), loginBefore);
        QCOMPARE(Modul::g_benutzer, QStringLiteral("Anna"));
        QCOMPARE(Modul::g_passwort, keyBefore);
        QCOMPARE(f.userLabel->text(), QStringLiteral("Anna"));
        // The success notice is not shown after the failure.
        QVERIFY(!f.shown("b_l_edit_meldung"));
    }

    void changeRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message"); // empty: nothing happens at all
        QTest::newRow("name of another user, other case")
            << "mitarbeiter1"
            << "neu"
            << "neu"
            << "Benutzername existiert bereits - bitte ändern !";
        QTest::newRow("confirmation differs")
            << "Anja"
            << "neu"
            << "NEU"
            << "Paßwortbestätigung stimmt nicht mit Paßwort überein - bitte "
               "wiederholen !";
        QTest::newRow("no name") << " "
                                 << "neu"
                                 << "neu"
                                 << "Bitte einen Benutzernamen eingeben !";
        // No message is shown, and nothing is stored.
        QTest::newRow("asterisks left in the box") << "Anja"
                                                   << "*****"
                                                   << "*****"
                                                   << "";
    }
    void changeRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        Fixture f(QStringLiteral("Anna"), QStringLiteral("alt"));
        const QStringList loginBefore =
            texts(QStringLiteral("SELECT login_name || login_password FROM login"));
        f.identify(QStringLiteral("alt"));
        f.enter("b_t_nutzer_neu", name);
        f.enter("b_t_password_neu", password);
        f.enter("b_t_password_neu2", confirmation);
        f.press("b_c_edit");
        QCOMPARE(f.shown("b_l_edit_meldung"), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(f.control<QLabel>("b_l_edit_meldung")->text(), message);
        // No refusal changes any stored login.
        QCOMPARE(texts(QStringLiteral("SELECT login_name || login_password FROM login")), loginBefore);
        QCOMPARE(Modul::g_benutzer, QStringLiteral("Anna"));
    }

    // Renaming and deleting rewrite every private record, seconds on a large file: all the while the wait
    // cursor shows, and the red refusal of the try before is gone from the screen.
    void longStepsShowThatTheWindowWorks_data() {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("rename") << false;
        QTest::newRow("delete") << true;
    }
    void longStepsShowThatTheWindowWorks() {
        QFETCH(bool, deleting);
        Fixture f(QStringLiteral("Anna"), QStringLiteral("alt"));
        UserAdministration::addUser(db(), QStringLiteral("Erik"), QStringLiteral("e"));
        // The private records belong to whoever the step rewrites: Erik for a delete, Anna for a
        // rename. Erik's key is derived from "E", the upper-case form of his password "e".
        for (const Owned& o : ownedTables)
            addRecord(o, QStringLiteral("P"), deleting ? QStringLiteral("Erik") : QStringLiteral("Anna"),
                      deleting ? Passwords::ownerKey(db(), QStringLiteral("E")) : Modul::g_passwort);
        f.identify(QStringLiteral("alt"));
        const char* message = deleting ? "b_l_delete_passw" : "b_l_edit_meldung";
        const char* passwordBox = deleting ? "b_t_password_delete" : "b_t_password_neu2";
        // A refused try comes first, so the red message is on screen before the real step starts.
        if (deleting) {
            f.selectTab(3);
            f.enter("b_t_password_delete", QStringLiteral("falsch"));
            f.press("b_c_delete");
        } else {
            f.enter("b_t_nutzer_neu", QStringLiteral("Änne"));
            f.enter("b_t_password_neu", QStringLiteral("neu"));
            f.enter("b_t_password_neu2", QStringLiteral("nicht neu"));
            f.press("b_c_edit");
        }
        QVERIFY(f.shown(message));
        // Now the right password, or a confirmation that matches.
        f.enter(passwordBox, deleting ? QStringLiteral("e") : QStringLiteral("neu"));

        // Static so the capture-less lambda can reach it. Reset for every data row, because a
        // static keeps its values between rows.
        static WhileWorking seen;
        seen = {};
        seen.frame = f.control(deleting ? "b_f_delete" : "b_f_edit");
        seen.message = f.control<QLabel>(message);
        PaintCounter counter(seen.paints);
        seen.frame->installEventFilter(&counter);
        sqlite3* engine = *static_cast<sqlite3* const*>(db().driver()->handle().data());
        // A step count of 1 makes the engine call look between nearly all of its steps while the
        // rename or the delete runs.
        sqlite3_progress_handler(
            engine, 1,
            [](void*) {
                seen.look();
                return 0;
            },
            nullptr);
        f.press(deleting ? "b_c_delete" : "b_c_edit");
        // The handler is removed before any later query runs.
        sqlite3_progress_handler(engine, 0, nullptr, nullptr);
        seen.frame->removeEventFilter(&counter);

        QVERIFY(f.seams.messages.shown.isEmpty());
        QCOMPARE(userNames(), deleting ? QStringList({"Mitarbeiter1", "Anna"})
                                       : QStringList({"Mitarbeiter1", "Änne", "Erik"}));
        QVERIFY(seen.looks > 0);
        QVERIFY(!seen.messageSeen);
        QVERIFY(!seen.frameNotPainted);
        QVERIFY(!seen.otherCursor);
        // The override cursor is taken away again once the step is done.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(f.shown(deleting ? "b_l_delete_ok" : "b_l_edit_meldung"));
        // After a successful delete, the refusal from the earlier try is hidden.
        QVERIFY(!deleting || !f.shown(message));
    }

    void addUser() {
        Fixture f;
        // Mitarbeiter1 has no password, so an empty box identifies.
        f.identify(QString());
        f.selectTab(2);
        QVERIFY(f.shown("b_f_add"));
        f.enter("b_t_nutzer_add", QStringLiteral("Jörg"));
        f.enter("b_t_password_add", QStringLiteral("pw"));
        // A confirmation that differs is refused with a message, and no user is added.
        f.enter("b_t_password_add2", QStringLiteral("px"));
        f.press("b_c_add");
        QCOMPARE(f.control<QLabel>("b_l_add_meldung")->text(),
                 QStringLiteral("Paßwortbestätigung stimmt nicht mit Paßwort überein - bitte wiederholen !"));
        f.enter("b_t_password_add2", QStringLiteral("pw"));
        f.press("b_c_add");
        QVERIFY(f.shown("b_l_add_ok") && !f.shown("b_l_add_meldung"));
        QCOMPARE(userNames(), (QStringList{"Mitarbeiter1", "Jörg"}));
        // Identifying with "PW" succeeds for the password "pw", since letter case is ignored.
        QVERIFY(UserAdministration::identify(db(), QStringLiteral("Jörg"), QStringLiteral("PW")));
        QVERIFY(!texts(QStringLiteral("SELECT login_password FROM login")).contains(QStringLiteral("pw")));
        // Adding a user also stores that user's owner key, derived from the password.
        QCOMPARE(UserStore::ownerKeyOf(db(), QStringLiteral("Jörg")),
                 std::optional<QString>(Passwords::ownerKey(db(), QStringLiteral("PW"))));

        // Entering the name box again hides the notice; the same name once more is refused.
        QTest::mouseClick(f.control("b_t_nutzer_add"), Qt::LeftButton);
        QVERIFY(!f.shown("b_l_add_ok"));
        f.press("b_c_add");
        QCOMPARE(f.control<QLabel>("b_l_add_meldung")->text(),
                 QStringLiteral("Benutzername existiert bereits - bitte ändern !"));
        // The refused duplicate left the user count at two.
        QCOMPARE(userNames().size(), 2);
    }

    // Erik's private notes, tasks, appointments (one made for him by another user) and phone numbers go; his
    // private address becomes the firm's; everybody else's records and the documents stay.
    void deleteUser() {
        Fixture f;
        UserAdministration::addUser(db(), QStringLiteral("Erik"), QStringLiteral("e"));
        UserAdministration::addUser(db(), QStringLiteral("Anna"), QStringLiteral("a"));
        const QString erikKey = Passwords::ownerKey(db(), QStringLiteral("e"));
        for (const Owned& o : ownedTables) {
            addRecord(o, QStringLiteral("P"), QStringLiteral("Erik"), erikKey);
            addRecord(o, QStringLiteral("F"), QStringLiteral("Erik"), QStringLiteral("firma"));
            // Mitarbeiter1's private rows have an empty key.
            addRecord(o, QStringLiteral("P"), QStringLiteral("Mitarbeiter1"), QString());
        }
        // An invoice in Erik's name with his key. The delete must leave it in place.
        exec(
            QStringLiteral("INSERT INTO rechnung (r_nr, rk_nr, r_name, r_password) VALUES (1, 1, 'Erik', ?)"),
            {erikKey});
        f.identify(QString());
        f.selectTab(3);
        auto* names = f.control<QComboBox>("b_k_name");
        // The box lists the other users, not the current one. Anna comes first even though Erik
        // was added before her.
        QCOMPARE(names->count(), 2);
        QCOMPARE(names->itemText(0), QStringLiteral("Anna"));
        QCOMPARE(names->itemText(1), QStringLiteral("Erik"));
        // Opens the box's popup, moves down to Erik and confirms with Return, then waits until the
        // popup has closed.
        QTest::mouseClick(names, Qt::LeftButton);
        QTRY_VERIFY(names->view()->isVisible());
        QTest::keyClick(names->view(), Qt::Key_Down);
        QTest::keyClick(names->view(), Qt::Key_Return);
        QTRY_VERIFY(!names->view()->isVisible());
        QCOMPARE(names->currentText(), QStringLiteral("Erik"));

        const QStringList rowsBefore = ownedRows();
        f.enter("b_t_password_delete", QStringLiteral("a"));
        // Pressing Return in the password box starts the delete, just as the button would.
        QTest::keyClick(f.control("b_t_password_delete"), Qt::Key_Return);
        QVERIFY(f.shown("b_l_delete_passw") && !f.shown("b_l_delete_ok"));
        QCOMPARE(ownedRows(), rowsBefore);

        // "E" is accepted for Erik's "e", since letter case is ignored.
        f.enter("b_t_password_delete", QStringLiteral("E"));
        QTest::keyClick(f.control("b_t_password_delete"), Qt::Key_Return);
        QVERIFY(f.shown("b_l_delete_ok") && !f.shown("b_l_delete_passw"));
        // The password box is reset to five asterisks after the delete.
        QCOMPARE(f.control<QLineEdit>("b_t_password_delete")->text(), QStringLiteral("*****"));
        QCOMPARE(names->count(), 1);
        QCOMPARE(userNames(), (QStringList{"Mitarbeiter1", "Anna"}));
        QStringList expected;
        for (const Owned& o : ownedTables) {
            const QString table = QLatin1String(o.table);
            // Erik's private address takes the first place in the adressen rows, which is where
            // his private row was. It keeps its rowid and now carries the firm flag, the name
            // "gelöschter Benutzer" and the key "firma".
            if (table == QLatin1String("adressen"))
                expected << QStringLiteral("adressen F gelöschter Benutzer firma");
            expected << table + QStringLiteral(" F Erik firma") << table + QStringLiteral(" P Mitarbeiter1 ");
        }
        QCOMPARE(ownedRows(), expected);
        QCOMPARE(texts(QStringLiteral("SELECT r_name FROM rechnung")), (QStringList{"Erik"}));
        // Only Anna and Mitarbeiter1 still have an owner key setting.
        QCOMPARE(
            texts(QStringLiteral("SELECT key FROM app_settings WHERE key LIKE 'owner_key:%' ORDER BY key")),
            (QStringList{"owner_key:Anna", "owner_key:Mitarbeiter1"}));
        QVERIFY(f.seams.messages.shown.isEmpty());
    }

    // The main window's menu item opens the window; a new name shows in the main window's user label, and the
    // list is read again under the new password's owner key, so the user's own customer stays listed.
    void openedFromTheMainWindow() {
        TempProgramDir dir;
        dir.signIn();
        // Two addresses, one firm and one private, both renamed "Kunde" by the next statement.
        addRecord(ownedTables[1], QStringLiteral("F"), QStringLiteral("Mitarbeiter1"),
                  QStringLiteral("firma"));
        addRecord(ownedTables[1], QStringLiteral("P"), QStringLiteral("Mitarbeiter1"), Modul::g_passwort);
        exec(QStringLiteral("UPDATE adressen SET ad_name1 = 'Kunde'"));
        SeamGuard seams;
        // Registers the admin windows, so the menu item can open Benutzer_Form through the opener
        // seam.
        AdminWindows::registerAll();
        Haupt_Form main;
        main.show();
        QApplication::setActiveWindow(&main);
        main.startUp(QSize(1920, 1080));
        // The opener seam runs this handler in place of showing the dialog. The handler drives the
        // window and returns its result as the dialog's result.
        seams.opener.handlers.push([](QDialog& window) {
            window.show();
            QApplication::setActiveWindow(&window);
            if (!QTest::qWaitForWindowActive(&window))
                qFatal("window not active");
            // Identifies with an empty box, since Mitarbeiter1 has no password.
            QTest::mouseClick(child<QPushButton>(&window, "b_c_ident"), Qt::LeftButton);
            auto* name = child<QLineEdit>(&window, "b_t_nutzer_neu");
            QTest::mouseClick(name, Qt::LeftButton);
            // Ctrl+A selects the prefilled name, so typing replaces it.
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            typeText(name, QStringLiteral("Chefin"));
            for (const char* box : {"b_t_password_neu", "b_t_password_neu2"}) {
                QTest::mouseClick(child<QLineEdit>(&window, box), Qt::LeftButton);
                typeText(child<QLineEdit>(&window, box), QStringLiteral("neu"));
            }
            QTest::mouseClick(child<QPushButton>(&window, "b_c_edit"), Qt::LeftButton);
            // Closes the window with its OK button.
            QTest::mouseClick(child<QPushButton>(&window, "user_c_ok"), Qt::LeftButton);
            return window.result();
        });
        QAction* item = nullptr;
        // Finds the menu item by its visible text, since that is how a user would find it.
        for (QAction* action : main.menuBar()->findChildren<QAction*>())
            if (action->text() == QLatin1String("Benutzer verwalten..."))
                item = action;
        QVERIFY(item);
        item->trigger();
        QCOMPARE(seams.opener.opened, (QStringList{"Benutzer_Form"}));
        QCOMPARE(child<QLabel>(&main, "h_l_user")->text(), QStringLiteral("Chefin"));
        // The only user has been renamed.
        QCOMPARE(userNames(), (QStringList{"Chefin"}));
        QCOMPARE(Modul::g_passwort, Passwords::ownerKey(db(), QStringLiteral("neu")));
        // Both addresses are counted, the private one included, because the list is read again
        // under the new key.
        QCOMPARE(child<QLabel>(&main, "h_l_status")->text(), QStringLiteral(" 2  Adressen ausgewählt"));
        // Pages still to be read come under the new key too.
        const auto* model = qobject_cast<const LazyTableModel*>(child<QTableView>(&main, "DBGrid1")->model());
        QVERIFY(model);
        QVariantList bound = model->query().values;
        // Takes in the values bound to each share statement as well as the main query's, so every
        // page still to be read is covered.
        for (const ListSql::Statement& share : model->query().shares)
            bound += share.values;
        QVERIFY(bound.contains(Modul::g_passwort));
        // No bound value is an empty string, so no statement was left with the blank key.
        QVERIFY(!bound.contains(QVariant(QString())));
        QVERIFY(seams.messages.shown.isEmpty());
    }
};

QTEST_MAIN(BenutzerFormTest)
#include "tst_benutzer_form.moc"
