// The appointment editor's rules: hour and minute boxes, stored times and dates, the owner of a saved
// appointment and the states of the address link.
#include "AppointmentLink.h"
#include "AppointmentRules.h"
#include "Modul.h"

#include <QtTest>

using namespace AppointmentRules;

class TestAppointmentRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before every test function, so Modul::reset gives each one the same
    // starting globals. Within one function, the globals carry over from step to step.
    void init() { Modul::reset(); }

    // Each row types one text into both boxes, and the hour and minute columns hold what each box
    // then shows. Leading digits are read, so "9x" gives 9 and "07" gives 7. Text with no leading
    // number, a sign, or nothing at all gives "0". A number above a box's range is replaced: "24"
    // makes the hour "07", and "75" or a huge value makes the minute "30". These replacements keep
    // their leading zero.
    void boxes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::newRow("in range") << "7"
                                  << "7"
                                  << "7";
        QTest::newRow("leading zero") << "07"
                                      << "7"
                                      << "7";
        QTest::newRow("last hour") << "23"
                                   << "23"
                                   << "23";
        QTest::newRow("hour too large") << "24"
                                        << "07"
                                        << "24";
        QTest::newRow("last minute") << "59"
                                     << "07"
                                     << "59";
        QTest::newRow("minute too large") << "75"
                                          << "07"
                                          << "30";
        QTest::newRow("no number") << "ab"
                                   << "0"
                                   << "0";
        QTest::newRow("number then text") << "9x"
                                          << "9"
                                          << "9";
        QTest::newRow("negative") << "-5"
                                  << "0"
                                  << "0";
        QTest::newRow("empty") << ""
                               << "0"
                               << "0";
        QTest::newRow("huge") << "99999999999"
                              << "07"
                              << "30";
    }
    // Runs once per row of boxes_data. QFETCH reads the columns by name and type, so each must
    // match its addColumn declaration.
    void boxes() {
        QFETCH(QString, typed);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QCOMPARE(hourBox(typed), hour);
        QCOMPARE(minuteBox(typed), minute);
    }

    // storedTime pads each part to two digits and joins the parts with a colon, so "7" and "7"
    // give "07:07". hourOf and minuteOf take the two parts back out, and an empty stored time
    // yields empty parts.
    void storedTimes() {
        QCOMPARE(storedTime(QStringLiteral("7"), QStringLiteral("7")), QStringLiteral("07:07"));
        QCOMPARE(storedTime(QStringLiteral("07"), QStringLiteral("30")), QStringLiteral("07:30"));
        QCOMPARE(storedTime(QStringLiteral("23"), QStringLiteral("0")), QStringLiteral("23:00"));
        // "keine Alarmierung" leaves both alarm boxes blank.
        QCOMPARE(storedTime(QStringLiteral("  "), QStringLiteral("  ")), QString());
        QCOMPARE(hourOf(QStringLiteral("09:45")), QStringLiteral("09"));
        QCOMPARE(minuteOf(QStringLiteral("09:45")), QStringLiteral("45"));
        QCOMPARE(minuteOf(QString()), QString());
    }

    // An alarm date is padded to dd.MM.yyyy, so "3.4.2027" becomes "03.04.2027". A blank or
    // impossible alarm date, such as 31 February, becomes noAlarmDate(); isBadStoredDate does not
    // flag it and alarmLabel shows it as empty. A done date that is blank or is no date, like the
    // time "12:30", is stored as an empty string.
    void storedDates() {
        QCOMPARE(storedAlarmDate(QStringLiteral("3.4.2027")), QStringLiteral("03.04.2027"));
        QCOMPARE(storedAlarmDate(QStringLiteral(" ")), noAlarmDate());
        QCOMPARE(storedAlarmDate(QStringLiteral("31.02.2027")), noAlarmDate());
        QCOMPARE(storedDoneDate(QStringLiteral(" ")), QString());
        QCOMPARE(storedDoneDate(QStringLiteral("12:30")), QString());
        QCOMPARE(storedDoneDate(QStringLiteral("01.12.2026")), QStringLiteral("01.12.2026"));
        QCOMPARE(alarmLabel(noAlarmDate()), QString());
        QVERIFY(isBadStoredDate(QStringLiteral("32.13.2026")));
        QVERIFY(isBadStoredDate(QStringLiteral("morgen")));
        QVERIFY(!isBadStoredDate(noAlarmDate()));
        QVERIFY(!isBadStoredDate(QString()));
        // 13 December 2026 is a Sunday and the 14th a Monday, so the two-letter German names are
        // checked on consecutive days.
        QCOMPARE(weekdayAbbreviation(QDate(2026, 12, 13)), QStringLiteral("So"));
        QCOMPARE(weekdayAbbreviation(QDate(2026, 12, 14)), QStringLiteral("Mo"));
    }

    // The ownerOf arguments are, in order: whether the appointment is a firm one, the name and key
    // it is meant for, and the current user's name and key. A private appointment takes the user's
    // own name and key. A firm appointment aimed at allStaff() gets flag "F" and carries the firm
    // key.
    void owners() {
        const QString user = QStringLiteral("Mitarbeiter1");
        const QString key = QStringLiteral("k1");
        const Owner privat = ownerOf(false, allStaff(), QStringLiteral("firma"), user, key);
        QCOMPARE(privat.flag, QStringLiteral("P"));
        QCOMPARE(privat.name, user);
        QCOMPARE(privat.key, key);
        const Owner firm = ownerOf(true, allStaff(), QStringLiteral("firma"), user, key);
        QCOMPARE(firm.flag, QStringLiteral("F"));
        QCOMPARE(firm.name, allStaff());
        QCOMPARE(firm.key, QStringLiteral("firma"));
        // A firm appointment meant for one user is that user's private one.
        const Owner meant = ownerOf(true, QStringLiteral("Mitarbeiter2"), QStringLiteral("k2"), user, key);
        QCOMPARE(meant.flag, QStringLiteral("P"));
        QCOMPARE(meant.name, QStringLiteral("Mitarbeiter2"));
        QCOMPARE(meant.key, QStringLiteral("k2"));
    }

    void linkOnOpening() {
        using namespace AppointmentLink;
        // opening(true, 0) gives the make caption and also writes it into Modul::g_verknuepfung. A
        // nonzero second argument such as 7 turns it into the release caption. showsChosenAddress
        // stays false while g_terminweg is not choosing().
        AppointmentLink::Button b = opening(true, 0);
        QCOMPARE(b.caption, makeCaption());
        QVERIFY(b.enabled);
        QCOMPARE(Modul::g_verknuepfung, makeCaption());
        b = opening(true, 7);
        QCOMPARE(b.caption, releaseCaption());
        QCOMPARE(Modul::g_verknuepfung, releaseCaption());
        QVERIFY(!showsChosenAddress());
        // Back from choosing a customer: the chosen one is shown and can be released.
        Modul::g_terminweg = choosing();
        b = opening(true, 0);
        QCOMPARE(b.caption, releaseCaption());
        QVERIFY(b.enabled);
        QVERIFY(showsChosenAddress());
        // Made from an address: neither link nor memo.
        Modul::g_terminweg = fromAddress();
        // With g_terminweg set to fromAddress() and false as the first argument, the button comes
        // back disabled.
        b = opening(false, 0);
        QVERIFY(!b.enabled);
    }

    void linkTransitions() {
        using namespace AppointmentLink;
        // Releasing stores no address.
        Modul::g_adressnummer = QStringLiteral("7");
        // release writes the make caption. addressToStore then answers 0 even though
        // g_adressnummer still holds "7".
        release();
        QCOMPARE(Modul::g_verknuepfung, makeCaption());
        QCOMPARE(addressToStore(), 0);
        // Choosing: the main window learns which appointment waits and on which customer to start.
        Modul::g_satznummer = QStringLiteral("12");
        // After startChoosing(12, 7), the appointment number sits in g_terminnummer and the
        // customer number 7 replaces the "12" that g_satznummer held before.
        startChoosing(12, 7);
        QCOMPARE(Modul::g_terminweg, choosing());
        QCOMPARE(Modul::g_verknuepfung, makeCaption());
        QCOMPARE(Modul::g_terminnummer, QStringLiteral("12"));
        QCOMPARE(Modul::g_satznummer, QStringLiteral("7"));
        // Back with a customer and saved: the link state ends.
        Modul::g_adressnummer = QStringLiteral("3");
        Modul::g_v_name = QStringLiteral("Abel");
        // With an empty argument, afterSave clears the link globals and the chosen customer's
        // name, and sets g_aufruf to "termine". With fromAddress() below, it keeps g_terminnummer
        // but still clears g_adressnummer.
        afterSave(QString());
        QVERIFY(Modul::g_terminweg.isEmpty());
        QVERIFY(Modul::g_terminnummer.isEmpty());
        QVERIFY(Modul::g_adressnummer.isEmpty());
        QVERIFY(Modul::g_v_name.isEmpty());
        QCOMPARE(Modul::g_aufruf, QStringLiteral("termine"));
        // Made for a customer: the main window positions on the new appointment itself.
        Modul::g_terminweg = fromAddress();
        Modul::g_verknuepfung = makeCaption();
        Modul::g_adressnummer = QStringLiteral("3");
        Modul::g_terminnummer = QStringLiteral("14");
        afterSave(fromAddress());
        QCOMPARE(Modul::g_terminnummer, QStringLiteral("14"));
        QVERIFY(Modul::g_adressnummer.isEmpty());
        // Cancelled there: the main window goes back to its customers.
        Modul::g_terminweg = fromAddress();
        // afterCancel(fromAddress()) sets g_verknuepfung to cancelled() and clears g_terminnummer.
        // With an empty argument, g_verknuepfung is left empty instead.
        afterCancel(fromAddress());
        QCOMPARE(Modul::g_verknuepfung, cancelled());
        QVERIFY(Modul::g_terminnummer.isEmpty());
        afterCancel(QString());
        QVERIFY(Modul::g_verknuepfung.isEmpty());
    }

    void injectedClock() {
        const QDateTime fixed(QDate(2027, 2, 28), QTime(23, 59));
        // setClock replaces what now() returns with the given function. Passing an empty function
        // object puts back the real clock, whose reading differs from the fixed moment.
        setClock([fixed] { return fixed; });
        QCOMPARE(now(), fixed);
        setClock({});
        QVERIFY(now() != fixed);
    }
};

// QTEST_GUILESS_MAIN builds only a QCoreApplication, which suffices because no widget is created
// here.
QTEST_GUILESS_MAIN(TestAppointmentRules)
#include "tst_appointment_rules.moc"
