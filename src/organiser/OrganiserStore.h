#pragma once

#include <QString>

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

} // namespace OrganiserStore
