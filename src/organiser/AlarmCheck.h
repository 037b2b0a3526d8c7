#pragma once

#include "OrganiserStore.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

// Which due appointments raise an alarm, and how. An appointment raises its alarm once in its minute, however
// often the minute is looked at (the check runs every 59 seconds, so a minute can come up twice). The first
// two alarms of a minute get the two alarm windows, every further one only beeps.
class AlarmCheck {
public:
    enum class Signal { FirstWindow, SecondWindow, BeepOnly };
    struct Alarm {
        qint64 number = 0;
        QString keyword; // g_alarm_stichwort
        QString text;    // g_alarm_text
        Signal signal = Signal::BeepOnly;
    };
    struct Look {
        QList<Alarm> alarms;   // in the order the appointments were found
        bool firstLook = true; // the minute had not been looked at before
    };

    // The alarms to raise now for the appointments due in the minute of `now`.
    Look take(const QDateTime& now, const QList<OrganiserStore::DueAlarm>& due);

    // "hh:mm Uhr am Wochentag, den dd.mm.yyyy".
    static QString alarmText(const OrganiserStore::DueAlarm& due);

private:
    QDateTime m_minute;
    QSet<qint64> m_raised; // in m_minute
};
