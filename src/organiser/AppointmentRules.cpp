#include "AppointmentRules.h"

#include "DateText.h"

#include <QRegularExpression>

namespace AppointmentRules {

namespace {

// The number a box's text starts with, as the boxes read it: blanks before it and a sign allowed.
int numericValue(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const int value = match.captured(1).toInt(&ok);
    return ok ? value : 99999;
}

QString boxValue(const QString& typed, int highest, const char* replacement) {
    const int value = numericValue(typed);
    if (value > highest)
        return QString::fromLatin1(replacement);
    return QString::number(qMax(0, value));
}

QString twoDigits(const QString& box) {
    return QString::number(qMax(0, numericValue(box))).rightJustified(2, QLatin1Char('0'));
}

std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> installed;
    return installed;
}

} // namespace

QDateTime now() {
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> replacement) {
    clock() = std::move(replacement);
}

QString noAlarmDate() {
    return QStringLiteral("01.01.9999");
}

QString allStaff() {
    return QStringLiteral("!alle Mitarbeiter");
}

QString hourBox(const QString& typed) {
    return boxValue(typed, 23, "07");
}

QString minuteBox(const QString& typed) {
    return boxValue(typed, 59, "30");
}

QString storedTime(const QString& hour, const QString& minute) {
    if (hour.trimmed().isEmpty() && minute.trimmed().isEmpty())
        return {};
    return twoDigits(hour) + QLatin1Char(':') + twoDigits(minute);
}

QString hourOf(const QString& time) {
    return time.left(2);
}

QString minuteOf(const QString& time) {
    return time.length() < 2 ? QString() : time.right(2);
}

std::optional<QDate> dateOf(const QString& label) {
    static const QRegularExpression shape(QStringLiteral("^\\s*\\d{1,2}\\.\\d{1,2}\\.\\d{2,4}\\s*$"));
    if (!shape.match(label).hasMatch())
        return std::nullopt;
    const std::optional<QDateTime> moment = DateText::parse(label.trimmed());
    if (!moment || !moment->date().isValid())
        return std::nullopt;
    return moment->date();
}

QString storedDoneDate(const QString& label) {
    const std::optional<QDate> date = dateOf(label);
    return date ? DateText::formatDate(*date) : QString();
}

QString storedAlarmDate(const QString& label) {
    const std::optional<QDate> date = dateOf(label);
    return date ? DateText::formatDate(*date) : noAlarmDate();
}

QString weekdayAbbreviation(const QDate& date) {
    static const char* const days[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return QString::fromLatin1(days[date.dayOfWeek() - 1]);
}

QString alarmLabel(const QString& stored) {
    return stored == noAlarmDate() ? QString() : stored;
}

bool isBadStoredDate(const QString& stored) {
    return !stored.trimmed().isEmpty() && stored != noAlarmDate() && !dateOf(stored);
}

Owner ownerOf(bool firm, const QString& chosenName, const QString& chosenKey, const QString& user,
              const QString& userKey) {
    if (!firm)
        return {QStringLiteral("P"), user, userKey};
    const QString firmKey = QStringLiteral("firma");
    return {chosenKey == firmKey ? QStringLiteral("F") : QStringLiteral("P"), chosenName, chosenKey};
}

} // namespace AppointmentRules
