/*
 * Picks the lines that DocumentTotals::lacksVatClass reports, and builds German notices that list
 * them. Each line of the list starts with "- " and gives the position number, the text's first
 * line and the class number. onOpening and refusal share that list; refusal chooses its verb from
 * Refused.
 */
#include "MissingVatClasses.h"

#include "DocumentTotals.h"
#include "TextCut.h"

#include <QStringList>

namespace MissingVatClasses {

namespace {

// "Position 10 „Zement“ (MwSt-Klasse 7)", the text's first line, cut short.
QString named(const DocumentStore::Line& line) {
    // section() keeps the text before the first newline; an empty text gives empty quotes.
    QString text = line.text.section(QLatin1Char('\n'), 0, 0).trimmed();
    // Only texts over 40 characters are cut to 40 and marked with " …"; exactly 40 stay whole.
    if (text.size() > 40)
        text = TextCut::left(text, 40) + QStringLiteral(" …");
    return QStringLiteral("Position %1 „%2“ (MwSt-Klasse %3)")
        .arg(QString::number(line.pos), text, QString::number(line.mwst));
}

QString listed(const QList<DocumentStore::Line>& lines) {
    // An empty list gives an empty string, leaving nothing between the notice's heading and
    // closing sentence.
    QStringList names;
    for (const DocumentStore::Line& line : lines)
        names << QStringLiteral("- ") + named(line);
    return names.join(QLatin1Char('\n'));
}

} // namespace

QList<DocumentStore::Line> linesOf(const QList<DocumentStore::Line>& lines,
                                   const QList<VatClasses::VatClass>& classes) {
    QList<DocumentStore::Line> missing;
    for (const DocumentStore::Line& line : lines)
        if (DocumentTotals::lacksVatClass(line, classes))
            missing << line;
    return missing;
}

QString onOpening(const QList<DocumentStore::Line>& lines) {
    return QStringLiteral("Die MwSt-Klasse dieser Positionen gibt es nicht mehr, ihnen fehlt daher die "
                          "Mehrwertsteuer:\n") +
           listed(lines) +
           QStringLiteral("\nBitte jeder dieser Positionen eine MwSt-Klasse geben (Position bearbeiten). Bis "
                          "dahin kann der Beleg weder gespeichert noch gedruckt werden.");
}

QString refusal(const QList<DocumentStore::Line>& lines, Refused what) {
    return QStringLiteral("Der Beleg kann nicht %1 werden: Die MwSt-Klasse dieser Positionen gibt es nicht "
                          "mehr:\n")
               .arg(what == Refused::Saving ? QStringLiteral("gespeichert") : QStringLiteral("gedruckt")) +
           listed(lines) + QStringLiteral("\nBitte jeder dieser Positionen eine MwSt-Klasse geben.");
}

} // namespace MissingVatClasses
