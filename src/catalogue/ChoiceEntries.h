#pragma once

#include "Decimal.h"

#include <QString>
#include <QStringList>

// The numbered entries of the VAT and product-group choice lists: the number right-aligned in two
// characters and "|" in front, so that the stored number is read back from the first two characters.
namespace ChoiceEntries {

// " 1|   19 % - Regelsatz"; an empty name gives one blank.
QString vat(int number, Decimal rate, const QString& name);
// " 1|Allgemein"; a group without a name gives an entry of one blank.
QString group(int number, const QString& name);
// The number value of an entry's first two characters; 0 when they hold no number.
int number(const QString& entry);
// The position of the first entry of that number, -1 when there is none.
int find(const QStringList& entries, int number);

} // namespace ChoiceEntries
