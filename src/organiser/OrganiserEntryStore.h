#pragma once

#include "OrganiserStore.h"
#include "RecordWrite.h"

#include <QDateTime>
#include <QString>
#include <optional>

class QSqlDatabase;

// Every read and write of the organiser's simple lists: tasks, notes and phone numbers. Their rows share one
// shape: two texts (task text and set date, keyword and note, name and number), the task's done date, the
// firm/private flag with its owner key, the stamps, the last saver and the long note.
namespace OrganiserEntryStore {

using Family = OrganiserStore::Family; // Tasks, Notes or PhoneNumbers

struct Entry {
    qint64 number = 0; // 0 for a row not stored yet
    QString first;     // a1, n_stichwort, f1
    QString second;    // a2, n_notiz, f2
    QString done;      // a3 (tasks only): "dd.mm.yyyy" or empty while open
    bool firm = true;  // "F"; false for "P"
    QString erfasst;   // stored stamp values, empty when never set
    QString geaendert;
    QString name;
    QString memo;
};

// The table's key column ("a_nummer").
QString keyField(Family family);

std::optional<Entry> read(QSqlDatabase& db, Family family, qint64 number);

// Writes the entry with its memo and "Ja" mark in one transaction: the change stamp now, the creation stamp
// now unless the stored row has one, `user` as the one who saved last, the owner key "firma" for a firm
// entry and `privateKey` for a private one. A new entry gets its number from the table; an entry that
// another workstation deleted meanwhile is reported (0) or written again under its number, as `ifDeleted`
// says. Returns the number.
qint64 save(QSqlDatabase& db, Family family, const Entry& entry, const QString& user,
            const QString& privateKey, const QDateTime& now, RecordWrite::IfDeleted ifDeleted);

// Deleting a row that is gone already is no fault.
void remove(QSqlDatabase& db, Family family, qint64 number);

} // namespace OrganiserEntryStore
