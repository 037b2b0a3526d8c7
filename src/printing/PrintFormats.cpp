/*
 * Cuts texts and formats Decimal values for fixed-width print columns; every number form starts
 * from Decimal::format.
 */
#include "PrintFormats.h"

#include "TextCut.h"

namespace PrintFormats {

QString rightIn(const QString& text, int n) {
    // A longer text keeps its last n characters.
    return text.size() >= n ? text.right(n) : QString(n - text.size(), QLatin1Char(' ')) + text;
}

QString leftOf(const QString& text, int n) {
    return TextCut::left(text, n);
}

QString quantity(Decimal value) {
    // Removing the dots drops the grouping: "10.000,00" becomes "10000,00".
    return value.format(2).remove(QLatin1Char('.'));
}

QString amount(Decimal value) {
    return value.format(2);
}

QString wholeOrEmpty(qint64 value) {
    return value == 0 ? QString() : QString::number(value);
}

QString plain(Decimal value) {
    // Trailing zeros go, then a bare comma: "16,5000" gives "16,5", "19,0000" gives "19", "0,0000"
    // gives "0".
    QString text = value.format(4).remove(QLatin1Char('.'));
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

} // namespace PrintFormats
