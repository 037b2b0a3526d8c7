#pragma once

#include <QString>

class QDate;
class QSqlDatabase;

// Backup copies of the data file in a folder the user chooses.
namespace BackupCopy {

// "Kelm-DB_2026-03-05.mdb" for a copy made on 5 March 2026.
QString fileName(const QDate& day);

// Copies a database file that nothing writes any more (a backup to bring back) into a new file through the
// engine, so the copy is a consistent database whatever the source's journal says; the source is read without
// a lock or a change. The copy is synced and checked (quick_check). Replaces `copy` when it exists; a failure
// removes it and throws.
void copyChecked(const QString& source, const QString& copy);

// The room a copy of the connection's database takes at most: its pages as the connection sees them, the
// changes not yet folded from the write-ahead log into the file included.
qint64 sizeOf(const QSqlDatabase& db);

// A backup: the database as the open connection sees it now, every committed change included, copied by the
// engine in one read transaction (consistent however the file is used meanwhile), checked and synced. It is
// written under a hidden temporary name in the target folder and renamed only when complete, so a failed
// or interrupted copy leaves nothing that looks like a backup. An existing target is never replaced
// (AppError 58).
void write(const QSqlDatabase& db, const QString& target);

inline constexpr int fileExists = 58;

} // namespace BackupCopy
