#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class QSqlDatabase;

namespace RecordWrite {

using Fields = QList<std::pair<QString, QVariant>>;

// What becomes of a changed record that another workstation deleted while it was open: nothing is written
// and the save returns 0, so the window can ask the user; or, once the user chose so, it is written again
// under its number. Numbers are never given twice, so the number is still the record's own and whatever
// refers to it (the list's position, a memo) finds it again.
enum class IfDeleted { Report, WriteAgain };

// The question a window asks when a save returned 0.
inline const QString deletedQuestion = QStringLiteral(
    "Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Soll er neu gespeichert werden?");

// Writes a numbered record in one transaction: changed in place, its creation stamp set to `stamp` only when
// empty; or, when new (number 0), or deleted elsewhere and `ifDeleted` says so, written anew with the
// creation stamp `created` or, when that is empty, `stamp`. Returns the record's number, or 0 for a record
// deleted elsewhere that is to be reported.
qint64 save(QSqlDatabase& db, const QString& table, const QString& key, qint64 number, const Fields& fields,
            const QString& createdColumn, const QString& created, const QString& stamp, IfDeleted ifDeleted);

} // namespace RecordWrite
