// The appointment editor opened from the main window's appointments tab and its customers: the four modes,
// the alarm, times, the owner, keywords, the address link with the main window's side, the memo and Cancel.
#include "AppointmentRules.h"
#include "Database.h"
#include "DocumentWindows.h"
#include "Haupt_Form.h"
#include "Modul.h"
#include "OrganiserWindows.h"
#include "Passwords.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"
#include "UserStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

using SessionData::exec;
using SessionData::texts;

// A control by its name, which may hold umlauts.
template <typename T> T* control(QObject* parent, const char* name) {
    // The name is decoded as UTF-8 because controls such as "t_f_für" or "t_c_verkn_lösen" hold
    // umlauts. If a control is missing, qFatal ends the whole run instead of failing only the
    // current test.
    T* found = parent->findChild<T*>(QString::fromUtf8(name));
    if (!found)
        qFatal("control %s not found", name);
    return found;
}

// The clock given to AppointmentRules in every MainWindow. New appointments are proposed on
// 10.03.2027, a Wednesday, which is why the saved weekday is "Mi".
const QDateTime fixedNow(QDate(2027, 3, 10), QTime(9, 15));

QString row(const char* columns, qint64 number = 0) {
    // With a number the select is limited to that t_nummer; with 0 it reads every row. The rows
    // are joined by newlines, so an empty table gives "" and a count(*) gives a single value such
    // as "0".
    const QString sql = QStringLiteral("SELECT %1 FROM termine%2")
                            .arg(QString::fromLatin1(columns),
                                 number ? QStringLiteral(" WHERE t_nummer = %1").arg(number) : QString());
    return texts(sql).join(QLatin1Char('\n'));
}

void click(QWidget* window, const char* name) {
    QAbstractButton* b = control<QAbstractButton>(window, name);
    // A disabled button would take the click without effect. Checking first turns that into a
    // failure named after the button, although QVERIFY2 here leaves only this helper, not the
    // calling test.
    QVERIFY2(b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Replaces the text of an entry box by typing, as a user selects it and types over it.
void typeInto(QComboBox* box, const QString& text) {
    box->setFocus();
    // Selecting everything first makes the following Backspace clear the whole entry, not just one
    // character, so the typed text replaces the old value.
    box->lineEdit()->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace); // the box has the focus; it hands keys to its line edit
    typeText(box->lineEdit(), text);
}

QWidget* shown(QDialog& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    // A window that never gets exposed only logs a warning. The handler still runs on it.
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("window not exposed");
    return &window;
}

// The calendar handler: the user picks `date` and takes it over.
ScriptedOpener::Handler pickDate(const QString& date) {
    return [date](QDialog& calendar) {
        // The date is set straight into the working date instead of being typed into the
        // calendar's boxes. Pressing the calendar's OK then hands that date back to the editor
        // that opened it.
        Modul::g_arbeitsdatum = date;
        QTest::mouseClick(control<QPushButton>(&calendar, "k_c_ok"), Qt::LeftButton);
        return calendar.result();
    };
}

// A window opened through the opener, shown and handled by `act`.
ScriptedOpener::Handler acting(std::function<void(QDialog&)> act) {
    return [act](QDialog& window) {
        // shown returns the same dialog it was given, so the cast only restores the type. The
        // dialog's result goes back to the opener as the window's answer.
        act(*static_cast<QDialog*>(shown(window)));
        return window.result();
    };
}

// The constructor works in a set order: sign in, fix the clock, register the windows, then store
// one firm address. Tests later link with that address as number 1, since it is the first row of a
// fresh table.
struct MainWindow {
    TempProgramDir dir;
    SeamGuard seams;
    std::unique_ptr<Haupt_Form> form;

    // The default tab is 5, the appointments. Tab 4 is selected first because it brings out the
    // extra tabs. A fixture for tab 1 stays on the tab left by that step, and only tab 5 is
    // switched to the table view.
    explicit MainWindow(int tab = 5) {
        dir.signIn();
        AppointmentRules::setClock([] { return fixedNow; });
        OrganiserWindows::registerAll();
        DocumentWindows::registerAll();
        exec(QStringLiteral("INSERT INTO adressen (ad_name1, ad_vorname, ad_strasse, ad_plz, ad_ort, "
                            "ad_telefon1, ad_ansprech, ad_firma_privat, ad_password) VALUES ('Abel', 'Eva', "
                            "'Schloßstraße 1', '45468', 'Mülheim', '0208 4711', 'Herr Kurz', 'F', 'firma')"));
        form = std::make_unique<Haupt_Form>();
        form->show();
        QApplication::setActiveWindow(form.get());
        form->startUp(QSize(1920, 1080));
        form->selectTab(4); // shows the extra tabs
        if (tab != 1)
            form->selectTab(tab);
        // The appointments open in the week view; these tests act on the table's rows.
        if (tab == 5)
            QTest::mouseClick(control<QPushButton>(form.get(), "ht_c_tabelle"), Qt::LeftButton);
    }
    // The empty function clears the fixed clock, so it does not outlive this fixture.
    ~MainWindow() { AppointmentRules::setClock({}); }

    QTableView* list() const { return control<QTableView>(form.get(), "DBGrid1"); }
    // The command buttons act on the list's current row, so setting the current index on column 0
    // is what chooses the row to change, delete or copy.
    void select(int rowIndex) const { list()->setCurrentIndex(list()->model()->index(rowIndex, 0)); }
    // Runs a command of the command frame with the editor handled by `act`.
    void command(int index, std::function<void(QDialog&)> act) {
        // The handler is queued before the click because the button opens the editor inside the
        // click. In this file the titles show 0 as new, 1 as change, 2 as delete and 3 as copy.
        seams.opener.handlers.push(acting(act));
        QTest::mouseClick(
            control<QPushButton>(form.get(), QString(QStringLiteral("db_neu_%1").arg(index)).toLatin1()),
            Qt::LeftButton);
    }
    // Inserts a private appointment at 10:00 with its alarm at 09:45, owned by the signed-in user.
    // Selecting tab 5 again reloads the list, and the highest t_nummer is taken as the number of
    // the row just written.
    qint64 addAppointment(const QString& t2, const QString& t7, qint64 address = 0) {
        exec(QStringLiteral("INSERT INTO termine (t1, t2, t3, t4, t5, t6, t7, ta_nummer, t_name, t_password) "
                            "VALUES ('Besprechung', ?, '10:00', '09:45', '', 'P', ?, ?, ?, ?)"),
             {t2, t7, address, Modul::g_benutzer, Modul::g_passwort});
        form->selectTab(5);
        return texts(QStringLiteral("SELECT max(t_nummer) FROM termine")).value(0).toLongLong();
    }
};

QString day(const QDate& date) {
    // The same day.month.year form the editor shows in its date labels t2 and t7.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Each test makes its own MainWindow, and with it its own program directory and fixed clock.
class TestTermineForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Clears the shared Modul state before each test, so values such as the appointment number or
    // the link path cannot leak from one test into the next.
    void init() { Modul::reset(); }

    void newAppointmentSavedUntouched() {
        MainWindow w;
        QString caption;
        w.command(0, [&](QDialog& editor) {
            caption = control<QGroupBox>(&editor, "Frame_ok_abbrechen")->title();
            QCOMPARE(control<QLabel>(&editor, "t2")->text(), day(fixedNow.date()));
            QVERIFY(control<QRadioButton>(&editor, "t_o_privat")->isChecked());
            QVERIFY(!control<QWidget>(&editor, "t_f_für")->isVisibleTo(&editor));
            QCOMPARE(control<QLabel>(&editor, "L_wer")->text(), QStringLiteral("Mitarbeiter1"));
            QCOMPARE(control<QPushButton>(&editor, "t_c_verkn_lösen")->text(),
                     QStringLiteral("Verknüpfung mit Adresse herstellen"));
            click(&editor, "db_ok");
        });
        QCOMPARE(caption, QStringLiteral("Neu"));
        // Saved untouched, the row holds an empty keyword and the clock's day 10.03.2027 with
        // weekday "Mi". Time and alarm are both the default 07:30, with no length, and the alarm
        // date equals the appointment day. The row is private, owned by Mitarbeiter1, and has no
        // address (0).
        QCOMPARE(
            row("t1 || '|' || t2 || '|' || t2_wotag || '|' || t3 || '|' || t4 || '|' || t5 || '|' || t7 || "
                "'|' || t6 || '|' || t_name || '|' || ta_nummer"),
            QStringLiteral("|10.03.2027|Mi|07:30|07:30||10.03.2027|P|Mitarbeiter1|0"));
        QCOMPARE(row("t_password"), Modul::g_passwort);
        QVERIFY(!row("t_erfasst").isEmpty());
        // The list shows the new appointment current and counted; the link state is over.
        QCOMPARE(w.list()->model()->rowCount(), 1);
        QCOMPARE(control<QLabel>(w.form.get(), "h_l_status")->text(),
                 QStringLiteral(" 1  Termine ausgewählt"));
        QVERIFY(w.list()->currentIndex().isValid());
        // After the save the list is back to the appointments, and no appointment number is left
        // behind for a later window.
        QCOMPARE(Modul::g_aufruf, QStringLiteral("termine"));
        QVERIFY(Modul::g_terminnummer.isEmpty());
    }

    // A list longer than its first page is counted again after a save; meanwhile its count stays on show.
    void longListKeepsItsCountAfterASave() {
        MainWindow w;
        // The recursive query writes 300 firm rows in one statement, enough for a list longer than
        // its first page.
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                            "INSERT INTO termine (t1, t2, t3, t4, t5, t6, t7, ta_nummer, t_name, t_password) "
                            "SELECT 'Besprechung', '01.03.2027', '10:00', '09:45', '', 'F', '01.03.2027', 0, "
                            "'Mitarbeiter1', 'firma' FROM n"));
        w.form->selectTab(5);
        auto* status = control<QLabel>(w.form.get(), "h_l_status");
        // The count may arrive after the tab is shown, so the test waits for it.
        QTRY_COMPARE(status->text(), QStringLiteral(" 300  Termine ausgewählt"));
        w.select(5);
        w.seams.opener.handlers.push([](QDialog& editor) {
            // This editor runs its own event loop through exec, as the program runs it. OK is
            // queued on a zero timer, so it is clicked only once that loop is running.
            QTimer::singleShot(0, &editor, [&editor] { click(&editor, "db_ok"); });
            return editor.exec();
        });
        QTest::mouseClick(control<QPushButton>(w.form.get(), "db_neu_1"), Qt::LeftButton);
        QCOMPARE(w.seams.opener.opened, QStringList{"Termine_Form"});
        // The count is checked both right after the save and after the reloaded list again holds
        // all 300 rows. It must never drop to the first page's length in between.
        QCOMPARE(status->text(), QStringLiteral(" 300  Termine ausgewählt"));
        QTRY_VERIFY(w.list()->model()->rowCount() == 300);
        QCOMPARE(status->text(), QStringLiteral(" 300  Termine ausgewählt"));
        QCOMPARE(w.seams.messages.shown, QStringList{});
    }

    // In the week view a new appointment is proposed on the day double-clicked there.
    void weekViewProposesItsDay() {
        MainWindow w;
        QTest::mouseClick(control<QPushButton>(w.form.get(), "ht_c_woche"), Qt::LeftButton);
        // The week view hands over the day with a two-digit year. The editor shows it with four
        // digits, and 15.03.2027 is saved as a Monday ("Mo").
        Modul::g_termindatum = QStringLiteral("15.03.27");
        w.command(0, [&](QDialog& editor) {
            QCOMPARE(control<QLabel>(&editor, "t2")->text(), QStringLiteral("15.03.2027"));
            QCOMPARE(control<QLabel>(&editor, "t7")->text(), QStringLiteral("15.03.2027"));
            click(&editor, "db_ok");
        });
        QCOMPARE(row("t2 || '|' || t2_wotag || '|' || t7"), QStringLiteral("15.03.2027|Mo|15.03.2027"));
    }

    void noAlarmThenNewDateRearms() {
        MainWindow w;
        w.command(0, [&](QDialog& editor) {
            // Ticking "keine Alarmierung" blanks the alarm date and hour. It is then saved as the
            // date 01.01.9999 with an empty alarm time.
            click(&editor, "t_check_alarm");
            QCOMPARE(control<QLabel>(&editor, "t7")->text(), QStringLiteral(" "));
            QCOMPARE(control<QComboBox>(&editor, "t_alarm_stunde")->currentText(), QStringLiteral("  "));
            click(&editor, "db_ok");
        });
        QCOMPARE(row("t7"), QStringLiteral("01.01.9999"));
        QCOMPARE(row("t4"), QString());

        // Changed: a new appointment date unticks "keine Alarmierung" and arms the alarm on it.
        w.select(0);
        // Handlers are used in the order the windows open: this editor first, then the calendar
        // that its click on t2 opens. So the calendar's handler is pushed second.
        w.seams.opener.handlers.push(acting([&](QDialog& editor) {
            QVERIFY(control<QCheckBox>(&editor, "t_check_alarm")->isChecked());
            QTest::mouseClick(control<QLabel>(&editor, "t2"), Qt::LeftButton);
            QVERIFY(!control<QCheckBox>(&editor, "t_check_alarm")->isChecked());
            QCOMPARE(control<QLabel>(&editor, "t7")->text(), QStringLiteral("02.04.2027"));
            click(&editor, "db_ok");
        }));
        w.seams.opener.handlers.push(pickDate(QStringLiteral("02.04.2027")));
        QTest::mouseClick(control<QPushButton>(w.form.get(), "db_neu_1"), Qt::LeftButton);
        // mid(1) skips the editor opened by the first command.
        QCOMPARE(w.seams.opener.opened.mid(1), (QStringList{"Termine_Form", "Kalender_Form"}));
        // Picking 02.04.2027 rearms the alarm on that day at 07:30, and the weekday is derived
        // again as "Fr".
        QCOMPARE(row("t2 || '|' || t7 || '|' || t4 || '|' || t2_wotag"),
                 QStringLiteral("02.04.2027|02.04.2027|07:30|Fr"));
    }

    void hoursAndMinutes() {
        MainWindow w;
        w.command(0, [&](QDialog& editor) {
            auto* hour = control<QComboBox>(&editor, "t_termin_stunde");
            auto* minute = control<QComboBox>(&editor, "t_termin_minuten");
            // An out-of-range hour (24) or minute (75) is not taken; the boxes keep their values
            // 07 and 30. Single digits such as 9 and 7 are accepted.
            typeInto(hour, QStringLiteral("24"));
            QCOMPARE(hour->currentText(), QStringLiteral("07"));
            typeInto(minute, QStringLiteral("75"));
            QCOMPARE(minute->currentText(), QStringLiteral("30"));
            typeInto(hour, QStringLiteral("9"));
            typeInto(minute, QStringLiteral("7"));
            // The alarm follows the appointment's time; its own boxes change alone.
            QCOMPARE(control<QComboBox>(&editor, "t_alarm_stunde")->currentText(), QStringLiteral("9"));
            QCOMPARE(control<QComboBox>(&editor, "t_alarm_minuten")->currentText(), QStringLiteral("7"));
            // A text typed into the alarm's own minutes leaves the appointment's minute alone. The
            // saved alarm time then reads 09:00, while the appointment time is saved zero-padded
            // as 09:07.
            typeInto(control<QComboBox>(&editor, "t_alarm_minuten"), QStringLiteral("x"));
            QCOMPARE(minute->currentText(), QStringLiteral("7"));
            click(&editor, "db_ok");
        });
        QCOMPARE(row("t3 || '|' || t4"), QStringLiteral("09:07|09:00"));
    }

    void firmForAllOrForOneUser() {
        MainWindow w;
        // A second user who has signed in once, so that the owner key of their password is known.
        UserStore::add(Session::data().db(),
                       {QStringLiteral("Zora"), Passwords::hash(QStringLiteral("geheim"))});
        // Only once the owner key is remembered for Zora can an appointment be written under her
        // name.
        const QString zoraKey = Passwords::ownerKey(Session::data().db(), QStringLiteral("geheim"));
        UserStore::rememberOwnerKey(Session::data().db(), QStringLiteral("Zora"), zoraKey);
        for (const QString& chosen : {QStringLiteral("!alle Mitarbeiter"), QStringLiteral("Zora")}) {
            w.command(0, [&](QDialog& editor) {
                click(&editor, "t_o_firma");
                QVERIFY(control<QWidget>(&editor, "t_f_für")->isVisibleTo(&editor));
                auto* names = control<QComboBox>(&editor, "t_k_name");
                QCOMPARE(names->findText(QStringLiteral("Mitarbeiter1")) >= 0, true);
                names->setFocus();
                // Typing the first letter picks the matching entry, '!' for the all-staff entry
                // and 'Z' for Zora.
                QTest::keyClicks(names, chosen.left(1));
                QCOMPARE(names->currentText(), chosen);
                click(&editor, "db_ok");
            });
        }
        // "all staff" is saved as a firm row with the firm key. An appointment for one user is
        // saved as private, under that user's name and her owner key.
        QCOMPARE(
            texts(QStringLiteral("SELECT t6 || '|' || t_name || '|' || t_password FROM termine ORDER BY "
                                 "t_nummer")),
            (QStringList{QStringLiteral("F|!alle Mitarbeiter|firma"), QStringLiteral("P|Zora|") + zoraKey}));
        // Zora's appointment has left the signed-in user's list.
        QCOMPARE(w.list()->model()->rowCount(), 1);
    }

    void ownerKeyNotKnownYet() {
        MainWindow w;
        UserStore::add(Session::data().db(),
                       {QStringLiteral("Zora"), Passwords::hash(QStringLiteral("geheim"))});
        w.command(0, [&](QDialog& editor) {
            click(&editor, "t_o_firma");
            auto* names = control<QComboBox>(&editor, "t_k_name");
            names->setFocus();
            // Zora has a password but no remembered owner key. OK therefore shows a message and
            // keeps the editor open, and Cancel then leaves the table empty.
            QTest::keyClicks(names, QStringLiteral("Z"));
            click(&editor, "db_ok");
            QVERIFY(editor.isVisible());
            click(&editor, "db_abbr");
        });
        QCOMPARE(w.seams.messages.shown.size(), 1);
        QVERIFY(w.seams.messages.shown.first().startsWith(QStringLiteral("Der Termin kann für 'Zora' erst")));
        QCOMPARE(row("count(*)"), QStringLiteral("0"));
    }

    void releasingALinkStoresZero() {
        MainWindow w;
        const qint64 number = w.addAppointment(QStringLiteral("01.03.2027"), QStringLiteral("01.03.2027"), 1);
        w.select(0);
        w.command(1, [&](QDialog& editor) {
            QCOMPARE(control<QGroupBox>(&editor, "Frame_ok_abbrechen")->title(), QStringLiteral("Ändern"));
            // The linked address 1 shows as first name, then name, with a trailing space, and as
            // postcode and place separated by two spaces.
            QCOMPARE(control<QLabel>(&editor, "t_l_v_name")->text(), QStringLiteral("Eva Abel "));
            QCOMPARE(control<QLabel>(&editor, "t_l_v_ort")->text(), QStringLiteral("45468  Mülheim"));
            QCOMPARE(control<QPushButton>(&editor, "t_c_verkn_lösen")->text(),
                     QStringLiteral("Verknüpfung mit Adresse lösen"));
            click(&editor, "t_c_verkn_lösen");
            QCOMPARE(control<QLabel>(&editor, "t_l_v_name")->text(), QString());
            click(&editor, "db_ok");
        });
        // Releasing the link writes 0 into ta_nummer. The times and the alarm date set by
        // addAppointment come back unchanged.
        QCOMPARE(row("ta_nummer || '|' || t3 || '|' || t4 || '|' || t7", number),
                 QStringLiteral("0|10:00|09:45|01.03.2027"));
    }

    // An appointment of the firm linked with a customer private to another user shows nothing of that
    // customer, in any mode, and keeps its link when saved.
    void linkedPrivateAddressOfAnotherUserShowsNothing() {
        MainWindow w;
        // A private address whose owner key is derived from another password than the signed-in
        // user's, so it belongs to someone else.
        exec(QStringLiteral(
                 "INSERT INTO adressen (ad_name1, ad_vorname, ad_strasse, ad_plz, ad_ort, ad_telefon1, "
                 "ad_ansprech, ad_firma_privat, ad_password, ad_name) VALUES ('Annas', 'Kundin', "
                 "'Gasse 2', '12345', 'Irgendwo', '0123 9', 'Frau Still', 'P', ?, 'Anna')"),
             {Passwords::ownerKey(Session::data().db(), QStringLiteral("anna"))});
        const qint64 customer =
            texts(QStringLiteral("SELECT max(ad_nummer) FROM adressen")).value(0).toLongLong();
        const qint64 number =
            w.addAppointment(QStringLiteral("01.03.2027"), QStringLiteral("01.03.2027"), customer);
        const char* const labels[] = {"t_l_v_name", "t_l_v_strasse", "t_l_v_ort", "t_l_v_tel",
                                      "t_l_v_ansprech"};
        // Modes 1, 2 and 3 are change, delete and copy. Each is opened and cancelled, and all five
        // customer labels must stay empty.
        for (int mode : {1, 2, 3}) {
            w.select(0);
            QStringList shown;
            w.command(mode, [&](QDialog& editor) {
                for (const char* label : labels)
                    shown << control<QLabel>(&editor, label)->text();
                click(&editor, "db_abbr");
            });
            QCOMPARE(shown, QStringList(5, QString()));
        }
        w.select(0);
        // Saving the change must keep ta_nummer pointing at that customer, even though nothing of
        // the customer was shown.
        w.command(1, [&](QDialog& editor) { click(&editor, "db_ok"); });
        QCOMPARE(row("ta_nummer", number), QString::number(customer));
    }

    // Another workstation deletes the appointment while it is open: OK asks; "Ja" stores it again under its
    // number, "Nein" drops the changes and the list goes on without it.
    void deletedElsewhereWhileOpen_data() {
        QTest::addColumn<bool>("storeAgain");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void deletedElsewhereWhileOpen() {
        QFETCH(bool, storeAgain);
        MainWindow w;
        const qint64 number = w.addAppointment(QStringLiteral("01.03.2027"), QStringLiteral("01.03.2027"));
        const QString created = QStringLiteral("2027-01-02T03:04:05");
        // A known creation stamp, so the test can check that a row stored again keeps it.
        exec(QStringLiteral("UPDATE termine SET t_erfasst = ?"), {created});
        w.select(0);
        w.seams.messages.answers.push(storeAgain);
        bool closed = false;
        w.command(1, [&](QDialog& editor) {
            // A second connection to the same data file plays the other workstation, deleting the
            // row while the editor holds it.
            Database other = Database::open(Session::data().path(), FileKind::Data);
            Sql::exec(other.db(), QStringLiteral("DELETE FROM termine WHERE t_nummer = ?"), {number});
            typeInto(control<QComboBox>(&editor, "t1"), QStringLiteral("Verlegt"));
            click(&editor, "db_ok");
            closed = !editor.isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(w.seams.messages.asked,
                 QStringList{"Der Datensatz wurde inzwischen an einem anderen "
                             "Arbeitsplatz gelöscht. Soll er neu gespeichert werden?"});
        // With "Ja" the row comes back under its old number, with the new keyword, its date and
        // its creation stamp. With "Nein" the table is empty.
        QCOMPARE(row("t_nummer || '|' || t1 || '|' || t2 || '|' || coalesce(t_erfasst, '')"),
                 storeAgain ? QStringLiteral("%1|Verlegt|01.03.2027|%2").arg(number).arg(created)
                            : QString());
        QCOMPARE(w.list()->model()->rowCount(), storeAgain ? 1 : 0);
        // Either way the main window's tab strip is enabled again after the editor closes.
        QVERIFY(control<QTabBar>(w.form.get(), "TabStrip2")->isEnabled());
    }

    void cancelWritesNothing() {
        MainWindow w;
        const qint64 number = w.addAppointment(QStringLiteral("01.03.2027"), QStringLiteral("01.03.2027"));
        const QString before = row("t1 || t2 || t3 || t4 || t5 || t7 || coalesce(t_geaendert, '')", number);
        w.select(0);
        w.command(1, [&](QDialog& editor) {
            typeInto(control<QComboBox>(&editor, "t1"), QStringLiteral("Anders"));
            // Cancel is tested after both a text change and the alarm tick, and Escape is tested
            // on a new appointment. None of them may touch the row, its change stamp or the count.
            click(&editor, "t_check_alarm");
            click(&editor, "db_abbr");
        });
        w.command(0, [&](QDialog& editor) {
            typeInto(control<QComboBox>(&editor, "t1"), QStringLiteral("Neu"));
            QTest::keyClick(&editor, Qt::Key_Escape);
        });
        QCOMPARE(row("t1 || t2 || t3 || t4 || t5 || t7 || coalesce(t_geaendert, '')", number), before);
        QCOMPARE(row("count(*)"), QStringLiteral("1"));
        QVERIFY(Modul::g_terminnummer.isEmpty());
    }

    void deleteAndCopy() {
        MainWindow w;
        const qint64 number = w.addAppointment(QStringLiteral("01.03.2027"), QStringLiteral("01.01.9999"), 1);
        w.select(0);
        // The copy is taken from an appointment linked with address 1 whose alarm date is
        // 01.01.9999. That date shows as "keine Alarmierung" ticked, and the link cannot be
        // released in copy mode.
        w.command(3, [&](QDialog& editor) {
            QCOMPARE(control<QGroupBox>(&editor, "Frame_ok_abbrechen")->title(), QStringLiteral("Kopieren"));
            QVERIFY(!control<QPushButton>(&editor, "t_c_verkn_lösen")->isEnabled());
            QVERIFY(control<QCheckBox>(&editor, "t_check_alarm")->isChecked());
            click(&editor, "db_ok");
        });
        // The copy repeats keyword, date, time, alarm date and link exactly, so both rows read the
        // same.
        QCOMPARE(
            texts(QStringLiteral("SELECT t1 || '|' || t2 || '|' || t3 || '|' || t7 || '|' || ta_nummer FROM "
                                 "termine ORDER BY t_nummer")),
            (QStringList{QStringLiteral("Besprechung|01.03.2027|10:00|01.01.9999|1"),
                         QStringLiteral("Besprechung|01.03.2027|10:00|01.01.9999|1")}));
        // The list stays on the appointment copied.
        QCOMPARE(
            w.list()->model()->data(w.list()->model()->index(w.list()->currentIndex().row(), 0)).isValid(),
            true);

        w.select(0);
        w.command(2, [&](QDialog& editor) {
            QCOMPARE(control<QGroupBox>(&editor, "Frame_ok_abbrechen")->title(), QStringLiteral("Löschen"));
            QVERIFY(!control<QComboBox>(&editor, "t1")->isEnabled());
            QVERIFY(!control<QPushButton>(&editor, "db_c_memo_termine")->isEnabled());
            // In delete mode the fields and the memo button are disabled, and the customer label
            // shows only the name, followed by two spaces.
            QCOMPARE(control<QLabel>(&editor, "t_l_v_name")->text(), QStringLiteral("Abel  "));
            click(&editor, "db_ok");
        });
        // One of the two identical rows is gone, and the delete leaves Modul::g_loeschen at
        // "nein".
        QCOMPARE(row("count(*)"), QStringLiteral("1"));
        QCOMPARE(Modul::g_loeschen, QStringLiteral("nein"));
        Q_UNUSED(number);
    }

    void keywords() {
        MainWindow w;
        const int before = texts(QStringLiteral("SELECT count(*) FROM aw_termin")).value(0).toInt();
        w.command(0, [&](QDialog& editor) {
            auto* keyword = control<QComboBox>(&editor, "t1");
            typeInto(keyword, QStringLiteral("Zahnarzt Dr. Öztürk"));
            click(&editor, "t_c_hinzufügen");
            QVERIFY(keyword->findText(QStringLiteral("Zahnarzt Dr. Öztürk")) >= 0);
            // A text that an entry begins with is not added again, whatever its case.
            typeInto(keyword, QStringLiteral("zahnarzt"));
            click(&editor, "t_c_hinzufügen");
            // Shift+Del removes the entry last chosen from the list; the box keeps its text.
            keyword->setFocus();
            const int at = keyword->findText(QStringLiteral("Zahnarzt Dr. Öztürk"));
            // The current index is put next to the entry so that an arrow key moves onto it,
            // because Shift+Del acts on the entry last chosen from the list. If the entry is at
            // index 0, the test starts from below it instead.
            keyword->setCurrentIndex(at > 0 ? at - 1 : at + 1);
            QTest::keyClick(QApplication::focusWidget(), at > 0 ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(keyword->currentIndex(), at);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ShiftModifier);
            QCOMPARE(keyword->findText(QStringLiteral("Zahnarzt Dr. Öztürk")), -1);
            QCOMPARE(keyword->currentText(), QStringLiteral("Zahnarzt Dr. Öztürk"));
            click(&editor, "db_abbr");
        });
        // After Cancel the keyword table holds as many rows as before, though entries were added
        // and removed in the box.
        QCOMPARE(texts(QStringLiteral("SELECT count(*) FROM aw_termin")).value(0).toInt(), before);
    }

    void storedDateThatIsNoDate() {
        MainWindow w;
        // The alarm date 31.02.2027 is stored as text but is no real date. Opening the change then
        // shows exactly one message, compared literally together with its trailing number.
        w.addAppointment(QStringLiteral("01.03.2027"), QStringLiteral("31.02.2027"));
        w.select(0);
        w.command(1, [&](QDialog& editor) { click(&editor, "db_abbr"); });
        QCOMPARE(w.seams.messages.shown,
                 QStringList{
                     "Datentypen in Kriterienausdruck unverträglich: '31.02.2027' ist kein gültiges Datum. "
                     "3464"});
    }

    void memoWritesTheAppointmentAtOnce() {
        MainWindow w;
        w.command(0, [&](QDialog& editor) {
            typeInto(control<QComboBox>(&editor, "t1"), QStringLiteral("Kundentermin"));
            w.seams.opener.handlers.push(acting([](QDialog& memo) {
                // The memo handler finds the appointment already in the table, so clicking the
                // memo button first stores the new appointment. The editor then continues in
                // change mode.
                QCOMPARE(texts(QStringLiteral("SELECT t1 FROM termine")), QStringList{"Kundentermin"});
                typeText(control<QPlainTextEdit>(&memo, "me_t_notiz"),
                         QStringLiteral("Unterlagen mitbringen"));
                QTest::mouseClick(control<QPushButton>(&memo, "db_ok"), Qt::LeftButton);
            }));
            click(&editor, "db_c_memo_termine");
            QCOMPARE(control<QGroupBox>(&editor, "Frame_ok_abbrechen")->title(), QStringLiteral("Ändern"));
            typeInto(control<QComboBox>(&editor, "t1"), QStringLiteral("Kundentermin Abel"));
            click(&editor, "db_ok");
        });
        // The editor's OK afterwards writes the changed keyword onto that same row, next to the
        // memo and its "Ja" mark.
        QCOMPARE(row("t1 || '|' || t_memo || '|' || t_memo_jn"),
                 QStringLiteral("Kundentermin Abel|Unterlagen mitbringen|Ja"));
    }

    void linkWithACustomerChosenInTheMainWindow() {
        MainWindow w;
        // "herstellen" stores the new appointment and lets the user choose a customer.
        w.command(0, [&](QDialog& editor) {
            typeInto(control<QComboBox>(&editor, "t1"), QStringLiteral("Aufmaß"));
            // In a new appointment the link button stores the appointment, still unlinked, and
            // closes the editor. The main window moves to the addresses (tab 1), records the link
            // path and blocks the tab strip and "new" until a customer is chosen.
            click(&editor, "t_c_verkn_lösen");
        });
        QCOMPARE(row("t1 || '|' || ta_nummer"), QStringLiteral("Aufmaß|0"));
        QCOMPARE(w.form->currentTab(), 1);
        QCOMPARE(Modul::g_terminweg, QStringLiteral("termin-->adresse-->termin"));
        QVERIFY(!control<QTabBar>(w.form.get(), "TabStrip2")->isEnabled());
        QVERIFY(!control<QPushButton>(w.form.get(), "db_neu_0")->isEnabled());
        auto* link = control<QPushButton>(w.form.get(), "ad_c_termin");
        QCOMPARE(link->text(), QStringLiteral("Diese Adresse mit Termin verknüpfen"));

        // The customer chosen there comes into the appointment, which the save links.
        w.select(0);
        w.seams.opener.handlers.push(acting([&](QDialog& editor) {
            QCOMPARE(control<QGroupBox>(&editor, "Frame_ok_abbrechen")->title(), QStringLiteral("Ändern"));
            QCOMPARE(control<QComboBox>(&editor, "t1")->currentText(), QStringLiteral("Aufmaß"));
            QCOMPARE(control<QLabel>(&editor, "t_l_v_name")->text(), QStringLiteral("Eva Abel  "));
            QCOMPARE(control<QPushButton>(&editor, "t_c_verkn_lösen")->text(),
                     QStringLiteral("Verknüpfung mit Adresse lösen"));
            click(&editor, "db_ok");
        }));
        // Linking from the address row opens the stored appointment in change mode with address 1
        // filled in. Its OK writes the link, returns to tab 5 and clears the path, link and number
        // state.
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(row("t1 || '|' || ta_nummer"), QStringLiteral("Aufmaß|1"));
        QCOMPARE(w.form->currentTab(), 5);
        QVERIFY(control<QTabBar>(w.form.get(), "TabStrip2")->isEnabled());
        QVERIFY(Modul::g_terminweg.isEmpty());
        QVERIFY(Modul::g_verknuepfung.isEmpty());
        QVERIFY(Modul::g_terminnummer.isEmpty());
    }

    void madeForACustomer() {
        MainWindow w; // leaves the appointments in the table view, which the tab keeps
        // The address tab's button offers a new appointment for the address when no link path is
        // pending, as after a fresh start.
        w.form->selectTab(1);
        auto* link = control<QPushButton>(w.form.get(), "ad_c_termin");
        QCOMPARE(link->text(), QStringLiteral("Termin zu dieser Adresse erfassen"));
        w.select(0);
        w.seams.opener.handlers.push(acting([&](QDialog& editor) {
            QCOMPARE(control<QLabel>(&editor, "t_l_v_name")->text(), QStringLiteral("Eva Abel  "));
            // Made for a customer, the appointment cannot release its link or open a memo in the
            // editor. Saving stores ta_nummer 1 and moves the main window to the appointments.
            QVERIFY(!control<QPushButton>(&editor, "t_c_verkn_lösen")->isEnabled());
            QVERIFY(!control<QPushButton>(&editor, "db_c_memo_termine")->isEnabled());
            click(&editor, "db_ok");
        }));
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(row("ta_nummer"), QStringLiteral("1"));
        QCOMPARE(w.form->currentTab(), 5);
        QVERIFY(w.list()->currentIndex().isValid());
        QVERIFY(Modul::g_terminnummer.isEmpty());

        // Cancelled, the main window goes back to its customers.
        w.form->selectTab(1);
        w.select(0);
        w.seams.opener.handlers.push(acting([&](QDialog& editor) { click(&editor, "db_abbr"); }));
        // Cancelling this editor writes nothing and leaves the main window on the addresses, so
        // the table still holds only the first appointment.
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(w.form->currentTab(), 1);
        QCOMPARE(row("count(*)"), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestTermineForm)
#include "tst_termine_form.moc"
