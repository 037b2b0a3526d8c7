#pragma once

#include "AppError.h"
#include "RecordWrite.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlDatabase;

// Writes of the organiser's records (appointments, tasks, notes, phone numbers) that other windows make.
namespace OrganiserStore {

enum class Family { Appointments, Tasks, Notes, PhoneNumbers };

// The appointments linked to a customer.
void removeAppointmentsOf(QSqlDatabase& db, qint64 customer);

// Records of a family without owner key get one from their firm/private flag: "firma", or `privateKey`.
void repairOwnerKeys(QSqlDatabase& db, Family family, const QString& privateKey);

// The private records of a family that belong to the user `name` follow the user's new name and owner key.
void renameOwner(QSqlDatabase& db, Family family, const QString& name, const QString& newName,
                 const QString& newKey);
// Deletes the private records of a family that belong to the user `name`.
void removePrivateRecordsOf(QSqlDatabase& db, Family family, const QString& name);

// The long note of a record of the family and its "Ja" mark; a record that is not there is error 3021.
QString memo(QSqlDatabase& db, Family family, qint64 number);
void saveMemo(QSqlDatabase& db, Family family, qint64 number, const QString& memo);

// One appointment as its editor edits it, with the address it is linked with.
struct Appointment {
    qint64 number = 0; // 0 for one not yet stored
    QString t1, t2, t3, t4, t5, t6, t7;
    qint64 address = 0; // ta_nummer
    QString name;       // t_name
    QString ownerKey;   // t_password
    QString erfasst, geaendert;
    struct Address {
        QString name1, name2, name3, vorname, strasse, pfplz, plz, ort, telefon1, ansprech;
    };
    std::optional<Address> linked; // read only: the address of ta_nummer, when there is one the user may see
};

// The appointment with its linked address when that is the firm's or private to `ownerKey` (another user's
// private address shows nothing of itself); nothing when the appointment is not there.
std::optional<Appointment> appointment(QSqlDatabase& db, qint64 number, const QString& ownerKey);
// Writes the appointment (new when its number is 0) with t2_wotag from a valid t2 (a t2 that is no date is
// left as stored), t_geaendert now and t_erfasst now when empty; the memo stays. One that another
// workstation deleted meanwhile is reported (0) or written again under its number, as `ifDeleted` says.
// Returns its number.
qint64 saveAppointment(QSqlDatabase& db, const Appointment& appointment, const QDateTime& now,
                       RecordWrite::IfDeleted ifDeleted);
void removeAppointment(QSqlDatabase& db, qint64 number);

// The appointment keywords (aw_termin) in German order, an empty one as one blank.
QStringList appointmentKeywords(QSqlDatabase& db);
// Stores a keyword cut to 80 characters; returns what was stored.
QString addAppointmentKeyword(QSqlDatabase& db, const QString& keyword);
// Deletes the keyword rows equal to the text.
void removeAppointmentKeyword(QSqlDatabase& db, const QString& keyword);
// An appointment whose alarm has come.
struct DueAlarm {
    qint64 number = 0;
    QString keyword; // t1
    QString date;    // t2
    QString time;    // t3
};
struct DueAlarms {
    QList<DueAlarm> due; // by appointment date
    // The date conversion's error for a due appointment whose date or alarm date is no date; it is left out.
    std::optional<AppError> failure;
};
// The appointments whose alarm date is the day and whose alarm time is the minute ("hh:mm"), of the user
// (name and owner key both the user's) and of the firm: one range of the alarm index.
DueAlarms dueAlarms(QSqlDatabase& db, const QDate& day, const QString& minute, const QString& user,
                    const QString& ownerKey);

// Throws the date conversion's error when an appointment of the firm or of the owner key has a date that is
// no date; such appointments are in no day of the week view.
void checkAppointmentDates(QSqlDatabase& db, const QString& ownerKey);

} // namespace OrganiserStore
