/*
 * Holds the three document kinds as function-local statics built once on the first call and maps a
 * belegart word to one of them; sourceOf names the kind a converted document was made from.
 */
#include "DocumentKinds.h"

namespace DocumentKinds {

namespace {

// The belegart word fills both belegart and headTable, so the header table bears the kind's name;
// externalWord is set into the message about a taken external number, e.g. "Angebots" gives "Diese
// externe Angebots-Nummer ist schon vorhanden, bitte ändern oder löschen". The values must follow
// the order of DocumentKind's members.
DocumentKind kind(const char* belegart, const char* lineTable, const char* caption, const char* heading,
                  const char* number, const char* date, const char* external, const char* print,
                  const char* memo, const char* editLine, const char* deleteLine, const char* optionsTab,
                  bool paymentText, const char* externalWord, const char* deleteQuestion) {
    return {QString::fromLatin1(belegart),
            QString::fromLatin1(belegart),
            QString::fromLatin1(lineTable),
            QString::fromUtf8(caption),
            QString::fromUtf8(heading),
            QString::fromUtf8(number),
            QString::fromUtf8(date),
            QString::fromUtf8(external),
            QString::fromUtf8(print),
            QString::fromUtf8(memo),
            QString::fromUtf8(editLine),
            QString::fromUtf8(deleteLine),
            QString::fromUtf8(optionsTab),
            paymentText,
            QStringLiteral("Diese externe %1-Nummer ist schon vorhanden, bitte ändern oder löschen")
                .arg(QString::fromLatin1(externalWord)),
            QString::fromUtf8(deleteQuestion)};
}

} // namespace

// The statics live for the whole run, so the returned reference stays valid; the comparison is
// exact, so any other word, including one in other case, yields the invoice.
const DocumentKind& of(const QString& belegart) {
    static const DocumentKind quote = kind(
        "angebot", "angzwi1", "Angebot erstellen / bearbeiten", "A N G E B O T",
        "Angebots-Nr.:", "Angebots-Datum:", "Externe Angebots-Nr.:", "Angebot &drucken", "&Notiz zum Angebot",
        "Angeb.zeile bearbeiten", "Angebotszeile löschen", " Optionen für dieses Angebot ", false, "Angebots",
        "Soll dieses Angebot wirklich gelöscht werden ?");
    static const DocumentKind order = kind(
        "auftrag", "aufzwi1", "Auftrag erstellen / bearbeiten", "A U F T R A G",
        "Auftrags-Nr.:", "Auftrags-Datum:", "Externe Auftrags-Nr.:", "Auftrag &drucken", "&Notiz zum Auftrag",
        "Auftragszeile bearbeiten", "Auftragsszeile löschen", " Optionen für diesen Auftrag ", false,
        "Auftrags", "Soll dieser Auftrag wirklich gelöscht werden ?");
    static const DocumentKind invoice = kind(
        "rechnung", "rechzwi1", "Rechnung erstellen / bearbeiten", "R E C H N U N G",
        "Rechnungs-Nr.:", "Rechnungs-Datum:", "Externe Rechnungs-Nr.:", "Rechnung &drucken",
        "&Notiz zur Rechnung", "Rechn.zeile bearbeiten", "Rechnungszeile löschen",
        " Optionen für diese Rechnung ", true, "Rechnungs", "Soll diese Rechnung wirklich gelöscht werden ?");
    if (belegart == QLatin1String("angebot"))
        return quote;
    if (belegart == QLatin1String("auftrag"))
        return order;
    return invoice;
}

// Any mode other than 4 is handled like 3: an order comes from a quote and anything else from an
// order, e.g. ("rechnung", 3) gives "auftrag" while ("rechnung", 4) gives "angebot".
QString sourceOf(const QString& belegart, int mode) {
    if (mode == 4 || belegart == QLatin1String("auftrag"))
        return QStringLiteral("angebot");
    return QStringLiteral("auftrag");
}

} // namespace DocumentKinds
