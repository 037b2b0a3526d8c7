/*
 * Builds the days of a week view and finds the day on which a stored appointment shows. days
 * starts on the Monday of the shown date and gives each day a German short name, a date text and
 * colours for today and the weekend. Birthday entries recur each year.
 */
#include "WeekView.h"

#include "DateText.h"

#include <QLocale>

namespace WeekView {

// dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Thursday (4) goes back 3 days.
QDate monday(const QDate& date) {
    return date.addDays(1 - date.dayOfWeek());
}

QList<Day> days(const QDate& shown, const QDate& today) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QDate first = monday(shown);
    QList<Day> result;
    for (int i = 0; i < dayCount; ++i) {
        const QDate date = first.addDays(i);
        // The weekend is Saturday and Sunday; the day's last flag is set only for today on a
        // weekday.
        const bool weekend = date.dayOfWeek() > 5;
        const bool isToday = date == today;
        Day day{date,
                german.dayName(date.dayOfWeek()).left(2),
                date.toString(QStringLiteral("dd.MM.yyyy ")),
                isToday ? lightCyan : grey,
                weekend ? darkRed : darkBlue,
                isToday,
                isToday && !weekend};
        result << day;
    }
    return result;
}

QString proposedDate(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM.yy"));
}

QString birthdayKey(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM"));
}

std::optional<QDate> dayShowing(const QString& keyword, const QString& date, const QDate& shown) {
    const std::optional<QDateTime> stored = DateText::parse(date);
    if (!stored)
        return std::nullopt;
    if (!keyword.startsWith(QLatin1String("Geburtstag von")))
        return stored->date();
    // A birthday shows in the shown year; 29.02 in a year without a leap day gives an invalid date
    // and so no day.
    const QDate yearly(shown.year(), stored->date().month(), stored->date().day());
    return yearly.isValid() ? std::optional<QDate>(yearly) : std::nullopt;
}

} // namespace WeekView
