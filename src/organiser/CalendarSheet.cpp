#include "CalendarSheet.h"

#include "DateText.h"

#include <algorithm>
#include <limits>

namespace CalendarSheet {

namespace {

const QDate earliest(100, 1, 1);
const QDate latest(9999, 12, 31);

QDate firstOfMonth(const QDate& date) {
    return QDate(date.year(), date.month(), 1);
}

// The day itself, or the last day of the month when the month is shorter.
QDate clamped(int year, int month, int day) {
    return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}

Outcome outOfRange(const QDate& today) {
    return {today, QStringLiteral("   Das Datum darf nur zwischen dem\n01.01.100 und dem 31.12.9999 liegen!"),
            true};
}

} // namespace

bool supported(const QDate& date) {
    return date.isValid() && date >= earliest && date <= latest;
}

std::optional<QDate> readDate(const QString& text) {
    // A time alone reads as a moment of the day zero, which is no date to start a calendar on.
    if (!text.contains(QLatin1Char('.')))
        return std::nullopt;
    const auto moment = DateText::parse(text);
    if (!moment || !supported(moment->date()))
        return std::nullopt;
    return moment->date();
}

QString monthName(int month) {
    static const QStringList names{
        QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
        QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QStringList searchWeekdays() {
    return {QStringLiteral("Sonntag"),  QStringLiteral("Montag"),     QStringLiteral("Dienstag"),
            QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
            QStringLiteral("Sonnabend")};
}

int isoWeekday(int searchIndex) {
    return searchIndex == 0 ? 7 : searchIndex;
}

int cellOf(const QDate& month, int day) {
    return firstOfMonth(month).dayOfWeek() - 1 + day - 1;
}

int cellOf(const QDate& date) {
    return cellOf(date, date.day());
}

int dayOfCell(const QDate& month, int cell) {
    const int day = cell - cellOf(month, 1) + 1;
    return day >= 1 && day <= month.daysInMonth() ? day : 0;
}

QStringList captions(const QDate& month) {
    QStringList texts;
    for (int cell = 0; cell < cellCount; ++cell) {
        const int day = dayOfCell(month, cell);
        texts << (day > 0 ? QString::number(day) : QString());
    }
    return texts;
}

QStringList weekNumbers(const QDate& month) {
    // The German calendar week of a row is the ISO week of its Monday, also across the turn of the year. A
    // row after the month's last day shows no week.
    const QDate first = firstOfMonth(month);
    const QDate monday = first.addDays(1 - first.dayOfWeek());
    const int lastCell = cellOf(month, month.daysInMonth());
    QStringList texts;
    for (int row = 0; row < rowCount; ++row)
        texts << (7 * row <= lastCell
                      ? QString::number(monday.addDays(7 * row).weekNumber()) + QLatin1Char('.')
                      : QString());
    return texts;
}

QString weekLabel(const QDate& date) {
    return QLatin1Char(' ') + QString::number(date.weekNumber()) + QStringLiteral(". KW");
}

QString headerText(const QDate& date) {
    return date.toString(QStringLiteral("dd.")) + QLatin1Char(' ') + monthName(date.month()) +
           QLatin1Char(' ') + date.toString(QStringLiteral("yyyy"));
}

QDate withMonth(const QDate& date, int month) {
    return clamped(date.year(), month, date.day());
}

QDate withYear(const QDate& date, int year) {
    return clamped(year, date.month(), date.day());
}

int numericValue(const QString& text) {
    const QString trimmed = text.trimmed();
    int at = 0;
    bool negative = false;
    if (at < trimmed.size() && (trimmed.at(at) == QLatin1Char('-') || trimmed.at(at) == QLatin1Char('+'))) {
        negative = trimmed.at(at) == QLatin1Char('-');
        ++at;
    }
    qint64 value = 0;
    for (; at < trimmed.size() && trimmed.at(at).isDigit(); ++at)
        value = std::min<qint64>(value * 10 + trimmed.at(at).digitValue(), std::numeric_limits<int>::max());
    return int(negative ? -value : value);
}

QString correctedEntry(EntryBox box, const QString& typed, const QDate& current) {
    int value = numericValue(typed);
    switch (box) {
    case EntryBox::Day:
        if (value > 31)
            value = current.day();
        break;
    case EntryBox::Month:
        if (value > 12)
            value = current.month();
        break;
    case EntryBox::Year:
        if (value == 0)
            value = current.year();
        break;
    }
    return QString::number(value);
}

QDate directEntry(int day, int month, int year) {
    if (year >= 0 && year < 100)
        year += year < 30 ? 2000 : 1900;
    const QDate date(year, month, day);
    return supported(date) ? date : QDate();
}

Outcome shift(const QDate& from, int count, bool before, const QDate& today) {
    const qint64 days = before ? -qAbs(qint64(count)) : qAbs(qint64(count));
    const QDate to = from.addDays(days);
    if (!supported(to))
        return outOfRange(today);
    return {to};
}

std::optional<int> daysBetween(const QString& first, const QString& second) {
    const auto from = readDate(first);
    const auto to = readDate(second);
    if (!from || !to)
        return std::nullopt;
    return int(from->daysTo(*to));
}

Outcome searchWeekday(const QDate& from, int day, int month, int weekday, int direction, const QDate& today) {
    if (month == 2 && day >= 30)
        return {std::nullopt, QStringLiteral("Der Monat Februar hat maximal\n                29 Tage!"),
                true};
    if (day == 31 && (month == 4 || month == 6 || month == 9 || month == 11))
        return {std::nullopt, QStringLiteral("Der Monat ") + monthName(month) +
                                  QStringLiteral(" hat nur\n            30 Tage!")};

    // Only the chosen day of each month can match, so the search walks month by month; every combination of
    // day, month and weekday recurs within the 400-year cycle of the calendar.
    int year = from.year();
    int m = from.month();
    while (year >= earliest.year() && year <= latest.year()) {
        const QDate candidate(year, m, day);
        const bool beyond = direction > 0 ? candidate > from : candidate < from;
        if (candidate.isValid() && beyond && (month == 0 || m == month) && candidate.dayOfWeek() == weekday)
            return {candidate};
        m += direction;
        if (m > 12) {
            m = 1;
            ++year;
        } else if (m < 1) {
            m = 12;
            --year;
        }
    }
    return outOfRange(today);
}

} // namespace CalendarSheet
