#include "RecordWrite.h"

#include "Sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace RecordWrite {

qint64 save(QSqlDatabase& db, const QString& table, const QString& key, qint64 number, const Fields& fields,
            const QString& createdColumn, const QString& created, const QString& stamp, IfDeleted ifDeleted) {
    QStringList names;
    QStringList assignments;
    QVariantList values;
    for (const auto& [name, value] : fields) {
        names << name;
        assignments << name + QStringLiteral(" = ?");
        values << value;
    }

    Sql::Transaction transaction(db);
    bool written = false;
    if (number > 0) {
        QVariantList update = values;
        update << stamp << number;
        written = Sql::exec(db,
                            QStringLiteral("UPDATE %1 SET %2, %3 = CASE WHEN coalesce(%3, '') = '' THEN ? "
                                           "ELSE %3 END WHERE %4 = ?")
                                .arg(table, assignments.join(QStringLiteral(", ")), createdColumn, key),
                            update)
                      .numRowsAffected() > 0;
        if (!written && ifDeleted == IfDeleted::Report)
            return 0;
    }
    if (!written) {
        names << createdColumn;
        values << (created.isEmpty() ? stamp : created);
        if (number > 0) {
            names << key;
            values << number;
        }
        const QStringList marks(names.size(), QStringLiteral("?"));
        QSqlQuery insert =
            Sql::exec(db,
                      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values);
        if (number <= 0)
            number = insert.lastInsertId().toLongLong();
    }
    transaction.commit();
    return number;
}

} // namespace RecordWrite
