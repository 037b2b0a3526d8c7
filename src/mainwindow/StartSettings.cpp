#include "StartSettings.h"

#include "AppError.h"
#include "DateText.h"
#include "Modul.h"
#include "SettingsStore.h"

#include <QDate>

namespace StartSettings {

void read(QSqlDatabase& db) {
    const auto options = SettingsStore::startOptions(db);
    if (!options)
        throw AppError{EngineError::NoCurrentRecord,
                       QStringLiteral("Kein aktueller Datensatz (Einstellungen).")};
    Modul::g_starttab = options->startTab + 1;
    Modul::g_kunden_starttab = options->customerStartTab + 1;
    Modul::g_externe_rnr = options->externalDocumentNumbers ? QStringLiteral("ja") : QString();
    Modul::g_externe_knr = options->externalCustomerNumbers ? QStringLiteral("ja") : QString();
}

void beginRun() {
    Modul::g_arbeitsdatum = DateText::formatDate(QDate::currentDate());
    Modul::g_termindatum = Modul::g_arbeitsdatum;
    Modul::g_belegart = QStringLiteral("rechnung");
    Modul::g_adresslisten_geladen = QStringLiteral("nein");
    Modul::g_rechnungsarten_geladen = QStringLiteral("nein");
}

} // namespace StartSettings
