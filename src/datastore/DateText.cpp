#include "DateText.h"

#include <QRegularExpression>

#include <cmath>

namespace DateText {

namespace {
const QDate serialEpoch(1899, 12, 30);

int expandYear(int year, int digits) {
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}
} // namespace

QString formatDate(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString formatTime(const QTime& time) {
    return time.toString(QStringLiteral("hh:mm"));
}

std::optional<QDateTime> parse(const QString& text) {
    static const QRegularExpression dateTime(
        QStringLiteral("^\\s*(?:(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4}))?\\s*(?:(\\d{1,2}):(\\d{2})(?::("
                       "\\d{2}))?)?\\s*$"));
    const auto m = dateTime.match(text);
    if (!m.hasMatch() || (m.capturedLength(1) == 0 && m.capturedLength(4) == 0))
        return std::nullopt;

    QDate date = serialEpoch;
    if (m.capturedLength(1) > 0) {
        date = QDate(expandYear(m.captured(3).toInt(), m.capturedLength(3)), m.captured(2).toInt(),
                     m.captured(1).toInt());
        if (!date.isValid())
            return std::nullopt;
    }
    QTime time(0, 0);
    if (m.capturedLength(4) > 0) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(date, time);
}

double toSerial(const QDateTime& moment) {
    return double(serialEpoch.daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime fromSerial(double serial) {
    const qint64 days = qint64(std::floor(serial));
    const int msecs = int(std::llround((serial - double(days)) * 86400000.0));
    return QDateTime(serialEpoch.addDays(days), QTime(0, 0).addMSecs(msecs));
}

QString stampText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("dd.MM.yyyy,  hh:mm")) + QStringLiteral(" Uhr");
}

QString stampValue(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QDateTime fromStampValue(const QString& value) {
    return QDateTime::fromString(value, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace DateText
