#pragma once

#include <QString>

class QDate;

// Backup copies of the data file in a folder the user chooses.
namespace BackupCopy {

// "Kelm-DB_2026-03-05.mdb" for a copy made on 5 March 2026.
QString fileName(const QDate& day);

// Copies a database file that nothing writes any more (the start copy, a backup) into a new file through the
// engine, so the copy is a consistent database whatever the source's journal says; the source is read without
// a lock or a change. The copy is synced and checked (quick_check). Replaces `copy` when it exists; a failure
// removes it and throws.
void copyChecked(const QString& source, const QString& copy);

// The same copy under the name `target`: it is written under a hidden temporary name in the target folder and
// renamed only when complete and checked, so a failed or interrupted copy leaves nothing that looks like a
// backup. An existing target is never replaced (AppError 58).
void write(const QString& source, const QString& target);

inline constexpr int fileExists = 58;

} // namespace BackupCopy
