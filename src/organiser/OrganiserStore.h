#pragma once

#include "AppError.h"

#include <QDate>
#include <QList>
#include <QString>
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
