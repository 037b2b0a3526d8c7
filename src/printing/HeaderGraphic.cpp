/*
 * Builds the message shown when the stored header graphic cannot be loaded. It joins the settings
 * location, the quoted path and two explanatory sentences, separated by blank lines.
 */
#include "HeaderGraphic.h"

namespace HeaderGraphic {

QString lostMessage(const QString& path) {
    // Two CRLF line ends give one blank line between the parts.
    const QString twoBreaks = QStringLiteral("\r\n\r\n");
    return QStringLiteral(
               "Sie haben unter 'Optionen - Einstellungen verwalten - Firmenkopf Grafik' an der Stelle ") +
           twoBreaks + QLatin1Char('\'') + path + QLatin1Char('\'') + twoBreaks +
           QStringLiteral(
               "eine Bilddatei festgelegt, die inzwischen verschoben, gelöscht oder beschädigt wurde, so "
               "dass der Belvorn sie an der angegebenen ") +
           QStringLiteral("Stelle beim Drucken nicht mehr finden kann.") + twoBreaks +
           QStringLiteral(
               "Der Verweis auf die Bilddatei wird jetzt gelöscht, Sie können jederzeit eine erneute "
               "Zuordnung vornehmen.");
}

} // namespace HeaderGraphic
