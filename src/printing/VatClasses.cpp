#include "VatClasses.h"

#include "NumberedTables.h"
#include "Sql.h"

namespace VatClasses {

namespace {

const QString table = QStringLiteral("aw_mwst");
const QString numberColumn = QStringLiteral("mw_nr");

} // namespace

QList<VatClass> all(QSqlDatabase& db) {
    QSqlQuery rows = Sql::exec(
        db,
        QStringLiteral(
            "SELECT mw_nr, mw_bezeichnung, mw_satz, mw_satz_ab, mw_satz_alt FROM aw_mwst ORDER BY mw_nr"));
    QList<VatClass> classes;
    while (rows.next())
        classes.append({rows.value(0).toLongLong(), rows.value(1).toString(),
                        Decimal::fromStored(rows.value(2)), rows.value(3).toString(),
                        Decimal::fromStored(rows.value(4))});
    Sql::checkAfterRead(rows);
    return classes;
}

bool hasRoom(QSqlDatabase& db) {
    return NumberedTables::nextNumber(db, table, numberColumn) < NumberedTables::limit;
}

qint64 add(QSqlDatabase& db, const VatClass& vatClass) {
    Sql::Transaction transaction(db);
    NumberedTables::checkRoom(db, table, numberColumn, limitMessage());
    QSqlQuery done = Sql::exec(
        db,
        QStringLiteral(
            "INSERT INTO aw_mwst (mw_bezeichnung, mw_satz, mw_satz_ab, mw_satz_alt) VALUES (?, ?, ?, ?)"),
        {vatClass.name, vatClass.rate.toStored(), vatClass.validFrom, vatClass.oldRate.toStored()});
    const qint64 number = done.lastInsertId().toLongLong();
    transaction.commit();
    return number;
}

void change(QSqlDatabase& db, const VatClass& vatClass) {
    Sql::exec(
        db,
        QStringLiteral("UPDATE aw_mwst SET mw_bezeichnung = ?, mw_satz = ?, mw_satz_ab = ?, mw_satz_alt = ? "
                       "WHERE mw_nr = ?"),
        {vatClass.name, vatClass.rate.toStored(), vatClass.validFrom, vatClass.oldRate.toStored(),
         vatClass.number});
}

QString limitMessage() {
    return QStringLiteral(
        "Es kann kein weiterer Mehrwertsteuersatz angelegt werden: er bekäme die Nummer 100 oder "
        "höher und könnte in den Auswahllisten nicht gewählt werden. Bitte ändern Sie statt dessen "
        "einen vorhandenen Satz mit \"Bearbeiten\".");
}

} // namespace VatClasses
