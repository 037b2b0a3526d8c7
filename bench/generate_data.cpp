// Writes a large data file with realistic contents, for benchmarks and for trying the program by hand.
//
//   belvorn_generate_data <output Kelm-DB.mdb> [--seed N] [--addresses N] [--appointments N]
//                         [--large-catalogues]
//
// --appointments sets the number of appointments apart from the addresses (which are slow to make in
// millions): they spread over the same years and owners, a quarter of them linked to the addresses made, and
// the yearly birthday entries keep their share of them.
//
// The same seed always gives the same records: no clock is read, every stamp lies before a fixed "now". Only
// the password hashes and the owner keys differ from file to file, because the data store salts them at
// random.

#include "AppError.h"
#include "Database.h"
#include "DateText.h"
#include "Passwords.h"
#include "Sql.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint64_t defaultSeed = 20261213;

// The sizes at 100,000 addresses; --addresses N scales documents and appointments alike (catalogues, tasks,
// notes and phone numbers keep their size).
int addressCount = 100000;
int invoiceCount = 30000;
int quoteCount = 15000;
int orderCount = 15000;
int articleCount = 1000;
int serviceCount = 300;
int appointmentCount = 50000;
int birthdayEntryCount = 1500; // part of the appointments
constexpr int taskCount = 5000;
constexpr int noteCount = 5000;
constexpr int phoneCount = 5000;

// The catalogues of a firm with a large range: 10,000 articles and 3,000 services.
void largeCatalogues() {
    articleCount = 10000;
    serviceCount = 3000;
}

void scaleTo(int addresses) {
    const auto scaled = [&](int atHundredThousand) {
        return int(qint64(atHundredThousand) * addresses / 100000);
    };
    invoiceCount = scaled(invoiceCount);
    quoteCount = scaled(quoteCount);
    orderCount = scaled(orderCount);
    appointmentCount = qMax(birthdayEntryCount, scaled(appointmentCount));
    addressCount = addresses;
}

// Birthday entries stay 3 % of the appointments, as at the default sizes.
void appointmentsTo(int appointments) {
    appointmentCount = appointments;
    birthdayEntryCount = int(qint64(appointments) * 3 / 100);
}

// ---------------------------------------------------------------------------------------------------------------
// Randomness that gives the same numbers on every platform: only the engine's raw output is used, never the
// implementation-defined standard distributions.

class Random {
public:
    explicit Random(std::uint64_t seed)
        : m_engine(seed) {}
    double unit() { return double(m_engine() >> 11) * 0x1.0p-53; }
    int below(int n) { return int(unit() * n); }
    int between(int low, int high) { return low + below(high - low + 1); }
    double real(double low, double high) { return low + unit() * (high - low); }
    bool chance(double p) { return unit() < p; }
    template <typename T> const T& pick(const std::vector<T>& items) {
        return items[std::size_t(below(int(items.size())))];
    }
    std::string digits(int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += char('0' + (i == 0 ? between(1, 9) : below(10)));
        return text;
    }

private:
    std::mt19937_64 m_engine;
};

std::vector<std::string> split(const char* text) {
    std::vector<std::string> parts;
    std::string part;
    for (const char* c = text; *c; ++c) {
        if (*c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += *c;
        }
    }
    parts.push_back(part);
    return parts;
}

std::string replaced(std::string text, const std::string& with) {
    const auto at = text.find("{}");
    return at == std::string::npos ? text : text.replace(at, 2, with);
}

// Lower-case ASCII for e-mail and web addresses: umlauts spelled out, blanks as hyphens, all else dropped.
std::string slug(const std::string& text) {
    QString in = QString::fromStdString(text).toLower();
    in.replace(QStringLiteral("ä"), QStringLiteral("ae"))
        .replace(QStringLiteral("ö"), QStringLiteral("oe"))
        .replace(QStringLiteral("ü"), QStringLiteral("ue"))
        .replace(QStringLiteral("ß"), QStringLiteral("ss"));
    std::string out;
    for (const QChar c : in) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            out += char(c.unicode());
        else if ((c == QLatin1Char(' ') || c == QLatin1Char('-')) && !out.empty() && out.back() != '-')
            out += '-';
    }
    while (!out.empty() && out.back() == '-')
        out.pop_back();
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Dates as Julian day numbers; the stored forms are formatted here directly because a million QDateTime
// conversions would dominate the run time. checkStoredForms() keeps them identical to the program's own.

using Day = qint64;

Day dayOf(int year, int month, int day) {
    return QDate(year, month, day).toJulianDay();
}

std::string dateText(Day day) {
    int y = 0, m = 0, d = 0;
    QDate::fromJulianDay(day).getDate(&y, &m, &d);
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d, m, y);
    return text;
}

std::string timeText(int minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

struct Moment {
    Day day = 0;
    int seconds = 0;
    bool operator<(const Moment& other) const {
        return day < other.day || (day == other.day && seconds < other.seconds);
    }
};

std::string stamp(const Moment& moment) {
    int y = 0, m = 0, d = 0;
    QDate::fromJulianDay(moment.day).getDate(&y, &m, &d);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, moment.seconds / 3600,
                  moment.seconds / 60 % 60, moment.seconds % 60);
    return text;
}

const char* weekdayShort(Day day) {
    static const char* const names[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return names[QDate::fromJulianDay(day).dayOfWeek() - 1];
}

void checkStoredForms() {
    const QDate date(2024, 2, 29);
    const QTime time(7, 5, 9);
    const bool same = QString::fromStdString(dateText(date.toJulianDay())) == DateText::formatDate(date) &&
                      QString::fromStdString(timeText(7 * 60 + 5)) == DateText::formatTime(QTime(7, 5)) &&
                      QString::fromStdString(stamp({date.toJulianDay(), 7 * 3600 + 5 * 60 + 9})) ==
                          DateText::stampValue(QDateTime(date, time));
    if (!same)
        throw std::logic_error("the generator's date forms differ from the program's stored forms");
}

// ---------------------------------------------------------------------------------------------------------------
// Prepared inserts through the SQLite C API: the QtSql layer costs several times more per row.

class Insert {
public:
    Insert(sqlite3* db, const char* table, std::initializer_list<const char*> columns)
        : m_db(db)
        , m_columns(int(columns.size())) {
        std::string sql = std::string("INSERT INTO ") + table + " (";
        std::string marks;
        for (const char* column : columns) {
            if (!marks.empty()) {
                sql += ", ";
                marks += ", ";
            }
            sql += column;
            marks += '?';
        }
        sql += ") VALUES (" + marks + ")";
        check(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &m_statement, nullptr));
    }
    ~Insert() { sqlite3_finalize(m_statement); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    Insert& operator<<(const std::string& value) {
        check(sqlite3_bind_text(m_statement, ++m_bound, value.data(), int(value.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Insert& operator<<(const char* value) { return *this << std::string(value); }
    Insert& operator<<(double value) {
        check(sqlite3_bind_double(m_statement, ++m_bound, value));
        return *this;
    }
    Insert& operator<<(qint64 value) {
        check(sqlite3_bind_int64(m_statement, ++m_bound, value));
        return *this;
    }
    Insert& operator<<(int value) { return *this << qint64(value); }

    void row() {
        if (m_bound != m_columns)
            throw std::logic_error("insert bound " + std::to_string(m_bound) + " of " +
                                   std::to_string(m_columns) + " values");
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            check(sqlite3_errcode(m_db));
        check(sqlite3_reset(m_statement));
        m_bound = 0;
    }

private:
    void check(int code) {
        if (code != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
    int m_columns;
    int m_bound = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// Built-in word lists.

struct Town {
    const char* name;
    const char* postalCode;
    const char* areaCode;
};

const std::vector<Town> towns = {
    {"Berlin", "10115", "030"},
    {"Hamburg", "20095", "040"},
    {"München", "80331", "089"},
    {"Köln", "50667", "0221"},
    {"Frankfurt am Main", "60311", "069"},
    {"Stuttgart", "70173", "0711"},
    {"Düsseldorf", "40213", "0211"},
    {"Leipzig", "04109", "0341"},
    {"Dortmund", "44135", "0231"},
    {"Essen", "45127", "0201"},
    {"Bremen", "28195", "0421"},
    {"Dresden", "01067", "0351"},
    {"Hannover", "30159", "0511"},
    {"Nürnberg", "90402", "0911"},
    {"Duisburg", "47051", "0203"},
    {"Bochum", "44787", "0234"},
    {"Wuppertal", "42103", "0202"},
    {"Bielefeld", "33602", "0521"},
    {"Bonn", "53111", "0228"},
    {"Münster", "48143", "0251"},
    {"Mannheim", "68159", "0621"},
    {"Karlsruhe", "76133", "0721"},
    {"Augsburg", "86150", "0821"},
    {"Wiesbaden", "65183", "0611"},
    {"Aachen", "52062", "0241"},
    {"Braunschweig", "38100", "0531"},
    {"Kiel", "24103", "0431"},
    {"Chemnitz", "09111", "0371"},
    {"Halle (Saale)", "06108", "0345"},
    {"Magdeburg", "39104", "0391"},
    {"Freiburg im Breisgau", "79098", "0761"},
    {"Krefeld", "47798", "02151"},
    {"Mainz", "55116", "06131"},
    {"Lübeck", "23552", "0451"},
    {"Erfurt", "99084", "0361"},
    {"Rostock", "18055", "0381"},
    {"Kassel", "34117", "0561"},
    {"Potsdam", "14467", "0331"},
    {"Saarbrücken", "66111", "0681"},
    {"Oldenburg", "26122", "0441"},
    {"Osnabrück", "49074", "0541"},
    {"Heidelberg", "69117", "06221"},
    {"Darmstadt", "64283", "06151"},
    {"Regensburg", "93047", "0941"},
    {"Würzburg", "97070", "0931"},
    {"Ulm", "89073", "0731"},
    {"Göttingen", "37073", "0551"},
    {"Wolfsburg", "38440", "05361"},
    {"Ingolstadt", "85049", "0841"},
    {"Koblenz", "56068", "0261"},
    {"Trier", "54290", "0651"},
    {"Jena", "07743", "03641"},
    {"Schwerin", "19053", "0385"},
    {"Cottbus", "03046", "0355"},
    {"Passau", "94032", "0851"},
    {"Bamberg", "96047", "0951"},
    {"Konstanz", "78462", "07531"},
    {"Flensburg", "24937", "0461"},
    {"Lüneburg", "21335", "04131"},
    {"Fulda", "36037", "0661"},
    {"Siegen", "57072", "0271"},
    {"Paderborn", "33098", "05251"},
    {"Bayreuth", "95444", "0921"},
    {"Rosenheim", "83022", "08031"},
    {"Meißen", "01662", "03521"},
    {"Bad Tölz", "83646", "08041"},
};

const std::vector<std::string> femaleNames = split(
    "Anna|Maria|Ursula|Monika|Petra|Elisabeth|Sabine|Renate|Helga|Karin|Brigitte|Ingrid|Erika|Andrea|"
    "Gisela|Claudia|Susanne|Gabriele|Christa|Christine|Hildegard|Anja|Birgit|Heike|Nicole|Stefanie|Julia|"
    "Katharina|Laura|Lea|Sophie|Lena|Hannah|Emma|Mia|Jana|Sandra|Melanie|Jutta|Doris|Anke|Sigrid|Bärbel|"
    "Käthe|Jessica|Martina");
const std::vector<std::string> maleNames =
    split("Peter|Michael|Thomas|Andreas|Wolfgang|Klaus|Jürgen|Günter|Stefan|Christian|Uwe|Werner|Horst|Frank|"
          "Dieter|Manfred|Gerhard|Hans|Bernd|Torsten|Matthias|Markus|Martin|Sebastian|Jan|Tobias|Alexander|"
          "Daniel|Florian|Lukas|Jonas|Leon|Felix|Maximilian|Paul|Ralf|Rainer|Helmut|Heinz|Karl-Heinz|Jörg|"
          "Björn|Sören|Georg|Josef|Fritz");
const std::vector<std::string> surnames = split(
    "Müller|Schmidt|Schneider|Fischer|Weber|Meyer|Wagner|Becker|Schulz|Hoffmann|Schäfer|Koch|Bauer|"
    "Richter|Klein|Wolf|Schröder|Neumann|Schwarz|Zimmermann|Braun|Krüger|Hofmann|Hartmann|Lange|Schmitt|"
    "Werner|Schmitz|Krause|Meier|Lehmann|Schmid|Schulze|Maier|Köhler|Herrmann|König|Walter|Mayer|Huber|"
    "Kaiser|Fuchs|Peters|Lang|Scholz|Möller|Weiß|Jung|Hahn|Schubert|Vogel|Friedrich|Keller|Günther|Frank|"
    "Berger|Winkler|Roth|Beck|Lorenz|Baumann|Franke|Albrecht|Schuster|Simon|Ludwig|Böhm|Winter|Kraus|"
    "Martin|Schumacher|Krämer|Vogt|Stein|Jäger|Otto|Sommer|Groß|Seidel|Heinrich|Brandt|Haas|Schreiber|"
    "Graf|Schulte|Dietrich|Ziegler|Kuhn|Kühn|Pohl|Engel|Horn|Busch|Bergmann|Thomas|Voigt|Sauer|Arnold|"
    "Wolff|Pfeiffer|Öztürk|Yılmaz|Nowak|Kowalski|D'Angelo");
const std::vector<std::string> streets = split(
    "Hauptstraße|Bahnhofstraße|Gartenstraße|Schulstraße|Dorfstraße|Bergstraße|Birkenweg|Lindenstraße|"
    "Kirchstraße|Waldstraße|Ringstraße|Schillerstraße|Goethestraße|Mühlenweg|Am Markt|Rosenweg|"
    "Jahnstraße|Friedhofstraße|Industriestraße|Feldstraße|Parkstraße|Wiesenweg|Am Sportplatz|Poststraße|"
    "Mozartstraße|Beethovenstraße|Talstraße|Uhlandstraße|Eichendorffstraße|Blumenstraße|Kastanienallee|"
    "Lessingstraße|Friedrichstraße|Wilhelmstraße|Breslauer Straße|Kantstraße|Am Bahnhof|Im Winkel|"
    "Auf der Höhe|Steinweg|Marktplatz|Sonnenstraße|Gewerbestraße|Fliederweg|Tannenweg|Ahornweg|Buchenweg|"
    "Erlenweg|Mittelstraße|Neue Straße|Königsallee|Karl-Marx-Straße|Rheinstraße|Zum Hafen|"
    "Alte Dorfstraße|Heerstraße|Grüner Weg|Mühlgasse");
const std::vector<std::string> trades =
    split("Schreinerei|Elektro|Sanitär|Malerbetrieb|Dachdeckerei|Autohaus|Bäckerei|Gärtnerei|Ingenieurbüro|"
          "Steuerberatung|Heizungsbau|Metallbau|Fliesen|Druckerei|Hausverwaltung|Gebäudereinigung|Spedition|"
          "Zimmerei|Bauunternehmung|Architekturbüro|Zahnarztpraxis|Physiotherapie|Kanzlei|Immobilien|"
          "Getränkehandel|Blumenhaus|Optik|Raumausstattung|Glaserei|Schlosserei");
const std::vector<std::string> legalForms =
    split("| GmbH| GmbH| GmbH & Co. KG| KG| e.K.| OHG| AG| GbR| UG (haftungsbeschränkt)");
const std::vector<std::string> mobilePrefixes =
    split("0151|0152|0157|0160|0162|0170|0171|0172|0173|0175|0176|0177|0178|0179");
const std::vector<std::string> mailProviders =
    split("web.de|gmx.de|t-online.de|gmail.com|posteo.de|freenet.de|mail.de");
const std::vector<std::string> customerGroups = split("Interessent|Kunde|Kunde|Stammkunde|Lieferant|Partner");
const std::vector<std::string> categories = split("A-Kunde|B-Kunde|C-Kunde");
const std::vector<std::string> positions =
    split("Inhaber|Geschäftsführer|Abteilungsleiter|Sachbearbeiter|Assistenz");
const std::vector<std::string> departments = split("Geschäftsleitung|Einkauf|Vertrieb|Buchhaltung|Technik");
const std::vector<std::string> paymentWays = split("Überweisung|Überweisung|Bar|Lastschrift");
const std::vector<std::string> paymentTexts =
    split("Zahlbar innerhalb von 14 Tagen ohne Abzug.|Zahlbar sofort nach Erhalt der Rechnung ohne Abzug.|"
          "Zahlbar innerhalb von 8 Tagen mit 2 % Skonto oder in 30 Tagen ohne Abzug.|"
          "Der Betrag wurde bar bezahlt.");
const std::vector<std::string> paymentTerms = split("8|10|14|14|30");
const std::vector<std::string> banks =
    split("Sparkasse {}|Volksbank {} eG|Raiffeisenbank {} eG|Commerzbank|Deutsche Bank|Postbank|Sparda-Bank|"
          "Stadtsparkasse {}");
const std::vector<std::string> memos =
    split("Bitte nur vormittags anrufen.|Zahlt zuverlässig, Skonto wird regelmäßig gezogen.|"
          "Schlüssel liegt beim Nachbarn (Hausnummer gegenüber).|Hund im Haus – vorher klingeln und warten.|"
          "Wünscht Rechnungen nur per E-Mail.|Hat zwei Objekte, Rechnungsanschrift beachten!|"
          "Empfohlen von Familie {}.|Parkplatz im Hof, Einfahrt über die Seitenstraße.|"
          "Termine bitte immer schriftlich bestätigen.|"
          "Altkunde seit über zehn Jahren.\nJährliche Wartung im Herbst anbieten.");
const std::vector<std::string> subjects = split(
    "Reparatur der Heizungsanlage|Wartung Gastherme|Badsanierung|Elektroinstallation Neubau|"
    "Austausch Heizkörper|Malerarbeiten Treppenhaus|Lieferung und Montage|Erneuerung Zählerschrank|"
    "Dachreparatur nach Sturmschaden|Gartenpflege Frühjahr|Fliesenarbeiten Küche|Notdiensteinsatz|"
    "Installation Photovoltaikanlage|Umbau Gäste-WC|Prüfung elektrischer Anlagen|Trockenbau Dachgeschoss|"
    "Austausch Fenster|Winterdienst|Rohrbruch beseitigt|Jahreswartung|Materiallieferung|"
    "Renovierung Büroräume|Lieferung Ersatzteile|Einbau Wärmepumpe|Sanierung Balkon");
const std::vector<std::string> documentMemos =
    split("Kunde zahlt in zwei Raten.|Skonto wurde gewährt.|Rechnung per E-Mail verschickt.|"
          "Material teilweise vom Kunden gestellt.|Nachtrag folgt nach Abnahme.|"
          "Rückfrage wegen Position 3 offen.|Preise gültig bis Jahresende.");
const std::vector<std::string> appointmentKeywords =
    split("Besprechung|Kundentermin|Anruf|Angebot nachfassen|Wartung|Urlaub|Baustellenbesichtigung|Aufmaß|"
          "Lieferung|Abnahme|Messe|Steuerberater|Fahrzeug zum TÜV|Mitarbeitergespräch|Schulung|Bank");
const std::vector<std::string> taskTexts = split(
    "Angebot bei {} nachfassen|Material für Baustelle {} bestellen|Rückruf {} wegen Termin|"
    "Rechnungen des Monats prüfen|Umsatzsteuer-Voranmeldung vorbereiten|Werkzeug zur Reparatur bringen|"
    "Firmenwagen zur Inspektion|Lieferantenrechnung {} reklamieren|Urlaubsplanung abstimmen|"
    "Kundenkartei bereinigen|Mahnungen verschicken|Preisliste aktualisieren|"
    "Unterlagen für den Steuerberater zusammenstellen|Angebot für {} schreiben|Schlüssel bei {} abholen|"
    "Datensicherung prüfen|Prüftermine Leitern und Geräte planen");
const std::vector<std::string> noteKeywords = split(
    "Lieferant|Kunde|Werkstatt|Idee|Rückruf|Preise|Urlaub|Fahrzeug|Büro|Baustelle|Zugangsdaten|Bestellung");
const std::vector<std::string> noteTexts =
    split("{} hat angerufen, bitte zurückrufen.|Neue Preise ab nächsten Monat beachten.|"
          "Baustelle {}: Zufahrt nur bis 16 Uhr.|Bestellung bei {} ist unterwegs.|"
          "Idee: Wartungsverträge für Stammkunden anbieten.|Schlüssel für Lager liegt in der Kasse.|"
          "Termin mit {} verschoben.|Rabatt für {} gilt nur bis Quartalsende.|"
          "Reifenwechsel Transporter fällig.|Kopierer: Toner nachbestellen.");
const std::vector<std::string> phoneEntries =
    split("Notdienst Heizung|Steuerbüro {}|Kfz-Werkstatt {}|Großhandel Bestellannahme|Stadtwerke Störung|"
          "Firmenkundenbetreuer Bank|Versicherung Schadensmeldung|Abfallwirtschaft|Hausarzt Dr. {}|"
          "Schlüsseldienst|Gerüstbau {}|Containerdienst");
const std::vector<std::string> suppliers = split(
    "Haustechnik Nord GmbH|Elektrogroßhandel Süd|Baustoffe Meyer KG|Farbenhaus Becker|Holzhandel Brandt|"
    "Schrauben-Depot Lang|Installationsbedarf Wolf|Gartencenter Sommer|Fachbuchhandlung Krüger|"
    "Werkzeug Graf");
const std::vector<std::string> preTexts =
    split("Sehr geehrte Damen und Herren,\nwir bedanken uns für Ihre Anfrage.|"
          "Wie besprochen bieten wir Ihnen an:|Für die ausgeführten Arbeiten berechnen wir:|"
          "Leistungszeitraum wie vereinbart.|Objekt laut Auftrag.|"
          "Die Arbeiten wurden am Ausführungstag abgenommen.|Gemäß Ihrer Bestellung liefern wir:|"
          "Nach Besichtigung vor Ort schlagen wir folgende Arbeiten vor:|Abrechnung nach Aufmaß:|"
          "Wartungsvertrag Nr. laut Anlage:");
const std::vector<std::string> postTexts = split(
    "Wir danken für Ihren Auftrag.|Alle Preise verstehen sich zuzüglich der gesetzlichen Mehrwertsteuer.|"
    "Das Angebot ist vier Wochen gültig.|Die Gewährleistung richtet sich nach VOB/B.|"
    "Entsorgung des Altmaterials ist im Preis enthalten.|Bitte überweisen Sie den Betrag ohne Abzug.|"
    "Teilzahlungen nach Absprache möglich.|Lieferzeit ca. zwei Wochen nach Auftragseingang.|"
    "Für Rückfragen stehen wir Ihnen gern zur Verfügung.|"
    "Bei Zahlung innerhalb von 8 Tagen gewähren wir 2 % Skonto.");

// A catalogue family: one kind of article or service in several variants.
struct Family {
    const char* name;
    const char* unit;
    double low;
    double high;
    int group;    // aw_wg
    int vatClass; // aw_mwst
    const char* variants;
};

const std::vector<Family> articleFamilies = {
    {"Kupferrohr", "m", 6, 28, 2, 1, "12 mm|15 mm|18 mm|22 mm|28 mm|35 mm|42 mm"},
    {"Pressfitting Bogen 90°", "Stück", 3, 25, 3, 1, "15 mm|18 mm|22 mm|28 mm|35 mm"},
    {"Kugelhahn", "Stück", 8, 60, 3, 1, "1/2 Zoll|3/4 Zoll|1 Zoll|5/4 Zoll|2 Zoll"},
    {"Eckventil", "Stück", 6, 25, 3, 1, "verchromt|mit Filter|Keramikoberteil|1/2 x 3/8 Zoll"},
    {"Heizkörper Typ 22", "Stück", 120, 480, 2, 1, "600 x 400|600 x 800|600 x 1000|600 x 1200|900 x 600"},
    {"Thermostatkopf", "Stück", 12, 45, 3, 1, "weiß|verchromt|mit Fernfühler|programmierbar"},
    {"Steckdose Unterputz", "Stück", 3, 18, 2, 1,
     "reinweiß|alpinweiß|anthrazit|Edelstahl|mit Klappdeckel|USB"},
    {"Lichtschalter", "Stück", 4, 22, 2, 1, "Aus/Wechsel|Serie|Kreuz|Taster|anthrazit"},
    {"Mantelleitung NYM-J", "m", 0.6, 4.5, 2, 1, "3 x 1,5 mm²|5 x 1,5 mm²|3 x 2,5 mm²|5 x 2,5 mm²|5 x 6 mm²"},
    {"Leitungsschutzschalter", "Stück", 4, 20, 2, 1, "B10|B16|B20|C16|B32 3-polig"},
    {"FI-Schutzschalter", "Stück", 28, 110, 2, 1, "40 A 30 mA|63 A 30 mA|Typ B"},
    {"LED-Einbaustrahler", "Stück", 9, 45, 2, 1, "warmweiß|neutralweiß|dimmbar|IP44|schwenkbar"},
    {"Holzschraube Senkkopf", "Pack", 3, 18, 2, 1, "3,5 x 30|4 x 40|4,5 x 50|5 x 60|6 x 80|6 x 120"},
    {"Dübel", "Pack", 2, 14, 2, 1, "6 mm|8 mm|10 mm|12 mm|Hohlraum|Universal"},
    {"Sechskantschraube verzinkt", "Pack", 4, 22, 2, 1, "M6 x 30|M8 x 40|M8 x 60|M10 x 60|M12 x 80"},
    {"Dispersionsfarbe", "Eimer", 25, 120, 2, 1, "weiß 5 l|weiß 10 l|weiß 12,5 l|getönt 10 l"},
    {"Tiefgrund", "Kanister", 12, 45, 2, 1, "1 l|5 l|10 l|lösemittelfrei 10 l"},
    {"Silikon", "Kartusche", 4, 12, 2, 1, "transparent|weiß|grau|anthrazit|Sanitär"},
    {"Gipskartonplatte", "Stück", 6, 25, 2, 1, "12,5 mm|imprägniert|Feuerschutz|2000 x 1250|2600 x 1250"},
    {"Fliesenkleber", "Sack", 12, 35, 2, 1, "flexibel 25 kg|Schnellkleber 25 kg|Standard 25 kg"},
    {"Mineralwolle", "Rolle", 25, 90, 2, 1, "WLG 035 100 mm|WLG 035 140 mm|WLG 032 160 mm|WLG 040 200 mm"},
    {"Dachlatte", "m", 0.8, 2.5, 2, 1, "24 x 48|30 x 50|40 x 60 imprägniert"},
    {"Dachziegel", "Stück", 0.9, 3.5, 2, 1, "rot|anthrazit|engobiert|Firstziegel|Ortgangziegel"},
    {"Dichtungssatz", "Satz", 5, 35, 3, 1, "Pumpe|Brenner|Armatur|Spülkasten"},
    {"Ersatzfilter", "Stück", 4, 60, 3, 1, "Ölfilter|Luftfilter|Pollenfilter|Wasserfilter"},
    {"Fachbuch", "Stück", 20, 80, 7, 2, "Elektroinstallation|Heizungstechnik|Sanitärtechnik|Normen"},
    {"Rasensaat", "kg", 5, 15, 2, 2, "Sport und Spiel|Schattenrasen|Nachsaat"},
    {"Pflanzerde", "Sack", 4, 14, 2, 2, "40 l|70 l|torffrei 50 l"},
};

const std::vector<Family> serviceFamilies = {
    {"Arbeitsstunde Geselle", "Std.", 48, 68, 4, 1, "Heizung|Sanitär|Elektro|Maler|Dach|Tischler|Fliesen"},
    {"Arbeitsstunde Meister", "Std.", 62, 85, 4, 1, "Heizung|Sanitär|Elektro|Maler|Dach|Tischler|Fliesen"},
    {"Arbeitsstunde Helfer", "Std.", 35, 48, 4, 1, "Heizung|Sanitär|Elektro|Maler|Dach|Garten"},
    {"Anfahrtspauschale", "pauschal", 25, 69, 6, 1, "Zone 1|Zone 2|Zone 3|Zone 4"},
    {"Fahrtkosten", "km", 0.5, 0.9, 6, 1, "Pkw|Transporter|Lkw"},
    {"Notdienstzuschlag", "pauschal", 50, 150, 4, 1, "Nacht|Wochenende|Feiertag"},
    {"Wartung", "pauschal", 89, 260, 4, 1,
     "Gastherme|Ölbrenner|Wärmepumpe|Lüftungsanlage|Photovoltaikanlage"},
    {"Montage", "pauschal", 40, 400, 4, 1,
     "Heizkörper|Waschtisch|WC-Anlage|Duschkabine|Unterverteilung|Markise"},
    {"Demontage und Entsorgung", "pauschal", 30, 250, 4, 1, "Heizkörper|Altkessel|Badewanne|Bodenbelag"},
    {"Malerarbeiten", "m²", 6, 18, 4, 1, "Wände streichen|Decken streichen|Tapezieren|Fassade"},
    {"Fliesenarbeiten", "m²", 35, 75, 4, 1, "Wand|Boden|Großformat|Mosaik"},
    {"Entsorgung Bauschutt", "m³", 45, 120, 5, 1, "gemischt|sortenrein|Container"},
    {"Prüfung ortsveränderlicher Geräte", "Stück", 4, 9, 4, 1, "bis 10 Geräte|ab 10 Geräte"},
    {"Beratung", "Std.", 60, 120, 4, 1, "vor Ort|im Büro|Energieberatung|Planung"},
    {"Gartenpflege", "Std.", 35, 55, 5, 1, "Rasen mähen|Hecke schneiden|Laub entfernen|Winterdienst"},
    {"Gerüststellung", "m²", 6, 14, 5, 1, "bis 4 Wochen|je weitere Woche"},
};

// ---------------------------------------------------------------------------------------------------------------

struct User {
    std::string name;
    std::string key; // owner key of private records
};

const std::string firmKey = "firma";

struct Owner {
    bool firm;
    const User* user; // who saved last; the owner of a private record
    const char* flag() const { return firm ? "F" : "P"; }
    const std::string& key() const { return firm ? firmKey : user->key; }
};

struct Address {
    std::string name1;
    std::string person; // "Vorname Name" of a person, empty for a firm
    Day birthday = 0;   // 0 = none
    Owner owner;
};

struct CatalogueEntry {
    std::string text;
    std::string unit;
    double price;
    int vatClass;
    int group;
};

struct VatClass {
    int number;
    double rate;
    Day rateFrom;
    double previousRate;
};

struct DocumentKind {
    const char* head;
    const char* lines;
    const char* externalPrefix;
    int count;
};

struct Line {
    const char* kind; // ml
    int sort;
    int position;
    double quantity;
    std::string unit;
    int vatClass;
    int group;
    double price;
    bool alternative;
    double discount;
    std::string text;
};

// Two decimals, an exact half to the even neighbour (the default rounding mode).
double round2(double value) {
    return std::nearbyint(value * 100.0) / 100.0;
}

class Generator {
public:
    Generator(Database& database, std::uint64_t seed)
        : m_database(database)
        , m_random(seed)
        , m_handle(*static_cast<sqlite3* const*>(database.db().driver()->handle().data())) {}

    void run() {
        // The file is only renamed into place when complete, so a crash may lose it without harm: no syncing,
        // and a rollback journal instead of a log that would hold every page a second time.
        exec("PRAGMA journal_mode = DELETE");
        exec("PRAGMA synchronous = OFF");
        exec("PRAGMA cache_size = -262144");
        step("users, towns, streets", [this] { users(); });
        step("addresses", [this] { addresses(); });
        step("catalogues", [this] { catalogues(); });
        step("invoices", [this] { documents({"rechnung", "rechzwi1", "RE", invoiceCount}); });
        step("quotes", [this] { documents({"angebot", "angzwi1", "AN", quoteCount}); });
        step("orders", [this] { documents({"auftrag", "aufzwi1", "AU", orderCount}); });
        step("appointments", [this] { appointments(); });
        step("tasks, notes, phone numbers", [this] {
            tasks();
            notes();
            phones();
        });
        // Left as the program leaves a file it has used in single-user operation.
        exec("PRAGMA journal_mode = WAL");
    }

private:
    template <typename Work> void step(const char* name, Work work) {
        QElapsedTimer timer;
        timer.start();
        Sql::Transaction transaction(m_database.db());
        work();
        transaction.commit();
        std::printf("  %-28s %6.2f s\n", name, double(timer.elapsed()) / 1000.0);
        std::fflush(stdout);
    }

    void exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(m_handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            throw std::runtime_error(text);
        }
    }

    // -- helpers --

    // Roughly 70 % of the records belong to the firm; the rest is private to one of the users.
    Owner owner() {
        const User* saver = &m_users[std::size_t(m_random.below(int(m_users.size())))];
        return {m_random.chance(0.7), saver};
    }

    Day day(Day from, Day to) { return from + m_random.below(int(to - from + 1)); }

    // A moment of a working day, never after "now".
    Moment momentOn(Day day) {
        Moment moment{day, m_random.between(7 * 3600, 19 * 3600)};
        return std::min(moment, m_now);
    }
    Moment laterThan(const Moment& moment, int maxDays) {
        if (m_random.chance(0.5))
            return moment;
        return std::max(moment, momentOn(moment.day + m_random.between(0, maxDays)));
    }

    std::string personName() { return m_random.pick(m_random.chance(0.5) ? femaleNames : maleNames); }

    std::string phone(const Town& town) {
        const int subscriberDigits = 11 - int(std::char_traits<char>::length(town.areaCode));
        const std::string number =
            m_random.digits(m_random.between(std::max(4, subscriberDigits - 3), subscriberDigits));
        const int style = m_random.below(10);
        return std::string(town.areaCode) + (style < 7 ? " " : style < 9 ? "/" : "-") + number;
    }
    std::string mobile() {
        return m_random.pick(mobilePrefixes) + " " + m_random.digits(m_random.between(7, 8));
    }

    std::string memo(const std::string& name) { return replaced(m_random.pick(memos), name); }

    // -- users --

    void users() {
        m_users.push_back({"Mitarbeiter1", Passwords::ownerKey(m_database.db(), QString()).toStdString()});
        for (const auto& [name, password] : {std::pair{"Anna", "anna"}, {"Bernd", "bernd"}}) {
            const QString text = QString::fromLatin1(password);
            Sql::exec(m_database.db(),
                      QStringLiteral("INSERT INTO login (login_name, login_password) VALUES (?, ?)"),
                      {QString::fromLatin1(name), Passwords::hash(text)});
            m_users.push_back({name, Passwords::ownerKey(m_database.db(), text).toStdString()});
        }

        // A data file that comes with a full postal-code directory keeps it as it is.
        if (Sql::scalar(m_database.db(), QStringLiteral("SELECT count(*) FROM aw_plzort")).toInt() == 0) {
            Insert town(m_handle, "aw_plzort", {"port", "plz", "pvw"});
            for (const Town& t : towns)
                (town << t.name << t.postalCode << t.areaCode).row();
        }
        Insert street(m_handle, "aw_strasse", {"strasse"});
        for (const std::string& s : streets)
            (street << s).row();
    }

    // -- addresses --

    Day birthday() {
        if (m_random.chance(0.01)) {
            int year = 0;
            do
                year = m_random.between(1940, 2004);
            while (!QDate::isLeapYear(year));
            return dayOf(year, 2, 29);
        }
        const int year = m_random.between(1940, 2006);
        return dayOf(year, 1, 1) + m_random.below(QDate(year, 1, 1).daysInYear());
    }

    void addresses() {
        Insert insert(m_handle, "adressen", {"ad_nummer",       "ad_knralt",
                                             "ad_name1",        "ad_name2",
                                             "ad_name3",        "ad_vorname",
                                             "ad_anrede",       "ad_titel",
                                             "ad_strasse",      "ad_plz",
                                             "ad_ort",          "ad_pfplz",
                                             "ad_postfach",     "ad_land",
                                             "ad_kundengruppe", "ad_kategorie",
                                             "ad_kundenart",    "ad_geburt",
                                             "ad_geschlecht",   "ad_briefanrede",
                                             "ad_ansprech",     "ad_ansprechdurchwahl",
                                             "ad_position",     "ad_abteilung",
                                             "ad_telefon1",     "ad_telefon2",
                                             "ad_direkt",       "ad_privat",
                                             "ad_mobil",        "ad_fax",
                                             "ad_email",        "ad_internet",
                                             "ad_konto1",       "ad_blz1",
                                             "ad_bank1",        "ad_konto2",
                                             "ad_blz2",         "ad_bank2",
                                             "ad_zahlungsziel", "ad_zahlweise",
                                             "ad_zahlungstext", "ad_memo",
                                             "ad_memo_jn",      "ad_abfragesperre",
                                             "ad_firma_privat", "ad_password",
                                             "ad_erfasst",      "ad_geaendert",
                                             "ad_name"});

        const Day from = dayOf(2010, 1, 1);
        m_addresses.reserve(addressCount);
        for (int number = 1; number <= addressCount; ++number) {
            const Town& town = towns[std::size_t(m_random.below(int(towns.size())))];
            const bool firm = m_random.chance(0.25);
            const bool female = m_random.chance(0.5);
            const std::string first = m_random.pick(female ? femaleNames : maleNames);
            const std::string surname = m_random.pick(surnames);
            Address address{{}, {}, 0, owner()};

            std::string name2, name3, vorname, anrede, titel, briefanrede, geschlecht, ansprech, durchwahl,
                position, abteilung, kundenart, internet, email, telefon1, direkt, fax, privat, geburt;
            if (firm) {
                const std::string trade = m_random.pick(trades);
                const int style = m_random.below(4);
                const std::string legal = m_random.pick(legalForms);
                address.name1 = style == 0   ? surname + " & " + m_random.pick(surnames) + legal
                                : style == 1 ? surname + " " + trade + legal
                                             : trade + " " + surname + legal;
                if (m_random.chance(0.4))
                    name2 = "Inh. " + first + " " + surname;
                else if (m_random.chance(0.2))
                    name2 = "Niederlassung " + std::string(town.name);
                if (m_random.chance(0.1))
                    name3 = m_random.chance(0.5) ? "Abteilung " + m_random.pick(departments)
                                                 : "Gebäude " + std::string(1, char('A' + m_random.below(4)));
                anrede = "Firma";
                briefanrede = "Sehr geehrte Damen und Herren";
                kundenart = m_random.chance(0.9) ? "Geschäftskunde" : "Öffentliche Hand";
                if (m_random.chance(0.7)) {
                    ansprech = personName() + " " + m_random.pick(surnames);
                    position = m_random.pick(positions);
                    abteilung = m_random.chance(0.6) ? m_random.pick(departments) : "";
                }
                const std::string domain = slug(trade + " " + surname) + ".de";
                internet = m_random.chance(0.6) ? "www." + domain : "";
                email = m_random.chance(0.7) ? (m_random.chance(0.7) ? "info@" : "kontakt@") + domain : "";
                const std::string base =
                    std::string(town.areaCode) + " " + m_random.digits(m_random.between(4, 6));
                telefon1 = base + "-0";
                fax = m_random.chance(0.6) ? base + "-99" : "";
                if (!ansprech.empty() && m_random.chance(0.5)) {
                    durchwahl = "-" + std::to_string(m_random.between(10, 89));
                    direkt = base + durchwahl;
                }
            } else {
                address.name1 = surname;
                address.person = first + " " + surname;
                vorname = first;
                if (m_random.chance(0.04))
                    name2 = "c/o " + m_random.pick(surnames);
                anrede = female ? "Frau" : "Herr";
                briefanrede = female ? "Sehr geehrte Frau" : "Sehr geehrter Herr";
                geschlecht = female ? "weiblich" : "männlich";
                const int title = m_random.below(100);
                titel = title < 4 ? "Dr." : title < 5 ? "Prof. Dr." : title < 6 ? "Dipl.-Ing." : "";
                kundenart = "Privatkunde";
                if (m_random.chance(0.55))
                    email = slug(first) + "." + slug(surname) +
                            (m_random.chance(0.3) ? std::to_string(m_random.between(1, 99)) : "") + "@" +
                            m_random.pick(mailProviders);
                if (m_random.chance(0.9))
                    telefon1 = phone(town);
                if (m_random.chance(0.1))
                    privat = phone(town);
                if (m_random.chance(0.05))
                    fax = phone(town);
                // About 40 % of all addresses carry a birthday; firms have none.
                if (m_random.chance(0.53)) {
                    address.birthday = birthday();
                    geburt = dateText(address.birthday);
                }
            }

            const bool postBox = firm && m_random.chance(0.05);
            const bool bank = m_random.chance(0.3);
            const bool memoText = m_random.chance(0.05);
            const std::string memoValue = memoText ? memo(m_random.pick(surnames)) : "";
            const Moment created = momentOn(day(from, m_now.day));
            const Moment changed = laterThan(created, 900);

            insert << number << (m_random.chance(0.25) ? "K" + std::to_string(10000 + number) : std::string())
                   << address.name1 << name2 << name3 << vorname << anrede << titel
                   << m_random.pick(streets) + " " + std::to_string(m_random.between(1, 180)) +
                          (m_random.chance(0.06) ? std::string(1, char('a' + m_random.below(3)))
                                                 : std::string())
                   << town.postalCode << town.name << (postBox ? town.postalCode : "")
                   << (postBox ? m_random.digits(6) : std::string())
                   << (m_random.chance(0.97) ? "Deutschland" : "")
                   << (m_random.chance(0.8) ? m_random.pick(customerGroups) : std::string())
                   << (m_random.chance(0.5) ? m_random.pick(categories) : std::string()) << kundenart
                   << geburt << geschlecht << briefanrede << ansprech << durchwahl << position << abteilung
                   << telefon1 << (m_random.chance(0.08) ? phone(town) : std::string()) << direkt << privat
                   << (m_random.chance(firm ? 0.3 : 0.4) ? mobile() : std::string()) << fax << email
                   << internet << (bank ? m_random.digits(m_random.between(7, 10)) : std::string())
                   << (bank ? m_random.digits(8) : std::string())
                   << (bank ? replaced(m_random.pick(banks), town.name) : std::string())
                   << (bank && m_random.chance(0.1) ? m_random.digits(9) : std::string())
                   << (bank && m_random.chance(0.1) ? m_random.digits(8) : std::string())
                   << (bank && m_random.chance(0.1) ? std::string("Postbank") : std::string())
                   << (m_random.chance(0.4) ? m_random.pick(paymentTerms) : std::string())
                   << (m_random.chance(0.5) ? m_random.pick(paymentWays) : std::string())
                   << (m_random.chance(0.3) ? m_random.pick(paymentTexts) : std::string()) << memoValue
                   << (memoText ? "Ja" : "") << (m_random.chance(0.02) ? 1 : 0) << address.owner.flag()
                   << address.owner.key() << stamp(created) << stamp(changed) << address.owner.user->name;
            insert.row();
            m_addresses.push_back(std::move(address));
        }
    }

    // -- catalogues --

    std::vector<CatalogueEntry> catalogue(const std::vector<Family>& families, int count) {
        std::vector<CatalogueEntry> entries;
        for (int i = 0; i < count; ++i) {
            const Family& family = families[std::size_t(m_random.below(int(families.size())))];
            const std::vector<std::string> variants = split(family.variants);
            entries.push_back({std::string(family.name) + " " + m_random.pick(variants), family.unit,
                               round2(m_random.real(family.low, family.high)), family.vatClass,
                               family.group});
        }
        return entries;
    }

    void catalogues() {
        Insert supplier(m_handle, "aw_lieferant", {"lieferant"});
        for (const std::string& name : suppliers)
            (supplier << name).row();

        m_articles = catalogue(articleFamilies, articleCount);
        Insert article(m_handle, "mat",
                       {"m_bezeich", "m_artikelnr", "m_lieferant", "m_me", "m_ep", "m_mwst", "m_wg",
                        "m_erfasst", "m_geaendert", "m_name"});
        for (std::size_t i = 0; i < m_articles.size(); ++i) {
            const CatalogueEntry& entry = m_articles[i];
            const Moment created = momentOn(day(dayOf(2018, 1, 1), dayOf(2019, 6, 30)));
            (article << entry.text << "A-" + std::to_string(100000 + i * 7) << m_random.pick(suppliers)
                     << entry.unit << entry.price << entry.vatClass << entry.group << stamp(created)
                     << stamp(laterThan(created, 2000)) << m_random.pick(m_users).name)
                .row();
        }

        m_services = catalogue(serviceFamilies, serviceCount);
        Insert service(m_handle, "leistung",
                       {"l_bezeich", "l_me", "l_ep", "l_mwst", "l_wg", "l_erfasst", "l_geaendert", "l_name"});
        for (const CatalogueEntry& entry : m_services) {
            const Moment created = momentOn(day(dayOf(2018, 1, 1), dayOf(2019, 6, 30)));
            (service << entry.text << entry.unit << entry.price << entry.vatClass << entry.group
                     << stamp(created) << stamp(laterThan(created, 2000)) << m_random.pick(m_users).name)
                .row();
        }

        for (const auto& [table, texts] : {std::pair{"vortexte", &preTexts}, {"texte", &postTexts}}) {
            Insert text(m_handle, table, {"t_bezeich", "t_erfasst", "t_geaendert", "t_name"});
            for (const std::string& t : *texts) {
                const Moment created = momentOn(day(dayOf(2018, 1, 1), dayOf(2018, 12, 31)));
                (text << t << stamp(created) << stamp(created) << m_users.front().name).row();
            }
        }

        // The rates as the data file holds them, so the totals below agree with the program's arithmetic.
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, "SELECT mw_nr, mw_satz, mw_satz_ab, mw_satz_alt FROM aw_mwst", -1,
                               &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_handle));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto from = DateText::parse(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2))));
            m_vatClasses.push_back({sqlite3_column_int(statement, 0), sqlite3_column_double(statement, 1),
                                    from ? from->date().toJulianDay() : 0,
                                    sqlite3_column_double(statement, 3)});
        }
        sqlite3_finalize(statement);
    }

    // -- documents --

    // Most documents go to a pool of regular customers, the rest to anyone.
    int customer() {
        if (m_random.chance(0.7))
            return 1 + 20 * m_random.below(addressCount / 20);
        return 1 + m_random.below(addressCount);
    }

    double quantity(const std::string& unit) {
        if (unit == "Std.")
            return 0.25 * m_random.between(2, 40);
        if (unit == "m" || unit == "m²")
            return 0.5 * m_random.between(1, 200);
        if (unit == "km")
            return double(m_random.between(5, 120));
        if (unit == "pauschal" || unit == "Satz")
            return 1;
        return double(m_random.below(10) < 7 ? m_random.between(1, 10) : m_random.between(11, 60));
    }

    std::vector<Line> lines(bool quote, int articleDiscount, int serviceDiscount) {
        std::vector<Line> result;
        const bool numbered = m_random.chance(0.3);
        int articlePos = 0, servicePos = 0;
        if (m_random.chance(0.25))
            result.push_back({"VT", 10, 10, 0, " ", 0, 0, 0, false, 0, m_random.pick(preTexts)});
        const int count = m_random.between(1, 19);
        for (int i = 0; i < count; ++i) {
            const bool article = m_random.chance(0.6);
            const CatalogueEntry& entry = article ? m_random.pick(m_articles) : m_random.pick(m_services);
            const bool alternative = quote && m_random.chance(0.03);
            int& pos = article ? articlePos : servicePos;
            pos += 10;
            // Prices drift a little from the catalogue over the years.
            const double price =
                m_random.chance(0.8) ? entry.price : round2(entry.price * m_random.real(0.85, 1.15));
            result.push_back({article ? "M" : "L", article ? 20 : 30, numbered ? pos : 10,
                              quantity(entry.unit), entry.unit, entry.vatClass, entry.group, price,
                              alternative, double(article ? articleDiscount : serviceDiscount),
                              alternative ? "Alternativposition: " + entry.text : entry.text});
        }
        if (m_random.chance(0.2))
            result.push_back({"NT", 40, 10, 0, " ", 0, 0, 0, false, 0, m_random.pick(postTexts)});
        // The editor lists and sums the lines by group and position, then by the moment they were written.
        std::stable_sort(result.begin(), result.end(), [](const Line& a, const Line& b) {
            return a.sort < b.sort || (a.sort == b.sort && a.position < b.position);
        });
        return result;
    }

    const VatClass* vatClass(int number) const {
        for (const VatClass& vat : m_vatClasses)
            if (vat.number == number)
                return &vat;
        return nullptr;
    }

    void documents(const DocumentKind& kind) {
        Insert head(m_handle, kind.head,
                    {"r_nr",      "rechnungs_nr", "rk_nr",      "r_datum",    "r1_datum",  "r2_datum",
                     "r_betreff", "r_bezahlt_jn", "r_rabatt_m", "r_rabatt_l", "mat",       "lohn",
                     "netto",     "mwst",         "gesamt",     "r_memo",     "r_memo_jn", "r_gedruckt",
                     "r_erfasst", "r_geaendert",  "r_name",     "r_password"});
        Insert line(m_handle, kind.lines,
                    {"z1r_nr", "z1k_nr", "z1_datum", "ml", "sort", "pos", "menge", "me", "mwst", "wg", "ep",
                     "gp", "ap_jn", "z1_rabatt", "bezeich", "r_erfasst", "r_geaendert", "r_name"});

        const bool invoice = std::string_view(kind.head) == "rechnung";
        const bool quote = std::string_view(kind.head) == "angebot";

        // Numbers follow the dates, as they do when documents are written one after the other.
        std::vector<Day> dates;
        for (int i = 0; i < kind.count; ++i)
            dates.push_back(day(dayOf(2019, 1, 1), m_now.day));
        std::sort(dates.begin(), dates.end());

        int externalYear = 0, externalCounter = 0;
        for (int number = 1; number <= kind.count; ++number) {
            const Day date = dates[std::size_t(number - 1)];
            const int rk = customer();
            const User& saver = m_random.pick(m_users);

            std::string external;
            if (m_random.chance(0.2)) {
                const int year = QDate::fromJulianDay(date).year();
                externalCounter = year == externalYear ? externalCounter + 1 : 1;
                externalYear = year;
                char text[48];
                std::snprintf(text, sizeof text, "%s%02d-%04d", kind.externalPrefix, year % 100,
                              externalCounter);
                external = text;
            }
            std::string quoteDate, orderDate;
            if (!quote && m_random.chance(0.35))
                quoteDate = dateText(date - m_random.between(20, 90));
            if (invoice && m_random.chance(0.4))
                orderDate = dateText(date - m_random.between(3, 19));

            std::string subject = m_random.pick(subjects);
            if (m_random.chance(0.3))
                subject +=
                    "\nObjekt: " + m_random.pick(streets) + " " + std::to_string(m_random.between(1, 120));

            const int articleDiscount =
                m_random.chance(0.85) ? 0 : m_random.pick(std::vector<int>{2, 3, 5, 10});
            const int serviceDiscount = m_random.chance(0.9) ? 0 : m_random.pick(std::vector<int>{3, 5, 10});
            const std::vector<Line> documentLines = lines(quote, articleDiscount, serviceDiscount);

            // Totals as the document editor stores them when the document is saved.
            double netArticles = 0, netServices = 0, vatArticles = 0, vatServices = 0;
            for (const Line& l : documentLines) {
                const bool article = std::string_view(l.kind) == "M";
                if (l.alternative || (!article && std::string_view(l.kind) != "L"))
                    continue;
                const double total = l.quantity * l.price;
                (article ? netArticles : netServices) += total - round2(total * l.discount / 100);
                if (const VatClass* vat = vatClass(l.vatClass))
                    (article ? vatArticles : vatServices) +=
                        (total - total * l.discount / 100) *
                        (date < vat->rateFrom ? vat->previousRate : vat->rate) / 100;
            }
            const double net = netArticles + netServices;

            const int printedDraw = m_random.below(100);
            const int printed = printedDraw < 20 ? 0 : printedDraw < 80 ? 1 : printedDraw < 95 ? 2 : 3;
            const int paidDraw = m_random.below(100);
            const char* paid = !invoice ? "  " : paidDraw < 70 ? "Ja" : paidDraw < 75 ? "TB" : "  ";
            const bool memoText = m_random.chance(0.03);
            // Early enough on the last day that the lines written after it still lie before "now".
            Moment created = momentOn(date);
            if (created.day == m_now.day)
                created.seconds = std::min(created.seconds, m_now.seconds - 3600);

            // Lines are written one after the other, each after the head was created; the head is saved last.
            Moment lineMoment = created;
            for (const Line& l : documentLines) {
                lineMoment.seconds += m_random.between(5, 60);
                line << number << rk << dateText(date) << l.kind << l.sort << l.position << l.quantity
                     << l.unit << l.vatClass << l.group << l.price << l.quantity * l.price
                     << (l.alternative ? "ja" : "") << l.discount << l.text << stamp(lineMoment)
                     << stamp(lineMoment) << saver.name;
                line.row();
            }
            const Moment changed = std::max(laterThan(created, 40), lineMoment);

            head << number << external << rk << dateText(date) << quoteDate << orderDate << subject << paid
                 << std::to_string(articleDiscount) << std::to_string(serviceDiscount) << netArticles
                 << netServices << net << round2(vatArticles + vatServices)
                 << round2(net + vatArticles + vatServices)
                 << (memoText ? m_random.pick(documentMemos) : std::string()) << (memoText ? "Ja" : "")
                 << printed << stamp(created) << stamp(changed) << saver.name << saver.key;
            head.row();
        }
    }

    // -- organiser --

    void appointments() {
        Insert insert(m_handle, "termine",
                      {"t1", "t2", "t2_wotag", "t3", "t4", "t5", "t6", "t7", "ta_nummer", "t_name",
                       "t_password", "t_erfasst", "t_geaendert", "t_memo", "t_memo_jn"});
        const std::string noAlarm = "01.01.9999";
        const Day from = dayOf(2020, 1, 1);
        const Day to = dayOf(2027, 12, 31);

        std::vector<int> withBirthday;
        for (std::size_t i = 0; i < m_addresses.size(); ++i)
            if (m_addresses[i].birthday != 0)
                withBirthday.push_back(int(i));

        for (int i = 0; i < appointmentCount; ++i) {
            std::string keyword;
            Day date = 0;
            int linked = 0;
            int time = 7 * 60 + 30;
            bool alarm = false;
            Owner who = owner();

            if (i < birthdayEntryCount) {
                // Yearly birthday entries keep the original birthday; the week view matches day and month
                // only.
                const int index = m_random.pick(withBirthday);
                const Address& address = m_addresses[std::size_t(index)];
                keyword = "Geburtstag von " + address.person;
                date = address.birthday;
                linked = index + 1;
                who = address.owner;
            } else {
                date = day(from, to);
                const int weekday = QDate::fromJulianDay(date).dayOfWeek();
                if (weekday > 5 && m_random.chance(0.8))
                    date += weekday == 6 ? -1 : 1; // mostly on working days
                keyword = m_random.pick(appointmentKeywords);
                if (m_random.chance(0.25)) {
                    linked = 1 + m_random.below(addressCount);
                    keyword += " " + m_addresses[std::size_t(linked - 1)].name1;
                } else if (m_random.chance(0.3)) {
                    keyword += " " + std::string(m_random.pick(towns).name);
                }
                time = m_random.between(7 * 4, 18 * 4) * 15;
                alarm = m_random.chance(0.4);
            }

            std::string alarmDate = noAlarm, alarmTime = "  :  ";
            if (alarm) {
                const int lead = m_random.pick(std::vector<int>{0, 0, 15, 30, 60});
                alarmDate = dateText(m_random.chance(0.1) ? date - 1 : date);
                alarmTime = timeText(std::max(0, time - lead));
            }
            std::string done;
            if (i >= birthdayEntryCount && date < m_now.day && m_random.chance(0.65))
                done = dateText(std::min(date + m_random.between(0, 3), m_now.day));

            // A birthday entry is made when the birthday is typed in, decades after the date it carries.
            const Moment created =
                momentOn(i < birthdayEntryCount ? day(dayOf(2015, 1, 1), m_now.day)
                                                : std::min(date - m_random.between(0, 60), m_now.day));
            const bool memoText = m_random.chance(0.04);
            insert << keyword << dateText(date) << weekdayShort(date) << timeText(time) << alarmTime << done
                   << who.flag() << alarmDate << linked
                   << (who.firm ? std::string("!alle Mitarbeiter") : who.user->name) << who.key()
                   << stamp(created) << stamp(laterThan(created, 30))
                   << (memoText ? memo(m_random.pick(surnames)) : std::string()) << (memoText ? "Ja" : "");
            insert.row();
        }
    }

    std::string someName() {
        return m_random.chance(0.5) ? m_random.pick(surnames)
                                    : m_addresses[std::size_t(m_random.below(addressCount))].name1;
    }

    void tasks() {
        Insert insert(m_handle, "aufgaben",
                      {"a1", "a2", "a3", "a4", "a_password", "a_name", "a_erfasst", "a_geaendert", "a_memo",
                       "a_memo_jn"});
        for (int i = 0; i < taskCount; ++i) {
            const Owner who = owner();
            const Day set = day(dayOf(2019, 1, 1), m_now.day);
            const bool done = m_random.chance(0.65);
            const Moment created = momentOn(set);
            const bool memoText = m_random.chance(0.05);
            insert << replaced(m_random.pick(taskTexts), someName()) << dateText(set)
                   << (done ? dateText(std::min(set + m_random.between(0, 30), m_now.day)) : std::string())
                   << who.flag() << who.key() << who.user->name << stamp(created)
                   << stamp(laterThan(created, 30))
                   << (memoText ? memo(m_random.pick(surnames)) : std::string()) << (memoText ? "Ja" : "");
            insert.row();
        }
    }

    void notes() {
        Insert insert(m_handle, "notizen",
                      {"n_stichwort", "n_notiz", "n_firma_privat", "n_password", "n_name", "n_erfasst",
                       "n_geaendert", "n_memo", "n_memo_jn"});
        for (int i = 0; i < noteCount; ++i) {
            const Owner who = owner();
            const Moment created = momentOn(day(dayOf(2019, 1, 1), m_now.day));
            const bool memoText = m_random.chance(0.05);
            insert << m_random.pick(noteKeywords) << replaced(m_random.pick(noteTexts), someName())
                   << who.flag() << who.key() << who.user->name << stamp(created)
                   << stamp(laterThan(created, 60))
                   << (memoText ? memo(m_random.pick(surnames)) : std::string()) << (memoText ? "Ja" : "");
            insert.row();
        }
    }

    void phones() {
        Insert insert(
            m_handle, "tel_firma",
            {"f1", "f2", "f3", "f_password", "f_name", "f_erfasst", "f_geaendert", "f_memo", "f_memo_jn"});
        for (int i = 0; i < phoneCount; ++i) {
            const Owner who = owner();
            const int kind = m_random.below(10);
            std::string name;
            if (kind < 5)
                name = m_random.pick(surnames) + ", " + personName();
            else if (kind < 8)
                name = m_addresses[std::size_t(m_random.below(addressCount))].name1;
            else
                name = replaced(m_random.pick(phoneEntries), m_random.pick(surnames));
            const Moment created = momentOn(day(dayOf(2019, 1, 1), m_now.day));
            const bool memoText = m_random.chance(0.03);
            insert << name << (m_random.chance(0.3) ? mobile() : phone(m_random.pick(towns))) << who.flag()
                   << who.key() << who.user->name << stamp(created) << stamp(laterThan(created, 60))
                   << (memoText ? memo(m_random.pick(surnames)) : std::string()) << (memoText ? "Ja" : "");
            insert.row();
        }
    }

    Database& m_database;
    Random m_random;
    sqlite3* m_handle;
    const Moment m_now{dayOf(2026, 12, 13), 16 * 3600};
    std::vector<User> m_users;
    std::vector<Address> m_addresses;
    std::vector<CatalogueEntry> m_articles;
    std::vector<CatalogueEntry> m_services;
    std::vector<VatClass> m_vatClasses;
};

void removeFile(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

int usage() {
    std::fprintf(stderr, "usage: belvorn_generate_data <output Kelm-DB.mdb> [--seed N] [--addresses N] "
                         "[--appointments N] [--large-catalogues]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QString output;
    std::uint64_t seed = defaultSeed;
    int appointments = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--addresses") && i + 1 < args.size()) {
            bool ok = false;
            const int addresses = args[++i].toInt(&ok);
            if (!ok || addresses < 100)
                return usage();
            scaleTo(addresses);
        } else if (args[i] == QLatin1String("--appointments") && i + 1 < args.size()) {
            bool ok = false;
            appointments = args[++i].toInt(&ok);
            if (!ok || appointments < 100)
                return usage();
        } else if (args[i] == QLatin1String("--large-catalogues")) {
            largeCatalogues();
        } else if (args[i] == QLatin1String("--seed") && i + 1 < args.size()) {
            bool ok = false;
            seed = args[++i].toULongLong(&ok);
            if (!ok)
                return usage();
        } else if (output.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
            output = args[i];
        } else {
            return usage();
        }
    }
    if (output.isEmpty())
        return usage();
    // After the addresses, whichever came first: they scale the appointments too.
    if (appointments > 0)
        appointmentsTo(appointments);
    if (QFileInfo::exists(output)) {
        std::fprintf(stderr, "%s already exists; not overwritten.\n", qPrintable(output));
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    // Filled under a temporary name so that an interrupted run never leaves a half-filled file behind.
    const QString building = output + QStringLiteral(".part");
    removeFile(building);
    try {
        checkStoredForms();
        std::printf("Generating %s (seed %llu)\n", qPrintable(output), static_cast<unsigned long long>(seed));
        {
            Database database = Database::create(building, FileKind::Data);
            Generator(database, seed).run();
        }
        if (!QFile::rename(building, output))
            throw std::runtime_error("cannot rename the finished file to " + output.toStdString());
    } catch (const AppError& error) {
        removeFile(building);
        std::fprintf(stderr, "Failed: %s\n", qPrintable(error.messageText()));
        return 1;
    } catch (const std::exception& error) {
        removeFile(building);
        std::fprintf(stderr, "Failed: %s\n", error.what());
        return 1;
    }

    std::printf("Done in %.1f s, %.1f MB\n", double(timer.elapsed()) / 1000.0,
                double(QFileInfo(output).size()) / (1024.0 * 1024.0));
    return 0;
}
