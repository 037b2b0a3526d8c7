#pragma once

#include <QVariantMap>

class QSqlDatabase;

// The one record of optionen as a map of its columns. The program never adds or deletes the record.
namespace OptionsStore {

// Every column of the record; no record is error 3021.
QVariantMap read(QSqlDatabase& db);

// Writes the given columns of the record in one statement; only columns of the record are accepted.
void write(QSqlDatabase& db, const QVariantMap& columns);

} // namespace OptionsStore
