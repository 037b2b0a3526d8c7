#pragma once

#include "Decimal.h"

#include <QString>

// The number formats and cuts of printed columns, in German notation.
namespace PrintFormats {

// The text prefixed with blanks to n characters; of a longer text only its last n characters.
QString rightIn(const QString& text, int n);
// The first n characters, never half of one.
QString leftOf(const QString& text, int n);

// "###0.00": two decimals, no grouping ("10000,00").
QString quantity(Decimal value);
// "###,##0.00": two decimals, thousands grouped ("1.234,56").
QString amount(Decimal value);
// "#" and "##": the whole number, nothing for 0.
QString wholeOrEmpty(qint64 value);
// A number as plain text: as many decimals as it has ("19", "16,5").
QString plain(Decimal value);

} // namespace PrintFormats
