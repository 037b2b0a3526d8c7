#pragma once

#include <QList>
#include <QString>

class QSqlDatabase;

// The product groups (aw_wg). Numbers are given by the engine and must stay below 100, as for VAT classes.
// Groups are never deleted.
namespace ProductGroups {

struct Group {
    qint64 number = 0;
    QString name;
};

QList<Group> all(QSqlDatabase& db);
// Whether one more group would get a number below 100.
bool hasRoom(QSqlDatabase& db);
// Adds the group and returns its number; refused (error 3022) at the limit of 100.
qint64 add(QSqlDatabase& db, const QString& name);
void change(QSqlDatabase& db, const Group& group);

QString limitMessage();

} // namespace ProductGroups
