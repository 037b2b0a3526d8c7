#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The week of the main window's week view without widgets: Monday to Sunday around a date, each day's
// captions and colours.
namespace WeekView {

constexpr int dayCount = 7;
// "No day grid clicked since the week was loaded."
constexpr int noDay = 99;

// Colours as 0xRRGGBB.
constexpr unsigned grey = 0xC0C0C0;
constexpr unsigned darkBlue = 0x0000C0;
constexpr unsigned darkRed = 0xC00000;
constexpr unsigned lightCyan = 0x80FFFF;

struct Day {
    QDate date;
    QString weekday;     // "Mo", "Di", ...
    QString dateText;    // "dd.mm.yyyy " with a trailing blank
    unsigned background; // of the day's grid
    unsigned labels;     // the text of its two labels
    bool today;
    // Today's labels on a working day are highlighted in the grid's colour.
    bool labelsHighlighted;
};

// The Monday of the week that holds the date.
QDate monday(const QDate& date);
// The seven days of the week that holds `shown`; the day that is `today` is highlighted.
QList<Day> days(const QDate& shown, const QDate& today);

// The day's date as a new appointment made for it proposes it: "dd.mm.yy".
QString proposedDate(const QDate& day);
// The key of the yearly birthday entries on the day: "dd.mm", whatever the year.
QString birthdayKey(const QDate& day);
// The day on which the week view shows an appointment: its date, and a yearly birthday entry ("Geburtstag von
// ...") on its day and month in the year of `shown`; nothing for a date that is no date, or a 29 February in
// a year without one.
std::optional<QDate> dayShowing(const QString& keyword, const QString& date, const QDate& shown);

} // namespace WeekView
