#include "AddressRules.h"

#include "DateText.h"

#include <QLocale>

namespace AddressRules {

int age(const QDate& birthday, const QDate& today) {
    int years = today.year() - birthday.year();
    // QDate::addYears moves 29 February to 28 February in other years.
    if (birthday.addYears(years) > today)
        --years;
    return years;
}

QString birthdayText(const QDate& birthday) {
    return DateText::formatDate(birthday) + QStringLiteral(", ") +
           QLocale(QLocale::German, QLocale::Germany).dayName(birthday.dayOfWeek(), QLocale::LongFormat);
}

QString clipboardText(const ClipboardFields& f) {
    const QString crlf = QStringLiteral("\r\n");
    const QStringList lines{f.anrede,
                            f.titel + QLatin1Char(' ') + f.vorname + QLatin1Char(' ') + f.name1,
                            f.name2,
                            f.name3,
                            f.strasse,
                            QString(),
                            f.plz + QLatin1Char(' ') + f.ort,
                            QString(),
                            QString(),
                            f.briefanrede + QLatin1Char(' ') + f.name1 + QLatin1Char(',')};
    return lines.join(crlf) + crlf + crlf;
}

QString noteStamp(const QDateTime& now, const QString& user) {
    const QLocale german(QLocale::German, QLocale::Germany);
    return QLatin1Char(' ') + german.dayName(now.date().dayOfWeek(), QLocale::LongFormat) +
           QStringLiteral(" - ") + now.toString(QStringLiteral("dd.MM.yyyy, hh:mm")) +
           QStringLiteral(" Uhr - erfaßt durch ") + user + QStringLiteral(" : ");
}

QString webAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return trimmed;
    return QStringLiteral("http://") + trimmed;
}

} // namespace AddressRules
