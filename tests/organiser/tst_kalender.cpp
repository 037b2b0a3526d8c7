// The calendar: its arithmetic in tables, the window driven by its controls, and the picker every window
// uses.
#include "CalendarPicker.h"
#include "CalendarSheet.h"
#include "DateDrop.h"
#include "Kalender_Form.h"
#include "Modul.h"
#include "OrganiserWindows.h"
#include "TestSeams.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

namespace {

// Compared character for character, leading spaces and line break included, with the message that
// the sheet and the window give when a result would leave 01.01.100 to 31.12.9999.
const QString rangeMessage =
    QStringLiteral("   Das Datum darf nur zwischen dem\n01.01.100 und dem 31.12.9999 liegen!");

// Read at call time, in the same dd.MM.yyyy form the window writes to g_arbeitsdatum, for rows
// that expect the current day.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// A strict dd.MM.yyyy parse: a text in another form, such as "4.3.2024", gives an invalid QDate,
// so every call here spells its date out in full.
QDate date(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// Day labels are found by the object name k_l_tage_ followed by the cell index.
QLabel* cell(QWidget* form, int index) {
    return form->findChild<QLabel*>(QStringLiteral("k_l_tage_%1").arg(index));
}

// The cells the user sees highlighted: cyan with a border.
QList<int> highlightedCells(QWidget* form) {
    // A cell counts only when both marks are present, so a cyan cell without its box frame, or the
    // reverse, is not reported.
    QList<int> cells;
    for (int i = 0; i < CalendarSheet::cellCount; ++i) {
        QLabel* label = cell(form, i);
        if (label->frameShape() == QFrame::Box &&
            label->palette().color(QPalette::Window) == QColor(Qt::cyan))
            cells << i;
    }
    return cells;
}

QStringList sheetTexts(QWidget* form) {
    // One caption per cell in index order, so the list can be compared directly with
    // CalendarSheet::captions.
    QStringList texts;
    for (int i = 0; i < CalendarSheet::cellCount; ++i)
        texts << cell(form, i)->text();
    return texts;
}

QStringList weekTexts(QWidget* form) {
    QStringList texts;
    // One week label per row, named k_l_kw_ plus the row index. An empty text marks a row without
    // days.
    for (int row = 0; row < CalendarSheet::rowCount; ++row)
        texts << form->findChild<QLabel*>(QStringLiteral("k_l_kw_%1").arg(row))->text();
    return texts;
}

void click(QWidget* form, const char* name) {
    QTest::mouseClick(child<QPushButton>(form, name), Qt::LeftButton);
}

void typeInto(QWidget* form, const char* name, const QString& text) {
    // Focusing the box and selecting everything first makes the typed text replace what the box
    // held instead of being added to it.
    auto* box = child<QLineEdit>(form, name);
    box->setFocus();
    box->selectAll();
    typeText(box, text);
}

// Sends a dragged day onto a label as the window system would; true when the label took it.
bool dropDate(QLabel* target, const QString& text) {
    // The label must accept the drag-enter before the drop, and both acceptances are needed for
    // true. The point (2, 2) lies inside the label. The mime data is deleted only after both
    // events have been sent, because neither event takes it over.
    QMimeData* data = DateDrop::mimeData(text);
    const QPointF at(2, 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    delete data;
    return enter.isAccepted() && drop.isAccepted();
}

// A calendar opened on a starting value, with recording seams.
struct Opened {
    // Declared before form, so the form is destroyed first and the seams outlive it.
    SeamGuard seams;
    std::unique_ptr<Kalender_Form> form;

    explicit Opened(const QString& start) {
        // The globals are cleared and the start date written before the form is built, because the
        // window takes its starting date from g_arbeitsdatum, as the opening tests show.
        Modul::reset();
        Modul::g_arbeitsdatum = start;
        form = std::make_unique<Kalender_Form>();
        // Shown so that visibility checks and mouse clicks reach laid-out widgets. The scroll-bar
        // click depends on the bar's real width.
        form->show();
    }
    QWidget* w() { return form.get(); }
    QString header() { return child<QLabel>(w(), "k_l_datum_anzeige")->text(); }
};

} // namespace

// There is no init slot here. Each window test builds its own Opened, which resets Modul. The
// table tests pass 17.05.2024 explicitly as the reference day instead of reading the clock.
class KalenderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- the arithmetic ---

    void sheetLayout_data() {
        // cellOfFirst and cellOfLast bound the cells that carry day numbers, and cellOfShown is
        // where the given day sits.
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<int>("cellOfFirst");
        QTest::addColumn<int>("cellOfLast");
        QTest::addColumn<int>("cellOfShown");
        // Monday is column 0. 1 January 2024 is a Monday, so it sits in cell 0 and the 15th in
        // cell 14. 1 December 2024 is a Sunday, so that month starts in cell 6 and the 31st
        // reaches cell 6 + 30 = 36.
        QTest::newRow("January 2024 starts on a Monday") << date("15.01.2024") << 0 << 30 << 14;
        QTest::newRow("31-day month starting on a Sunday fills cell 36")
            << date("31.12.2024") << 6 << 36 << 36;
        QTest::newRow("30-day month starting on a Sunday") << date("01.09.2024") << 6 << 35 << 6;
        QTest::newRow("February of a common year on a Monday") << date("28.02.2021") << 0 << 27 << 27;
        QTest::newRow("February of a leap year") << date("29.02.2024") << 3 << 31 << 31;
        // QDate reckons year 100 in the proleptic Gregorian calendar, in which 1 January lands in
        // column 4.
        QTest::newRow("first supported year") << date("01.01.0100") << 4 << 34 << 4;
    }
    void sheetLayout() {
        QFETCH(QDate, shown);
        QFETCH(int, cellOfFirst);
        QFETCH(int, cellOfLast);
        QFETCH(int, cellOfShown);
        // Cells inside the range must read 1, 2, … counting from cellOfFirst, and all others must
        // be empty. dayOfCell must give the same number, and 0 for an empty cell, since an empty
        // string converts to 0.
        const QStringList captions = CalendarSheet::captions(shown);
        QCOMPARE(captions.size(), CalendarSheet::cellCount);
        for (int i = 0; i < CalendarSheet::cellCount; ++i) {
            const QString expected =
                i >= cellOfFirst && i <= cellOfLast ? QString::number(i - cellOfFirst + 1) : QString();
            QCOMPARE(captions.at(i), expected);
            QCOMPARE(CalendarSheet::dayOfCell(shown, i), expected.toInt());
        }
        QCOMPARE(CalendarSheet::cellOf(shown), cellOfShown);
    }

    // Rows follow ISO weeks. 1 January 2021 is a Friday, so its row still belongs to week 53 of
    // 2020, while 30 and 31 December 2024 already belong to week 1 of 2025. February 2021 starts
    // on a Monday and has 28 days, so it fills exactly four rows and two stay empty.
    void weekNumbers_data() {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QStringList>("weeks");
        // A row after the month's last day shows no week.
        QTest::newRow("year starting on a Wednesday")
            << date("01.01.2025") << QStringList{"1.", "2.", "3.", "4.", "5.", ""};
        QTest::newRow("plain month") << date("10.03.2024")
                                     << QStringList{"9.", "10.", "11.", "12.", "13.", ""};
        QTest::newRow("January after a year-start on Friday")
            << date("01.01.2021") << QStringList{"53.", "1.", "2.", "3.", "4.", ""};
        QTest::newRow("Sunday 1st in a year starting on Friday")
            << date("01.08.2021") << QStringList{"30.", "31.", "32.", "33.", "34.", "35."};
        QTest::newRow("December runs into week 1")
            << date("24.12.2024") << QStringList{"48.", "49.", "50.", "51.", "52.", "1."};
        QTest::newRow("February in four rows")
            << date("01.02.2021") << QStringList{"5.", "6.", "7.", "8.", "", ""};
    }
    void weekNumbers() {
        QFETCH(QDate, month);
        QFETCH(QStringList, weeks);
        QCOMPARE(CalendarSheet::weekNumbers(month), weeks);
    }

    // The week column has a number only beside a row with days, also after moving to another month.
    void rowsWithoutDaysShowNoWeek() {
        Opened c(QStringLiteral("15.02.2021"));
        QCOMPARE(weekTexts(c.w()), (QStringList{"5.", "6.", "7.", "8.", "", ""}));
        QScrollBar* month = child<QScrollBar>(c.w(), "k_sh_monat");
        // The arrow at the right end of the month's scroll bar.
        QTest::mouseClick(month, Qt::LeftButton, {}, QPoint(month->width() - 3, month->height() / 2));
        // One step of the bar moves the month from February to March while the day stays 15. The
        // week column is redrawn for March, whose sixth row stays empty.
        QCOMPARE(c.header(), QStringLiteral("15. März 2021"));
        QCOMPARE(weekTexts(c.w()), (QStringList{"9.", "10.", "11.", "12.", "13.", ""}));
    }

    // A month or year change keeps the day when the target month has it, and otherwise takes that
    // month's last day. 31 January moved to February gives the 28th in 2023 and the 29th in 2024.
    // 29 February 2024 moved to 2025 becomes the 28th.
    void monthAndYearChange_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("year");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("31.01. to February") << date("31.01.2023") << false << 2 << "28.02.2023";
        QTest::newRow("31.01. to February of a leap year")
            << date("31.01.2024") << false << 2 << "29.02.2024";
        QTest::newRow("31.03. to April") << date("31.03.2024") << false << 4 << "30.04.2024";
        QTest::newRow("15th keeps its day") << date("15.03.2024") << false << 11 << "15.11.2024";
        QTest::newRow("29.02.2024 to 2025") << date("29.02.2024") << true << 2025 << "28.02.2025";
        QTest::newRow("29.02.2024 to 2028") << date("29.02.2024") << true << 2028 << "29.02.2028";
        // The yyyy format writes year 100 with four digits, as "0100".
        QTest::newRow("year 100 written with four digits")
            << date("15.06.2024") << true << 100 << "15.06.0100";
    }
    void monthAndYearChange() {
        QFETCH(QDate, from);
        QFETCH(bool, year);
        QFETCH(int, value);
        QFETCH(QString, expected);
        const QDate moved =
            year ? CalendarSheet::withYear(from, value) : CalendarSheet::withMonth(from, value);
        QCOMPARE(moved.toString(QStringLiteral("dd.MM.yyyy")), expected);
    }

    // correctedEntry gives what an entry box shows after typing. An out-of-range day or month
    // falls back to the reference date's value, so 45 gives 17 and 13 gives 5. An emptied day
    // shows "0", and trailing letters are dropped. A year of 0 or of letters becomes the reference
    // year, while a partial year such as "20" is left as typed.
    void entryBoxes_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const auto day = int(CalendarSheet::EntryBox::Day);
        const auto month = int(CalendarSheet::EntryBox::Month);
        const auto year = int(CalendarSheet::EntryBox::Year);
        // The current date is 17.05.2024.
        QTest::newRow("day 31") << day << "31"
                                << "31";
        QTest::newRow("day above 31") << day << "45"
                                      << "17";
        QTest::newRow("day emptied") << day << ""
                                     << "0";
        QTest::newRow("day with a letter") << day << "3x"
                                           << "3";
        QTest::newRow("month 12") << month << "12"
                                  << "12";
        QTest::newRow("month above 12") << month << "13"
                                        << "5";
        QTest::newRow("year 0") << year << "0"
                                << "2024";
        QTest::newRow("year of letters") << year << "ab"
                                         << "2024";
        QTest::newRow("year typed so far") << year << "20"
                                           << "20";
    }
    void entryBoxes() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(CalendarSheet::correctedEntry(CalendarSheet::EntryBox(box), typed, date("17.05.2024")),
                 shown);
    }

    // For a day the month lacks, directEntry returns an invalid QDate, which formats as an empty
    // string. The two-digit year 25 becomes 2025, while 100 is kept as year 100.
    void directEntry_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected"); // empty: no date
        QTest::newRow("plain") << 7 << 3 << 2024 << "07.03.2024";
        QTest::newRow("29 February of a leap year") << 29 << 2 << 2024 << "29.02.2024";
        QTest::newRow("29 February of a common year") << 29 << 2 << 2023 << "";
        QTest::newRow("31 April") << 31 << 4 << 2024 << "";
        QTest::newRow("day 0") << 0 << 4 << 2024 << "";
        QTest::newRow("two-digit year") << 1 << 1 << 25 << "01.01.2025";
        QTest::newRow("first supported year") << 1 << 1 << 100 << "01.01.0100";
    }
    void directEntry() {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, expected);
        QCOMPARE(CalendarSheet::directEntry(day, month, year).toString(QStringLiteral("dd.MM.yyyy")),
                 expected);
    }

    // numericValue reads the count from the text, and shift ignores its sign: "-10" moves ten days
    // in the direction the flag chooses, just like "10". A text without a number leaves the date
    // unchanged.
    void shift_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("expected"); // "today" for the range error
        QTest::newRow("in 10 days") << date("25.12.2024") << "10" << false << "04.01.2025";
        QTest::newRow("10 days before") << date("04.01.2025") << "10" << true << "25.12.2024";
        QTest::newRow("in -10 days counts forward") << date("25.12.2024") << "-10" << false << "04.01.2025";
        QTest::newRow("-10 days before counts back") << date("04.01.2025") << "-10" << true << "25.12.2024";
        QTest::newRow("no number") << date("01.03.2024") << "x" << false << "01.03.2024";
        QTest::newRow("over 29 February") << date("28.02.2024") << "2" << false << "01.03.2024";
        // When a result would leave the supported range, the outcome carries rangeMessage and the
        // reference date passed last. From 01.01.8000, 999999 days is more than 2700 years, which
        // passes 31.12.9999.
        QTest::newRow("beyond 31.12.9999") << date("31.12.9999") << "1" << false << "today";
        QTest::newRow("before 01.01.0100") << date("01.01.0100") << "1" << true << "today";
        QTest::newRow("six-digit count") << date("01.01.8000") << "999999" << false << "today";
    }
    void shift() {
        QFETCH(QDate, from);
        QFETCH(QString, count);
        QFETCH(bool, before);
        QFETCH(QString, expected);
        const auto outcome =
            CalendarSheet::shift(from, CalendarSheet::numericValue(count), before, date("17.05.2024"));
        const bool outOfRange = expected == QLatin1String("today");
        QCOMPARE(outcome.message, outOfRange ? rangeMessage : QString());
        // Every row yields a date: either the shifted one or, on a range error, the reference date
        // 17.05.2024.
        QVERIFY(outcome.date);
        QCOMPARE(outcome.date->toString(QStringLiteral("dd.MM.yyyy")),
                 outOfRange ? QStringLiteral("17.05.2024") : expected);
    }

    // daysBetween counts from the first text to the second and is negative when the second is
    // earlier. From 1 January to 1 March 2024 is 31 + 29 = 60 days. A text that is no date, such
    // as the drop labels' placeholder, gives no result, which is mapped to -9999 here.
    void daysBetween_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("days"); // -9999: no result
        QTest::newRow("over a leap day") << "01.01.2024"
                                         << "01.03.2024" << 60;
        QTest::newRow("second date earlier") << "01.03.2024"
                                             << "01.01.2024" << -60;
        QTest::newRow("same day") << "05.05.2024"
                                  << "05.05.2024" << 0;
        QTest::newRow("over the turn of the year") << "31.12.2024"
                                                   << "01.01.2025" << 1;
        QTest::newRow("only one dropped") << "01.01.2024"
                                          << "hier ablegen" << -9999;
    }
    void daysBetween() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, days);
        QCOMPARE(CalendarSheet::daysBetween(first, second).value_or(-9999), days);
    }

    // Month 0 means any month. The search begins after the start date, so starting on 13.09.2024
    // finds 13.12.2024 next. A day the chosen month never has gives a message and no date. When no
    // match is left inside the supported range, the outcome carries rangeMessage and the reference
    // date.
    void weekdaySearch_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("weekday"); // ISO: Monday 1 ... Sunday 7
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("found"); // empty: not run
        QTest::addColumn<QString>("message");
        const QString none;
        QTest::newRow("next Friday the 13th")
            << date("01.01.2024") << 13 << 0 << 5 << 1 << "13.09.2024" << none;
        QTest::newRow("last Friday the 13th")
            << date("01.01.2024") << 13 << 0 << 5 << -1 << "13.10.2023" << none;
        QTest::newRow("the start date itself is skipped")
            << date("13.09.2024") << 13 << 0 << 5 << 1 << "13.12.2024" << none;
        QTest::newRow("31st, any month: only 31-day months")
            << date("01.01.2024") << 31 << 0 << 2 << 1 << "31.12.2024" << none;
        QTest::newRow("Christmas Eve on a Sunday")
            << date("01.01.2024") << 24 << 12 << 7 << 1 << "24.12.2028" << none;
        QTest::newRow("next 29 February on a Thursday")
            << date("01.03.2024") << 29 << 2 << 4 << 1 << "29.02.2052" << none;
        QTest::newRow("last 29 February on a Monday")
            << date("01.03.2024") << 29 << 2 << 1 << -1 << "29.02.2016" << none;
        QTest::newRow("30 February") << date("01.01.2024") << 30 << 2 << 5 << 1 << ""
                                     << "Der Monat Februar hat maximal\n                29 Tage!";
        QTest::newRow("31 April") << date("01.01.2024") << 31 << 4 << 5 << 1 << ""
                                  << "Der Monat April hat nur\n            30 Tage!";
        QTest::newRow("31 November") << date("01.01.2024") << 31 << 11 << 5 << 1 << ""
                                     << "Der Monat November hat nur\n            30 Tage!";
        QTest::newRow("30 June exists") << date("01.01.2024") << 30 << 6 << 7 << 1 << "30.06.2024" << none;
        QTest::newRow("none left before 31.12.9999")
            << date("01.09.9999") << 13 << 0 << 5 << 1 << "17.05.2024" << rangeMessage;
        QTest::newRow("none left after 01.01.0100")
            << date("01.08.0100") << 13 << 0 << 5 << -1 << "17.05.2024" << rangeMessage;
    }
    void weekdaySearch() {
        QFETCH(QDate, from);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, weekday);
        QFETCH(int, direction);
        QFETCH(QString, found);
        QFETCH(QString, message);
        const auto outcome =
            CalendarSheet::searchWeekday(from, day, month, weekday, direction, date("17.05.2024"));
        QCOMPARE(outcome.message, message);
        // A missing date compares as an empty string, so the rows with a month-length message
        // expect "".
        QCOMPARE(outcome.date ? outcome.date->toString(QStringLiteral("dd.MM.yyyy")) : QString(), found);
    }

    // --- the window ---

    void openingDrawsTheStartingDate_data() {
        // A short date is normalised to dd.MM.yyyy. An empty text, a non-date, or a date before
        // year 100 is replaced by today.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("short date text") << "5.3.2024"
                                         << "05.03.2024";
        QTest::newRow("after kein Datum") << "" << today();
        QTest::newRow("no date") << "irgendwann" << today();
        QTest::newRow("before the supported range") << "01.01.0099" << today();
    }
    void openingDrawsTheStartingDate() {
        QFETCH(QString, start);
        QFETCH(QString, normalised);
        Opened c(start);
        QCOMPARE(Modul::g_arbeitsdatum, normalised);
        // The normalised text is parsed back into a date. The header, the single highlighted cell,
        // both scroll bars and the three entry boxes must all show it, and the boxes hold plain
        // numbers without leading zeros.
        const QDate shown = date(normalised.toLatin1().constData());
        QCOMPARE(c.header(), CalendarSheet::headerText(shown));
        QCOMPARE(highlightedCells(c.w()), QList<int>{CalendarSheet::cellOf(shown)});
        QCOMPARE(child<QScrollBar>(c.w(), "k_sh_monat")->value(), shown.month());
        QCOMPARE(child<QScrollBar>(c.w(), "k_sh_jahr")->value(), shown.year());
        QCOMPARE(child<QLineEdit>(c.w(), "k_t_tag")->text(), QString::number(shown.day()));
        QCOMPARE(child<QLineEdit>(c.w(), "k_t_monat")->text(), QString::number(shown.month()));
        QCOMPARE(child<QLineEdit>(c.w(), "k_t_jahr")->text(), QString::number(shown.year()));
        QCOMPARE(c.form->windowTitle(), QStringLiteral("Kalender"));
    }

    void sheetOfAMonthStartingOnSunday() {
        // December 2024 begins on a Sunday. The six cells before the 1st are empty, the 31st sits
        // in cell 36, and the last row shows week 1 of 2025.
        Opened c(QStringLiteral("01.12.2024"));
        const QStringList texts = sheetTexts(c.w());
        QCOMPARE(texts.mid(0, 6), QStringList(6, QString()));
        QCOMPARE(texts.at(6), QStringLiteral("1"));
        QCOMPARE(texts.at(36), QStringLiteral("31"));
        QCOMPARE(highlightedCells(c.w()), QList<int>{6});
        QCOMPARE(c.header(), QStringLiteral("01. Dezember 2024"));
        QCOMPARE(weekTexts(c.w()), (QStringList{"48.", "49.", "50.", "51.", "52.", "1."}));
    }

    void scrollBarsKeepTheDayWherePossible_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QByteArray>("bar");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("header");
        QTest::newRow("31.01. to February") << "31.01.2023" << QByteArray("k_sh_monat") << 2 << "28.02.2023"
                                            << "28. Februar 2023";
        QTest::newRow("31.01. to February, leap year")
            << "31.01.2024" << QByteArray("k_sh_monat") << 2 << "29.02.2024"
            << "29. Februar 2024";
        QTest::newRow("29.02.2024 to 2025") << "29.02.2024" << QByteArray("k_sh_jahr") << 2025 << "28.02.2025"
                                            << "28. Februar 2025";
    }
    void scrollBarsKeepTheDayWherePossible() {
        QFETCH(QString, start);
        QFETCH(QByteArray, bar);
        QFETCH(int, value);
        QFETCH(QString, shown);
        QFETCH(QString, header);
        Opened c(start);
        // setValue emits the bar's valueChanged signal. The window therefore applies the same day
        // clamping as withMonth and withYear, and redraws the sheet and highlight for the clamped
        // date.
        child<QScrollBar>(c.w(), bar.constData())->setValue(value);
        QCOMPARE(Modul::g_arbeitsdatum, shown);
        QCOMPARE(c.header(), header);
        QCOMPARE(highlightedCells(c.w()),
                 QList<int>{CalendarSheet::cellOf(date(shown.toLatin1().constData()))});
        QCOMPARE(sheetTexts(c.w()), CalendarSheet::captions(date(shown.toLatin1().constData())));
    }

    void clickingDays() {
        Opened c(QStringLiteral("15.05.2024")); // May 2024 starts on a Wednesday: day d sits in cell d + 1
        QTest::mouseClick(cell(c.w(), 21), Qt::LeftButton);
        QCOMPARE(Modul::g_arbeitsdatum, QStringLiteral("20.05.2024"));
        QCOMPARE(c.header(), QStringLiteral("20. Mai 2024"));
        QCOMPARE(highlightedCells(c.w()), QList<int>{21});
        // An empty cell takes the highlight away and leaves the date.
        QTest::mouseClick(cell(c.w(), 0), Qt::LeftButton);
        QCOMPARE(highlightedCells(c.w()), QList<int>{});
        QCOMPARE(Modul::g_arbeitsdatum, QStringLiteral("20.05.2024"));
        // A double click is OK even on an empty cell: the date shown is taken.
        QTest::mouseDClick(cell(c.w(), 0), Qt::LeftButton);
        QCOMPARE(c.form->result(), int(QDialog::Accepted));
        QCOMPARE(Modul::g_arbeitsdatum, QStringLiteral("20.05.2024"));
        // A double click on a day takes it.
        QTest::mouseDClick(cell(c.w(), 3), Qt::LeftButton);
        QCOMPARE(c.form->result(), int(QDialog::Accepted));
        QCOMPARE(Modul::g_arbeitsdatum, QStringLiteral("02.05.2024"));
    }

    void todayAndDirectEntry() {
        Opened c(QStringLiteral("15.05.2024"));
        // k_c_mehr shows the tool frame k_f_werkzeuge and hides itself, and k_c_weniger at the end
        // reverses both. isVisibleTo judges visibility relative to the form.
        click(c.w(), "k_c_mehr");
        QVERIFY(child<QFrame>(c.w(), "k_f_werkzeuge")->isVisibleTo(c.w()));
        QVERIFY(!child<QPushButton>(c.w(), "k_c_mehr")->isVisibleTo(c.w()));

        typeInto(c.w(), "k_t_tag", QStringLiteral("29"));
        typeInto(c.w(), "k_t_monat", QStringLiteral("14")); // above 12: the month shown stays
        QCOMPARE(child<QLineEdit>(c.w(), "k_t_monat")->text(), QStringLiteral("5"));
        typeInto(c.w(), "k_t_monat", QStringLiteral("2"));
        typeInto(c.w(), "k_t_jahr", QStringLiteral("2028"));
        // k_c_zeigen1 takes the three boxes as one date. 29.02.2028 exists because 2028 is a leap
        // year.
        click(c.w(), "k_c_zeigen1");
        QCOMPARE(Modul::g_arbeitsdatum, QStringLiteral("29.02.2028"));
        QCOMPARE(c.header(), QStringLiteral("29. Februar 2028"));

        typeInto(c.w(), "k_t_jahr", QStringLiteral("2027")); // no 29 February: today
        click(c.w(), "k_c_zeigen1");
        QCOMPARE(Modul::g_arbeitsdatum, today());

        // The year bar is moved away first, so k_c_heute must be seen to reset the bar to the
        // current year as well as the date.
        child<QScrollBar>(c.w(), "k_sh_jahr")->setValue(2000);
        click(c.w(), "k_c_heute");
        QCOMPARE(Modul::g_arbeitsdatum, today());
        QCOMPARE(child<QScrollBar>(c.w(), "k_sh_jahr")->value(), QDate::currentDate().year());

        click(c.w(), "k_c_weniger");
        QVERIFY(!child<QFrame>(c.w(), "k_f_werkzeuge")->isVisibleTo(c.w()));
        QVERIFY(child<QPushButton>(c.w(), "k_c_mehr")->isVisibleTo(c.w()));
    }

    void shiftByDays() {
        Opened c(QStringLiteral("04.01.2025"));
        // Selecting k_o_vor counts back: 10 days before 04.01.2025 is 25.12.2024, whose December
        // sheet ends in a row of week 1.
        typeInto(c.w(), "k_t_in_vor", QStringLiteral("10"));
        child<QRadioButton>(c.w(), "k_o_vor")->setChecked(true);
        click(c.w(), "k_c_zeigen2");
        QCOMPARE(Modul::g_arbeitsdatum, QStringLiteral("25.12.2024"));
        QCOMPARE(c.header(), QStringLiteral("25. Dezember 2024"));
        QCOMPARE(weekTexts(c.w()).last(), QStringLiteral("1."));

        // Moving the year bar to 9999 keeps 25 December, so ten days forward would pass
        // 31.12.9999. The seam records rangeMessage and the date falls back to today.
        child<QScrollBar>(c.w(), "k_sh_jahr")->setValue(9999);
        child<QRadioButton>(c.w(), "k_o_in")->setChecked(true);
        click(c.w(), "k_c_zeigen2");
        QCOMPARE(c.seams.messages.shown, QStringList{rangeMessage});
        QCOMPARE(Modul::g_arbeitsdatum, today());
    }

    // Each press of k_c_zeigen3 searches from the date shown, so repeated presses step through the
    // matches. After k_o_letztes, the search runs backwards from 13.12.2024 and finds 13.09.2024.
    void defaultSearchFindsFridayThe13th() {
        Opened c(QStringLiteral("01.01.2024"));
        QCOMPARE(child<QComboBox>(c.w(), "k_k_ausw_tag")->currentText(), QStringLiteral("13"));
        QCOMPARE(child<QComboBox>(c.w(), "k_k_ausw_monat")->currentText(), QStringLiteral("egal"));
        QCOMPARE(child<QComboBox>(c.w(), "k_k_ausw_wotag")->currentText(), QStringLiteral("Freitag"));
        click(c.w(), "k_c_zeigen3");
        QCOMPARE(Modul::g_arbeitsdatum, QStringLiteral("13.09.2024"));
        click(c.w(), "k_c_zeigen3");
        QCOMPARE(Modul::g_arbeitsdatum, QStringLiteral("13.12.2024"));
        c.form->findChild<QRadioButton*>(QStringLiteral("k_o_letztes"))->setChecked(true);
        click(c.w(), "k_c_zeigen3");
        QCOMPARE(Modul::g_arbeitsdatum, QStringLiteral("13.09.2024"));
        QCOMPARE(c.header(), QStringLiteral("13. September 2024"));

        // 30 February is refused and the date stays.
        child<QComboBox>(c.w(), "k_k_ausw_tag")->setCurrentText(QStringLiteral("30"));
        child<QComboBox>(c.w(), "k_k_ausw_monat")->setCurrentText(QStringLiteral("Februar"));
        click(c.w(), "k_c_zeigen3");
        QCOMPARE(c.seams.messages.shown,
                 QStringList{QStringLiteral("Der Monat Februar hat maximal\n                29 Tage!")});
        QCOMPARE(Modul::g_arbeitsdatum, QStringLiteral("13.09.2024"));
    }

    void daysBetweenDroppedDates() {
        // Each drop label starts with the placeholder, and the result stays empty until both
        // labels hold dates. The result is the second date minus the first: 01.03.2024 against
        // 01.01.2024 gives -60. The dropped "4.3.2024" is normalised before it gives 3.
        Opened c(QStringLiteral("01.01.2024"));
        auto* first = child<QLabel>(c.w(), "k_l_datdiff_1");
        auto* second = child<QLabel>(c.w(), "k_l_datdiff_2");
        auto* result = child<QLabel>(c.w(), "k_l_datdiff");
        QCOMPARE(first->text(), QStringLiteral("hier ablegen"));
        QVERIFY(dropDate(second, QStringLiteral("01.01.2024")));
        QCOMPARE(result->text(), QString());
        QVERIFY(dropDate(first, QStringLiteral("01.03.2024")));
        QCOMPARE(first->text(), QStringLiteral("01.03.2024"));
        QCOMPARE(result->text(), QStringLiteral("-60"));
        QVERIFY(dropDate(second, QStringLiteral("4.3.2024")));
        QCOMPARE(second->text(), QStringLiteral("04.03.2024"));
        QCOMPARE(result->text(), QStringLiteral("3"));
    }

    void callersTakeDroppedDays() {
        QLabel birthday;
        QStringList taken;
        // acceptOn lets any label take dragged days: the dropped text becomes the label's text and
        // is passed to the callback.
        DateDrop::acceptOn(&birthday, [&](const QString& d) { taken << d; });
        QVERIFY(dropDate(&birthday, QStringLiteral("12.02.1970")));
        QCOMPARE(birthday.text(), QStringLiteral("12.02.1970"));
        QCOMPARE(taken, QStringList{"12.02.1970"});

        // Plain text from elsewhere is no dragged day.
        QMimeData text;
        text.setText(QStringLiteral("01.01.2000"));
        // Only the drag-enter is sent, because a label that refuses it is never offered the drop.
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&birthday, &enter);
        QVERIFY(!enter.isAccepted());
        QCOMPARE(birthday.text(), QStringLiteral("12.02.1970"));
    }

    // --- the ways out, through the picker every window uses ---

    void pickReportsTheChoice_data() {
        // Each row opens the picker on a start text and leaves it by one button or by closing. The
        // outcome, the returned date and g_arbeitsdatum must all agree.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QByteArray>("button"); // empty: the window is closed
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("date");
        const int picked = int(CalendarPicker::Outcome::Picked);
        const int noDate = int(CalendarPicker::Outcome::NoDate);
        const int cancelled = int(CalendarPicker::Outcome::Cancelled);
        QTest::newRow("OK takes the navigated date")
            << "31.01.2024" << QByteArray("k_c_ok") << picked << "29.02.2024";
        QTest::newRow("cancel returns the start date")
            << "31.01.2024" << QByteArray("k_c_abbruch") << cancelled << "31.01.2024";
        QTest::newRow("closing returns the start date")
            << "31.1.2024" << QByteArray() << cancelled << "31.01.2024";
        QTest::newRow("kein Datum") << "31.01.2024" << QByteArray("k_c_keindatum") << noDate << "";
        QTest::newRow("cancel on an empty field is no choice")
            << "" << QByteArray("k_c_abbruch") << cancelled << today();
        QTest::newRow("OK on an empty field takes today") << "" << QByteArray("k_c_ok") << picked << today();
    }
    void pickReportsTheChoice() {
        QFETCH(QString, start);
        QFETCH(QByteArray, button);
        QFETCH(int, outcome);
        QFETCH(QString, date);
        Modul::reset();
        SeamGuard seams;
        // The handler gets the dialog that pick opens and returns the dialog's result code. The
        // opener records the class name of each dialog it opens. Starting from 31.01.2024, the
        // month bar moves to February and clamps the date to 29.02.2024; OK keeps that date, while
        // cancelling or closing gives back the start.
        seams.opener.handlers.push([&](QDialog& dialog) {
            // Navigate first, so that a cancel has something to undo.
            if (Modul::g_arbeitsdatum == QLatin1String("31.01.2024"))
                child<QScrollBar>(&dialog, "k_sh_monat")->setValue(2);
            // Without a button, the dialog is shown and then closed the way a user shuts the
            // window, which the rows expect to count as Cancelled.
            if (button.isEmpty()) {
                dialog.show();
                dialog.close();
            } else {
                click(&dialog, button.constData());
            }
            return dialog.result();
        });
        // kein Datum yields NoDate, with an empty date and an empty g_arbeitsdatum. An empty start
        // is opened on today, so cancelling there returns today rather than the empty text.
        const CalendarPicker::Result result = CalendarPicker::pick(nullptr, start);
        QCOMPARE(seams.opener.opened, QStringList{"Kalender_Form"});
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.date, date);
        QCOMPARE(Modul::g_arbeitsdatum, date);
    }

    void registeredForOtherWindows() {
        // registerAll makes the calendar creatable by its class name. The created window takes the
        // date already in g_arbeitsdatum, as its header shows.
        OrganiserWindows::registerAll();
        Modul::g_arbeitsdatum = QStringLiteral("24.12.2024");
        std::unique_ptr<QDialog> window = WindowRegistry::create(QStringLiteral("Kalender_Form"), nullptr);
        QVERIFY(window);
        QCOMPARE(child<QLabel>(window.get(), "k_l_datum_anzeige")->text(),
                 QStringLiteral("24. Dezember 2024"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets and drag events here need.
QTEST_MAIN(KalenderTest)
#include "tst_kalender.moc"
