#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The calendar's arithmetic without widgets: the month sheet of 37 cells (rows of seven, Monday first), week
// numbers, moving between months and years, and the tools beside the sheet.
namespace CalendarSheet {

constexpr int cellCount = 37;
constexpr int rowCount = 6;

// Dates the calendar handles: 01.01.0100 to 31.12.9999.
bool supported(const QDate& date);

// A date text "d.m.yyyy" (two-digit years allowed) inside the supported range; nothing for other texts.
std::optional<QDate> readDate(const QString& text);

// "Januar" ... "Dezember".
QString monthName(int month);
// The weekday choices of the search, Sunday first, and the ISO weekday (Monday 1 ... Sunday 7) of a choice.
QStringList searchWeekdays();
int isoWeekday(int searchIndex);

// Cell of a day of the date's month; cell of the date itself; day shown in a cell (0 for an empty cell).
int cellOf(const QDate& month, int day);
int cellOf(const QDate& date);
int dayOfCell(const QDate& month, int cell);
// The 37 captions of the date's month: day numbers, empty around them.
QStringList captions(const QDate& month);
// The week number of each row, followed by "."; empty for a row without a day of the month.
QStringList weekNumbers(const QDate& month);
// The German calendar week of a date (ISO 8601: weeks begin on Monday, week 1 holds the first Thursday), as
// the main window's small sheet shows it: " 1. KW".
QString weekLabel(const QDate& date);
// "dd. Monat yyyy".
QString headerText(const QDate& date);

// The same day in another month or year, reduced until it exists (31.01. in February gives 28.02. or 29.02.).
QDate withMonth(const QDate& date, int month);
QDate withYear(const QDate& date, int year);

// The number a typed text starts with (blanks and a sign allowed), 0 when it does not start with one.
int numericValue(const QString& text);

// What a direct-entry box shows after typing: the numeric value, or for an impossible value the part of the
// current date (a year of 0, a month above 12, a day above 31).
enum class EntryBox { Day, Month, Year };
QString correctedEntry(EntryBox box, const QString& typed, const QDate& current);
// The date of the direct entry; an invalid date when the parts make none. Years below 100 are two-digit
// years.
QDate directEntry(int day, int month, int year);

// The result of a tool: the date to show (none when the tool did not run) and the message to show first.
struct Outcome {
    std::optional<QDate> date;
    QString message;
    bool information = false; // message with the information icon
};

// Shift by a count of days: before the date for "oder vor", after it for "Datum in", whatever the count's
// sign.
Outcome shift(const QDate& from, int count, bool before, const QDate& today);

// Days from the first to the second dropped date; nothing unless both texts are dates.
std::optional<int> daysBetween(const QString& first, const QString& second);

// The next (direction +1) or last (-1) date after or before `from` that falls on the given day of month, in
// the given month (0 for any month), on the given ISO weekday.
Outcome searchWeekday(const QDate& from, int day, int month, int weekday, int direction, const QDate& today);

} // namespace CalendarSheet
