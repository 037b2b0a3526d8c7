// The appointments' week view, the calendar sheet and the alarm check of the main window, on a clock the test
// sets.
#include "AlarmBeep.h"
#include "AppointmentRules.h"
#include "Database.h"
#include "Haupt_Form.h"
#include "LazyTableModel.h"
#include "Modul.h"
#include "OrganiserWindows.h"
#include "Passwords.h"
#include "ProgramEnd.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

using SessionData::exec;

void addAppointment(const QString& keyword, const QString& date, const QString& time, const QString& owner,
                    const QString& alarmDate = QStringLiteral("01.01.9999"),
                    const QString& alarmTime = QString(),
                    const QString& name = QStringLiteral("Mitarbeiter1")) {
    exec(QStringLiteral("INSERT INTO termine (t1, t2, t3, t4, t5, t6, t7, t_name, t_password, ta_nummer) "
                        "VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, 0)"),
         {keyword, date, time, alarmTime, owner == QLatin1String("firma") ? "F" : "P", alarmDate, name,
          owner});
}

struct Fixture {
    TempProgramDir dir;
    SeamGuard seams;
    QDateTime clock;
    Haupt_Form form;
    QString otherKey;

    explicit Fixture(const QDateTime& at)
        : clock(at) {
        dir.signIn();
        otherKey = Passwords::ownerKey(Session::data().db(), QStringLiteral("anders"));
        form.setClock([this] { return clock; });
        // The extra tabs are shown from the start.
        Sql::exec(Session::data().db(), QStringLiteral("UPDATE optionen SET o_start_tab = 3"));
    }
    void start() {
        form.show();
        QApplication::setActiveWindow(&form);
        form.startUp(QSize(1920, 1080));
        form.selectTab(5);
    }
    QStringList day(int i) {
        LazyTableModel& model = form.dayModel(i);
        QStringList keywords;
        for (int row = 0; row < model.rowCount(); ++row)
            keywords << model.value(row, QStringLiteral("t1")).toString();
        return keywords;
    }
    QString label(const char* name) { return child<QLabel>(&form, name)->text(); }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(&form, name), Qt::LeftButton); }
    QWidget* dayGrid(int i) {
        return child<QTableView>(&form, qPrintable(QStringLiteral("DBGrid3_%1").arg(i)))->viewport();
    }
};

QDateTime at(int day, int month, int year, int hour = 10, int minute = 0, int second = 0) {
    return {QDate(year, month, day), QTime(hour, minute, second)};
}

// An editor standing in for the appointment editor: it notes the mode and the date it was given.
struct EditorProbe {
    QStringList calls;
    EditorProbe() {
        WindowRegistry::add(QStringLiteral("Termine_Form"), [this](QWidget* parent) {
            calls << QStringLiteral("%1 %2 %3")
                         .arg(Modul::g_bearbeitungsart)
                         .arg(Modul::g_termindatum, Modul::g_satznummer);
            auto dialog = std::make_unique<QDialog>(parent);
            dialog->setObjectName(QStringLiteral("Termine_Form"));
            return dialog;
        });
    }
    ~EditorProbe() { WindowRegistry::add(QStringLiteral("Termine_Form"), {}); }
};

// A modal window in its own loop: `act` works in it once it is the active window, as the user does.
ScriptedOpener::Handler inItsLoop(std::function<void(QDialog&)> act) {
    return [act](QDialog& window) {
        QTimer::singleShot(0, &window, [&window, act] {
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }))
                qWarning("%s is not the active window", qPrintable(window.objectName()));
            act(window);
        });
        // A test that fails in the window leaves none waiting.
        QTimer::singleShot(10000, &window, [&window] { window.reject(); });
        return window.exec();
    };
}

// Keys to the widget that has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

class WeekViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        ProgramEnd::reset();
        OrganiserWindows::registerAll();
    }

    // A yearly birthday entry shows on its day and month in every year; other entries only on their date.
    void weekListsTheDaysAndTheBirthdaysOfEveryYear_data() {
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("2026, a Tuesday") << at(17, 3, 2026) << QStringList{"Geburtstag von Eva", "Zahnarzt"};
        QTest::newRow("2031, a Monday") << at(17, 3, 2031) << QStringList{"Geburtstag von Eva"};
        QTest::newRow("leap year 2024, a Sunday") << at(17, 3, 2024) << QStringList{"Geburtstag von Eva"};
    }
    void weekListsTheDaysAndTheBirthdaysOfEveryYear() {
        QFETCH(QDateTime, clock);
        QFETCH(QStringList, listed);
        Fixture f(clock);
        addAppointment(QStringLiteral("Zahnarzt"), QStringLiteral("17.03.2026"), QStringLiteral("09:00"),
                       QStringLiteral("firma"));
        addAppointment(QStringLiteral("Geburtstag von Eva"), QStringLiteral("17.03.1960"),
                       QStringLiteral("00:00"), QString());
        // Not yearly, another user's, and a birthday on another day.
        addAppointment(QStringLiteral("Treffen 1960"), QStringLiteral("17.03.1960"), QStringLiteral("10:00"),
                       QStringLiteral("firma"));
        addAppointment(QStringLiteral("Geburtstag von Fremd"), QStringLiteral("17.03.1970"),
                       QStringLiteral("00:00"), f.otherKey, {}, {}, QStringLiteral("anders"));
        addAppointment(QStringLiteral("Geburtstag von Ina"), QStringLiteral("18.04.1980"),
                       QStringLiteral("00:00"), QStringLiteral("firma"));
        f.start();

        // 17 March, whichever weekday it is that year.
        const int birthday = QDate(clock.date().year(), 3, 17).dayOfWeek() - 1;
        for (int i = 0; i < 7; ++i)
            QCOMPARE(f.day(i), i == birthday ? listed : QStringList{});
        const QDate monday = clock.date().addDays(1 - clock.date().dayOfWeek());
        QCOMPARE(f.label("ht_l_wotag_0"), QStringLiteral("Mo"));
        QCOMPARE(f.label("ht_l_wotag_6"), QStringLiteral("So"));
        QCOMPARE(f.label("ht_l_datum_1"), monday.addDays(1).toString(QStringLiteral("dd.MM.yyyy ")));
        // Today's grid light cyan, the others grey; the weekend's labels dark red.
        const int today = clock.date().dayOfWeek() - 1;
        QVERIFY(child<QTableView>(&f.form, qPrintable(QStringLiteral("DBGrid3_%1").arg(today)))
                    ->styleSheet()
                    .contains(QStringLiteral("#80ffff")));
        QVERIFY(child<QTableView>(&f.form, qPrintable(QStringLiteral("DBGrid3_%1").arg((today + 1) % 7)))
                    ->styleSheet()
                    .contains(QStringLiteral("#c0c0c0")));
        QVERIFY(child<QLabel>(&f.form, "ht_l_wotag_5")->styleSheet().contains(QStringLiteral("#c00000")));
        QVERIFY(child<QLabel>(&f.form, "ht_l_wotag_0")->styleSheet().contains(QStringLiteral("#0000c0")));
        QCOMPARE(f.label("h_l_status"), QStringLiteral(" %1  Termine ausgewählt").arg(listed.size()));
        QCOMPARE(f.seams.messages.shown, QStringList{});
    }

    // A day longer than its first screen is listed whole in the order of the sort choice, with the birthdays
    // of earlier and later years and of the day itself among its appointments, and the week's count follows
    // it.
    void aLongDayIsListedWholeInOrderAndCounted_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("head");
        QTest::addColumn<QStringList>("tail");
        // By date: the birthday entry of 1960 first, the one of 2030 last, today's at its time.
        QTest::newRow("Termin-Datum") << 0 << QStringList{"Geburtstag von Alt", "Termin 00", "Termin 01"}
                                      << QStringList{"Termin 38", "Termin 39", "Geburtstag von Jung"};
        QTest::newRow("Termin-Stichwort")
            << 1
            << QStringList{"Geburtstag von Alt", "Geburtstag von Heute", "Geburtstag von Jung", "Termin 00"}
            << QStringList{"Termin 39"};
    }
    void aLongDayIsListedWholeInOrderAndCounted() {
        QFETCH(int, choice);
        QFETCH(QStringList, head);
        QFETCH(QStringList, tail);
        Fixture f(at(18, 3, 2026));
        // Entered backwards, so neither the record numbers nor the table's order give the list's.
        for (int i = 39; i >= 0; --i)
            addAppointment(QStringLiteral("Termin %1").arg(i, 2, 10, QLatin1Char('0')),
                           QStringLiteral("18.03.2026"), QTime(8, 0).addSecs(60 * i).toString(u"HH:mm"),
                           QStringLiteral("firma"));
        addAppointment(QStringLiteral("Geburtstag von Jung"), QStringLiteral("18.03.2030"),
                       QStringLiteral("00:00"), QStringLiteral("firma"));
        addAppointment(QStringLiteral("Geburtstag von Heute"), QStringLiteral("18.03.2026"),
                       QStringLiteral("08:10"), Modul::g_passwort);
        addAppointment(QStringLiteral("Geburtstag von Alt"), QStringLiteral("18.03.1960"),
                       QStringLiteral("00:00"), QStringLiteral("firma"));
        // Another user's appointment and birthday on the day, and the next day's appointment.
        addAppointment(QStringLiteral("Fremd"), QStringLiteral("18.03.2026"), QStringLiteral("08:05"),
                       f.otherKey, {}, {}, QStringLiteral("anders"));
        addAppointment(QStringLiteral("Geburtstag von Fremd"), QStringLiteral("18.03.1999"),
                       QStringLiteral("00:00"), f.otherKey, {}, {}, QStringLiteral("anders"));
        addAppointment(QStringLiteral("Zahnarzt"), QStringLiteral("19.03.2026"), QStringLiteral("09:00"),
                       QStringLiteral("firma"));
        f.start();
        if (choice != 0) {
            auto* sort = child<QComboBox>(&f.form, "suchbegriff");
            QTest::mouseClick(sort, Qt::LeftButton);
            QTRY_VERIFY(sort->view()->isVisible());
            for (int i = 0; i < choice; ++i)
                QTest::keyClick(sort->view(), Qt::Key_Down);
            QTest::keyClick(sort->view(), Qt::Key_Return);
            QCOMPARE(sort->currentIndex(), choice);
        }
        QTRY_COMPARE(f.label("h_l_status"), QStringLiteral(" 44  Termine ausgewählt"));
        const QStringList listed = f.day(2);
        QCOMPARE(listed.size(), 43);
        QCOMPARE(listed.mid(0, head.size()), head);
        QCOMPARE(listed.mid(listed.size() - tail.size()), tail);
        // Every row once, whichever of the two parts it came from.
        QCOMPARE(QSet<QString>(listed.begin(), listed.end()).size(), 43);
        QVERIFY(!listed.contains(QStringLiteral("Fremd")));
        if (choice == 0)
            QCOMPARE(listed.indexOf(QStringLiteral("Geburtstag von Heute")),
                     listed.indexOf(QStringLiteral("Termin 10")) - 1);
        QCOMPARE(f.day(3), QStringList{"Zahnarzt"});
        QCOMPARE(f.seams.messages.shown, QStringList{});
    }

    void pagingTodayAndTheTableView() {
        Fixture f(at(18, 3, 2026));
        addAppointment(QStringLiteral("Ostern"), QStringLiteral("06.04.2026"), QStringLiteral("09:00"),
                       QStringLiteral("firma"));
        f.start();
        QCOMPARE(f.label("ht_l_datum_0"), QStringLiteral("16.03.2026 "));
        for (int i = 0; i < 3; ++i)
            f.click("ht_c_w_vor");
        QCOMPARE(f.label("ht_l_datum_0"), QStringLiteral("06.04.2026 "));
        QCOMPARE(f.day(0), QStringList{"Ostern"});
        QTest::mouseClick(f.form.findChild<QPushButton*>(QStringLiteral("ht_c_w_zurück")), Qt::LeftButton);
        QCOMPARE(f.label("ht_l_datum_0"), QStringLiteral("30.03.2026 "));
        f.click("ht_c_w_heute");
        QCOMPARE(f.label("ht_l_datum_0"), QStringLiteral("16.03.2026 "));
        QCOMPARE(f.day(0), QStringList{});

        // The table view lists the appointments; the view chosen is kept when the tab is entered again.
        f.click("ht_c_tabelle");
        QCOMPARE(Modul::g_ansicht, QStringLiteral("tabelle"));
        QVERIFY(child<QTableView>(&f.form, "DBGrid1")->isVisible());
        QVERIFY(!child<QWidget>(&f.form, "ht_p_woche")->isVisible());
        QCOMPARE(f.form.listModel().rowCount(), 1);
        f.form.selectTab(1);
        f.form.selectTab(5);
        QVERIFY(child<QPushButton>(&f.form, "ht_c_woche")->isVisible());
        f.click("ht_c_woche");
        QVERIFY(child<QWidget>(&f.form, "ht_p_woche")->isVisible());
        QVERIFY(!child<QTableView>(&f.form, "DBGrid1")->isVisible());
    }

    void dayActionsOpenTheEditorOnTheDay() {
        Fixture f(at(18, 3, 2026));
        EditorProbe editor;
        addAppointment(QStringLiteral("Zahnarzt"), QStringLiteral("17.03.2026"), QStringLiteral("09:00"),
                       QStringLiteral("firma"));
        const QString number = SessionData::texts(QStringLiteral("SELECT t_nummer FROM termine")).first();
        f.start();

        // Commands 1 to 3 wait for a day to be clicked.
        f.click("db_neu_1");
        QCOMPARE(editor.calls, QStringList{});

        // A double click on an empty day proposes it for a new appointment.
        QTest::mouseDClick(f.dayGrid(4), Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(editor.calls, QStringList{"0 20.03.26 "});

        // On a day with appointments the row clicked is changed, and command 2 deletes it.
        editor.calls.clear();
        QTest::mouseDClick(f.dayGrid(1), Qt::LeftButton, {}, QPoint(20, 5));
        f.click("db_neu_2");
        QCOMPARE(editor.calls, (QStringList{"1 17.03.26 " + number, "2 17.03.26 " + number}));
        QCOMPARE(f.form.listModel().rowCount(), 1);
        QCOMPARE(f.form.listModel().value(0, QStringLiteral("t1")).toString(), QStringLiteral("Zahnarzt"));
        QCOMPARE(f.day(1), QStringList{"Zahnarzt"});
    }

    // A new appointment saved in the editor shows in its day at once, also when it is the first thing done in
    // the week.
    void newAppointmentShowsInTheWeek_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("day");
        QTest::newRow("Neuen Termin erfassen") << false << 2;
        QTest::newRow("double click on an empty day") << true << 4;
    }
    void newAppointmentShowsInTheWeek() {
        QFETCH(bool, doubleClick);
        QFETCH(int, day);
        Fixture f(at(18, 3, 2026));
        AppointmentRules::setClock([&f] { return f.clock; });
        const auto restore = qScopeGuard([] { AppointmentRules::setClock({}); });
        addAppointment(QStringLiteral("Zahnarzt"), QStringLiteral("17.03.2026"), QStringLiteral("09:00"),
                       QStringLiteral("firma"));
        f.start();
        QString proposed;
        QString typedInto;
        f.seams.opener.handlers.push(inItsLoop([&](QDialog& editor) {
            proposed = child<QLabel>(&editor, "t2")->text();
            typedInto = QApplication::focusWidget()->objectName();
            typeText(QApplication::focusWidget(), QStringLiteral("Friseur"));
            press(Qt::Key_O, Qt::AltModifier);
        }));
        if (doubleClick)
            QTest::mouseDClick(f.dayGrid(day), Qt::LeftButton, {}, QPoint(20, 5));
        else
            f.click("db_neu_0");
        QCOMPARE(f.seams.opener.opened, QStringList{"Termine_Form"});
        QCOMPARE(typedInto, QStringLiteral("t1"));
        QCOMPARE(proposed, QDate(2026, 3, 16).addDays(day).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(f.seams.messages.shown, QStringList{});
        QCOMPARE(f.day(day), QStringList{"Friseur"});
        QCOMPARE(f.day(1), QStringList{"Zahnarzt"});
        QCOMPARE(f.label("h_l_status"), QStringLiteral(" 2  Termine ausgewählt"));
    }

    // A day action proposes its day for a new appointment until the week is shown anew.
    void todayIsProposedAgainAfterHeute() {
        Fixture f(at(18, 3, 2026));
        f.start();
        QStringList proposed;
        const ScriptedOpener::Handler cancel = inItsLoop([&](QDialog& editor) {
            proposed << child<QLabel>(&editor, "t2")->text();
            press(Qt::Key_Escape);
        });
        f.seams.opener.handlers.push(cancel);
        f.seams.opener.handlers.push(cancel);
        QTest::mouseDClick(f.dayGrid(4), Qt::LeftButton, {}, QPoint(20, 5));
        f.click("ht_c_w_heute");
        f.click("db_neu_0");
        QCOMPARE(proposed, (QStringList{"20.03.2026", "18.03.2026"}));
        QCOMPARE(f.seams.messages.shown, QStringList{});
    }

    // The German calendar week of the day the sheet shows.
    void calendarSheetShowsTheIsoWeek_data() {
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<QStringList>("sheet");
        QTest::newRow("Sunday 29 December 2024 ends week 52")
            << at(29, 12, 2024) << QStringList{"Dezember", "29", "Sonntag", " 52. KW"};
        QTest::newRow("Monday 30 December 2024 begins week 1")
            << at(30, 12, 2024) << QStringList{"Dezember", "30", "Montag", " 1. KW"};
        QTest::newRow("1 January 2021 is week 53")
            << at(1, 1, 2021) << QStringList{"Januar", "01", "Freitag", " 53. KW"};
        QTest::newRow("a Wednesday") << at(18, 3, 2026) << QStringList{"März", "18", "Mittwoch", " 12. KW"};
    }
    void calendarSheetShowsTheIsoWeek() {
        QFETCH(QDateTime, clock);
        QFETCH(QStringList, sheet);
        Fixture f(clock);
        f.start();
        QCOMPARE(
            (QStringList{f.label("Label1_0"), f.label("Label1_1"), f.label("Label1_2"), f.label("Label1_3")}),
            sheet);
    }

    // The minute check runs on its timer while alarm windows wait for OK: an alarm of a later minute shows
    // over the window still open. The two windows of a minute come one after the other, a third alarm of the
    // minute only beeps, and a minute looked at again raises nothing twice.
    void alarmsAreRaisedWhileAnAlarmWindowIsOpen() {
        Fixture f(at(18, 3, 2026, 9, 15, 1));
        const QString today = QStringLiteral("18.03.2026");
        const QString minute = QStringLiteral("09:15");
        addAppointment(QStringLiteral("Steuerberater"), QStringLiteral("19.03.2026"), QStringLiteral("10:00"),
                       QStringLiteral("firma"), today, minute);
        addAppointment(QStringLiteral("Zahnarzt"), today, QStringLiteral("09:30"), QString(), today, minute);
        addAppointment(QStringLiteral("Lieferung"), QStringLiteral("20.03.2026"), QStringLiteral("08:00"),
                       QStringLiteral("firma"), today, minute);
        // Another user's, another minute, another day, no alarm.
        addAppointment(QStringLiteral("Fremd"), today, QStringLiteral("09:30"), f.otherKey, today, minute,
                       QStringLiteral("anders"));
        addAppointment(QStringLiteral("Später"), today, QStringLiteral("09:30"), QString(), today,
                       QStringLiteral("09:16"));
        addAppointment(QStringLiteral("Morgen"), today, QStringLiteral("09:30"), QString(),
                       QStringLiteral("19.03.2026"), minute);
        addAppointment(QStringLiteral("Still"), today, QStringLiteral("09:30"), QString(),
                       QStringLiteral("01.01.9999"), QStringLiteral("  :  "));
        f.start();
        int beeps = 0;
        AlarmBeep::install([&] { ++beeps; });
        const auto quiet = qScopeGuard([] { AlarmBeep::install({}); });

        QStringList shown; // as each window opens: whether it stays on top
        int onTopAfterOk = 0;
        QPointer<QDialog> first;
        bool firstOpenMeanwhile = false;
        const auto ok = [](QDialog& window) {
            QTest::mouseClick(child<QPushButton>(&window, "a_c_ok"), Qt::LeftButton);
        };
        const auto alarm = [&](QDialog& window) -> int {
            const QString keyword = child<QLabel>(&window, "al_l_stichwort")->text();
            shown << window.objectName() + QLatin1Char('|') + window.windowTitle() + QLatin1Char('|') +
                         keyword + QLatin1Char('|') + child<QLabel>(&window, "al_l_termin")->text() +
                         QLatin1Char('|') +
                         QString::number(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            if (keyword == QStringLiteral("Zahnarzt")) {
                // Left open while the clock reaches the next minute.
                first = &window;
                QTimer::singleShot(0, &window, [&f] { f.clock = at(18, 3, 2026, 9, 16, 0); });
                QTimer::singleShot(3000, &window, [&window] { window.reject(); });
            } else {
                if (keyword == QStringLiteral("Später"))
                    firstOpenMeanwhile = first && first->isVisible();
                QTimer::singleShot(0, &window, [&window, ok] { ok(window); });
            }
            const int result = window.exec();
            onTopAfterOk += window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // The later alarm is answered; then the first one.
            if (keyword == QStringLiteral("Später") && first)
                QTimer::singleShot(0, first, [&first, ok] { ok(*first); });
            return result;
        };
        for (int i = 0; i < 3; ++i)
            f.seams.opener.handlers.push(alarm);

        // The minute timer fires as it does, only sooner.
        child<QTimer>(&f.form, "db_z_timer1")->setInterval(20);
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 3, 10000);
        QVERIFY(firstOpenMeanwhile);
        QCOMPARE(shown,
                 (QStringList{"Alarm1_Form|Alarm|Zahnarzt|09:30 Uhr am Mittwoch, den 18.03.2026|1",
                              "Alarm1_Form|Alarm|Später|09:30 Uhr am Mittwoch, den 18.03.2026|1",
                              "Alarm2_Form|Alarm|Steuerberater|10:00 Uhr am Donnerstag, den 19.03.2026|1"}));
        // Each of the four beeps ten times; the third of 09:15 has no window.
        QTRY_COMPARE(beeps, 40);
        // The minute looked at again and again raises nothing more.
        QTest::qWait(200);
        QCOMPARE(shown.size(), 3);
        QCOMPARE(beeps, 40);
        QCOMPARE(onTopAfterOk, 0);
        QCOMPARE(f.seams.messages.shown, QStringList{});
    }

    // A date that is no date is reported; the week and the alarms of the other appointments go on.
    void storedTextsThatAreNoDatesAreReportedAndTheOthersShow() {
        Fixture f(at(18, 3, 2026, 9, 15));
        const QString today = QStringLiteral("18.03.2026");
        addAppointment(QStringLiteral("Zahnarzt"), today, QStringLiteral("09:30"), QString(), today,
                       QStringLiteral("09:15"));
        addAppointment(QStringLiteral("Kaputt"), QStringLiteral("31.02.2026"), QStringLiteral("09:30"),
                       QString());
        addAppointment(QStringLiteral("Alarm kaputt"), today, QStringLiteral("11:00"), QString(),
                       QStringLiteral("irgendwann"), QStringLiteral("09:15"));
        f.start();
        QCOMPARE(f.seams.messages.shown.size(), 1);
        QVERIFY2(f.seams.messages.shown.first().contains(QStringLiteral("31.02.2026")),
                 qPrintable(f.seams.messages.shown.first()));
        QCOMPARE(f.day(2), (QStringList{"Zahnarzt", "Alarm kaputt"}));

        f.seams.opener.handlers.push([](QDialog& window) { return int(window.result()); });
        f.form.checkAlarms();
        QTRY_COMPARE(f.seams.opener.opened, QStringList{"Alarm1_Form"});
        QCOMPARE(Modul::g_alarm_stichwort, QStringLiteral("Zahnarzt"));
        QCOMPARE(f.seams.messages.shown.size(), 2);
        QVERIFY2(f.seams.messages.shown.last().contains(QStringLiteral("irgendwann")),
                 qPrintable(f.seams.messages.shown.last()));
        f.clock = f.clock.addSecs(59);
        f.form.checkAlarms();
        QCOMPARE(f.seams.messages.shown.size(), 2);
    }
};

QTEST_MAIN(WeekViewTest)
#include "tst_week_view.moc"
