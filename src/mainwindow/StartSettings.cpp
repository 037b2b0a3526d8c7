#include "StartSettings.h"

#include "AppError.h"
#include "DateText.h"
#include "Modul.h"
#include "RecordSet.h"
#include "SettingsStore.h"
#include "Sql.h"

#include <QDate>
#include <QSqlQuery>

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

namespace {

struct Lookup {
    const char* table;
    const char* order;
};

// Choice-list tables have no key column of their own; their rowid identifies an entry.
constexpr Lookup lookupTables[] = {
    {"aw_anrede", "anrede"},
    {"aw_titel", "titel"},
    {"aw_briefanrede", "briefanrede"},
    {"aw_position", "position"},
    {"aw_abteilung", "abteilung"},
    {"aw_strasse", "strasse"},
    {"aw_land", "land"},
    {"aw_kundengruppe", "stichwort"},
    {"aw_kundenart", "kundenart"},
    {"aw_kategorie", "kategorie"},
    {"aw_zahlungstext", "zahlungstext"},
    {"aw_zahlweise", "zahlweise"},
    {"aw_rechnungsart", nullptr},
};

QString collated(const char* column) {
    return QString::fromLatin1(column) + QStringLiteral(" COLLATE german_ci");
}

} // namespace

StandingSources::StandingSources(QSqlDatabase& data, QSqlDatabase& query) {
    const RecordSet::Source appointments{
        QStringLiteral("termine"), QStringLiteral("t_nummer"), {}, {}, collated("t1")};
    list = std::make_unique<RecordSet>(data, appointments);
    for (int day = 0; day < 7; ++day)
        days.push_back(std::make_unique<RecordSet>(data, appointments));
    addresses = std::make_unique<RecordSet>(
        data, RecordSet::Source{
                  QStringLiteral("adressen"), QStringLiteral("ad_nummer"), {}, {}, collated("ad_name1")});
    keywords = std::make_unique<RecordSet>(
        data, RecordSet::Source{QStringLiteral("aw_termin"), QStringLiteral("rowid")});
    for (const Lookup& lookup : lookupTables)
        lookups.push_back(std::make_unique<RecordSet>(
            data, RecordSet::Source{QString::fromLatin1(lookup.table),
                                    QStringLiteral("rowid"),
                                    {},
                                    {},
                                    lookup.order ? collated(lookup.order) : QString()}));
    queryResult = std::make_unique<RecordSet>(
        query,
        RecordSet::Source{QStringLiteral("abfrage"), QStringLiteral("rowid"), {}, {}, collated("ad_name1")});
}

StandingSources::~StandingSources() = default;
