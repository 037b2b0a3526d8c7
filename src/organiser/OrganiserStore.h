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

} // namespace OrganiserStore
