#include "ChoiceEntries.h"

namespace ChoiceEntries {

namespace {

// The rate as the plain decimal form writes it: no grouping, no trailing zeros ("19", "7,5").
QString plainRate(Decimal rate) {
    QString text = rate.format(4).remove(QLatin1Char('.'));
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

} // namespace

QString vat(int number, Decimal rate, const QString& name) {
    return QStringLiteral("%1|%2 % - %3")
        .arg(number, 2)
        .arg(plainRate(rate), 5)
        .arg(name.isEmpty() ? QStringLiteral(" ") : name);
}

QString group(int number, const QString& name) {
    if (name.isEmpty())
        return QStringLiteral(" ");
    return QStringLiteral("%1|%2").arg(number, 2).arg(name);
}

int number(const QString& entry) {
    // Like reading a number from the front of a text: leading blanks, then digits up to the first other sign.
    const QString front = entry.left(2).trimmed();
    int value = 0;
    for (const QChar c : front) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

int find(const QStringList& entries, int value) {
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (number(entries.at(i)) == value)
            return int(i);
    return -1;
}

} // namespace ChoiceEntries
