#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// The appointment editor's rules without widgets: hour and minute boxes, the stored times and dates, and
// who owns a saved appointment.
namespace AppointmentRules {

// The present moment the editor works with: the system's clock, or the one a test puts in its place (an
// empty function gives the system's clock back).
QDateTime now();
void setClock(std::function<QDateTime()> clock);

// The alarm date that means "no alarm".
QString noAlarmDate();
// The entry of the user list that makes a firm appointment the whole firm's.
QString allStaff();

// What an hour or minute box shows after a change: its numeric value (0 for text that is no number or a
// negative one); an hour above 23 becomes "07", a minute above 59 becomes "30".
QString hourBox(const QString& typed);
QString minuteBox(const QString& typed);

// The stored time of the two boxes: each value padded to two digits with "0", joined by ":". Two blank
// boxes (no alarm) give the empty text.
QString storedTime(const QString& hour, const QString& minute);
// The boxes of a stored time: its first and its last two characters.
QString hourOf(const QString& time);
QString minuteOf(const QString& time);

// A date label's text as a date, for texts "d.m.yyyy"; nothing for anything else.
std::optional<QDate> dateOf(const QString& label);
// What is stored from a label: the done date only when it is a date (else empty), the alarm date only when
// it is a date (else no alarm).
QString storedDoneDate(const QString& label);
QString storedAlarmDate(const QString& label);
// "Mo", "Di", ... of the date.
QString weekdayAbbreviation(const QDate& date);

// The label of a stored alarm date: empty for no alarm.
QString alarmLabel(const QString& stored);
// A stored appointment or alarm date that is neither empty, nor no alarm, nor a date.
bool isBadStoredDate(const QString& stored);

// Who owns a saved appointment.
struct Owner {
    QString flag; // t6: "F" or "P"
    QString name; // t_name
    QString key;  // t_password
};
// Private: the signed-in user. Firm: the name chosen with the owner key it has ("firma" for the whole firm);
// a firm appointment meant for one user is that user's private appointment.
Owner ownerOf(bool firm, const QString& chosenName, const QString& chosenKey, const QString& user,
              const QString& userKey);

} // namespace AppointmentRules
