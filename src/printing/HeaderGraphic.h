#pragma once

#include <QString>

// The texts around the company graphic of the settings.
namespace HeaderGraphic {

// Shown when the stored graphic no longer loads, before its path is forgotten.
QString lostMessage(const QString& path);

inline const QString notAPicture = QStringLiteral("Dies ist keine gültige Bilddatei");
inline const QString dialogTitle = QStringLiteral("Grafik auswählen");
// The picture kinds the printing can place, as a file dialog filter.
inline const QString dialogFilter = QStringLiteral("Bilder (*.bmp *.ico *.wmf *.jpg *.gif *.cur)");

} // namespace HeaderGraphic
