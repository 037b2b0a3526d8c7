#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>

class QSqlDatabase;

// The VAT classes (aw_mwst). Their numbers are given by the engine when a class is added and must stay below
// 100: choice entries carry them in two characters. Classes are never deleted.
namespace VatClasses {

struct VatClass {
    qint64 number = 0;
    QString name;
    Decimal rate;
    QString validFrom; // "dd.mm.yyyy"
    Decimal oldRate;
};

// The valid-from date of a class saved without one: its old rate never applies to a dated line.
inline const QString alwaysValid = QStringLiteral("01.01.1900");

QList<VatClass> all(QSqlDatabase& db);
// Whether one more class would get a number below 100.
bool hasRoom(QSqlDatabase& db);
// Adds the class and returns its number; refused (error 3022) when that number would reach the limit.
qint64 add(QSqlDatabase& db, const VatClass& vatClass);
void change(QSqlDatabase& db, const VatClass& vatClass);

// The message refusing a class whose number could not be chosen.
QString limitMessage();

} // namespace VatClasses
