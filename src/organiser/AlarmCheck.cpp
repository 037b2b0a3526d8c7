#include "AlarmCheck.h"

#include "DateText.h"

#include <QLocale>

AlarmCheck::Look AlarmCheck::take(const QDateTime& now, const QList<OrganiserStore::DueAlarm>& due) {
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    Look look;
    look.firstLook = minute != m_minute;
    if (look.firstLook) {
        m_minute = minute;
        m_raised.clear();
    }
    for (const OrganiserStore::DueAlarm& appointment : due) {
        if (m_raised.contains(appointment.number))
            continue;
        // Counted over the minute: an appointment found only at the second look comes after the earlier ones.
        const qsizetype before = m_raised.size();
        m_raised.insert(appointment.number);
        const Signal signal = before == 0   ? Signal::FirstWindow
                              : before == 1 ? Signal::SecondWindow
                                            : Signal::BeepOnly;
        look.alarms << Alarm{appointment.number, appointment.keyword, alarmText(appointment), signal};
    }
    return look;
}

QString AlarmCheck::alarmText(const OrganiserStore::DueAlarm& due) {
    const QDate date = DateText::parse(due.date).value_or(QDateTime()).date();
    const QLocale german(QLocale::German, QLocale::Germany);
    return due.time + QStringLiteral(" Uhr am ") + german.dayName(date.dayOfWeek()) +
           QStringLiteral(", den ") + date.toString(QStringLiteral("dd.MM.yyyy"));
}
