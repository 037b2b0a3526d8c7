#include "ProductGroups.h"

#include "NumberedTables.h"
#include "Sql.h"

namespace ProductGroups {

namespace {

const QString table = QStringLiteral("aw_wg");
const QString numberColumn = QStringLiteral("wg_nr");

} // namespace

QList<Group> all(QSqlDatabase& db) {
    QSqlQuery rows = Sql::exec(db, QStringLiteral("SELECT wg_nr, wg_bezeichnung FROM aw_wg ORDER BY wg_nr"));
    QList<Group> groups;
    while (rows.next())
        groups.append({rows.value(0).toLongLong(), rows.value(1).toString()});
    Sql::checkAfterRead(rows);
    return groups;
}

bool hasRoom(QSqlDatabase& db) {
    return NumberedTables::nextNumber(db, table, numberColumn) < NumberedTables::limit;
}

qint64 add(QSqlDatabase& db, const QString& name) {
    Sql::Transaction transaction(db);
    NumberedTables::checkRoom(db, table, numberColumn, limitMessage());
    QSqlQuery done = Sql::exec(db, QStringLiteral("INSERT INTO aw_wg (wg_bezeichnung) VALUES (?)"), {name});
    const qint64 number = done.lastInsertId().toLongLong();
    transaction.commit();
    return number;
}

void change(QSqlDatabase& db, const Group& group) {
    Sql::exec(db, QStringLiteral("UPDATE aw_wg SET wg_bezeichnung = ? WHERE wg_nr = ?"),
              {group.name, group.number});
}

QString limitMessage() {
    return QStringLiteral(
        "Es kann keine weitere Warengruppe angelegt werden: sie bekäme die Nummer 100 oder höher "
        "und könnte in den Auswahllisten nicht gewählt werden. Bitte ändern Sie statt dessen eine "
        "vorhandene Warengruppe mit \"Bearbeiten\".");
}

} // namespace ProductGroups
