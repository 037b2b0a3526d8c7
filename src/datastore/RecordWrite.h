#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class QSqlDatabase;

namespace RecordWrite {

using Fields = QList<std::pair<QString, QVariant>>;

// Writes a numbered record in one transaction: changed in place, its creation stamp set to `stamp` only when
// empty; or, when new (number 0) or deleted elsewhere while it was being changed, written anew (under its
// number) with the creation stamp `created` or, when that is empty, `stamp`. Returns the record's number.
qint64 save(QSqlDatabase& db, const QString& table, const QString& key, qint64 number, const Fields& fields,
            const QString& createdColumn, const QString& created, const QString& stamp);

} // namespace RecordWrite
