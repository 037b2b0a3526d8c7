#include "TableDefinitions.h"

namespace TableDefinitions {

namespace {
constexpr const char* text = "TEXT";
constexpr const char* integer = "INTEGER";
constexpr const char* real = "REAL";
} // namespace

const QList<Column>& documentHead() {
    static const QList<Column> columns{
        {"r_nr", integer},      // document number, unique within the kind
        {"rechnungs_nr", text}, // external number, 10, unique within the kind when not empty
        {"rk_nr", integer},     // adressen.ad_nummer
        {"r_datum", text},      // "dd.mm.yyyy" or empty
        {"r1_datum", text},     // date of the source quote
        {"r2_datum", text},     // date of the source order
        {"r_betreff", text},    // 255
        {"r_bezahlt_jn", text}, // "Ja", "TB" or "  "
        {"r_rabatt_m", text},   // article discount in percent, as entered
        {"r_rabatt_l", text},   // service discount in percent, as entered
        {"mat", real},          {"lohn", real},
        {"netto", real},        {"mwst", real},
        {"gesamt", real},       {"r_memo", text},
        {"r_memo_jn", text},    {"r_gedruckt", integer, "0"}, // print runs
        {"r_erfasst", text},    {"r_geaendert", text},
        {"r_name", text},      // user who saved last
        {"r_password", text}}; // that user's owner key
    return columns;
}

const QStringList& documentHeadTables() {
    static const QStringList tables{QStringLiteral("rechnung"), QStringLiteral("angebot"),
                                    QStringLiteral("auftrag")};
    return tables;
}

const QList<Column>& documentLine() {
    static const QList<Column> columns{{"z1r_nr", integer},      // number of the document head
                                       {"z1k_nr", integer, "0"}, // customer number, 0 on the marker line
                                       {"z1_datum", text},       // line date, decides the VAT rate
                                       {"ml", text},             // "M", "L", "VT", "NT", "T"
                                       {"sort", integer},        // 10 VT, 20 M, 30 L, 40 NT
                                       {"pos", integer, "10"},
                                       {"menge", real, "0"},
                                       {"me", text},           // 10
                                       {"mwst", integer, "0"}, // aw_mwst.mw_nr
                                       {"wg", integer, "0"},   // aw_wg.wg_nr
                                       {"ep", real, "0"},
                                       {"gp", real, "0"},        // menge * ep, unrounded
                                       {"ap_jn", text},          // "ja" for an alternative position
                                       {"z1_rabatt", real, "0"}, // discount in percent
                                       {"bezeich", text},        // 255
                                       {"r_erfasst", text},
                                       {"r_geaendert", text},
                                       {"r_name", text}};
    return columns;
}

const QStringList& documentLineTables() {
    static const QStringList tables{QStringLiteral("rechzwi1"), QStringLiteral("angzwi1"),
                                    QStringLiteral("aufzwi1")};
    return tables;
}

const QList<Column>& addressAfterNumber() {
    static const QList<Column> columns{
        {"ad_knralt", text}, // external customer number, 10
        {"ad_name1", text},  // 50, required by the editor
        {"ad_name2", text},
        {"ad_name3", text},
        {"ad_vorname", text},
        {"ad_anrede", text},
        {"ad_titel", text},
        {"ad_strasse", text},
        {"ad_plz", text},
        {"ad_ort", text},
        {"ad_pfplz", text},
        {"ad_postfach", text},
        {"ad_land", text},
        {"ad_kundengruppe", text},
        {"ad_kategorie", text},
        {"ad_kundenart", text},
        {"ad_geburt", text},     // "dd.mm.yyyy" or empty
        {"ad_geschlecht", text}, // normally "weiblich" / "männlich"
        {"ad_briefanrede", text},
        {"ad_ansprech", text},
        {"ad_ansprechdurchwahl", text},
        {"ad_position", text},
        {"ad_abteilung", text},
        {"ad_telefon1", text},
        {"ad_telefon2", text},
        {"ad_direkt", text},
        {"ad_privat", text},
        {"ad_mobil", text},
        {"ad_fax", text},
        {"ad_email", text},
        {"ad_internet", text},
        {"ad_konto1", text},
        {"ad_blz1", text},
        {"ad_bank1", text},
        {"ad_konto2", text},
        {"ad_blz2", text},
        {"ad_bank2", text},
        {"ad_zahlungsziel", text}, // days as typed, 2
        {"ad_zahlweise", text},
        {"ad_zahlungstext", text},
        {"ad_memo", text},                  // long note, 64000
        {"ad_memo_jn", text},               // "Ja" or empty
        {"ad_abfragesperre", integer, "0"}, // 1 = excluded from serial-letter queries
        {"ad_firma_privat", text},          // "F" / "P"
        {"ad_password", text},              // owner key or "firma"
        {"ad_erfasst", text},
        {"ad_geaendert", text},
        {"ad_name", text}, // login name of the last saver
        {"ad_bemerkung", text}};
    return columns;
}

QString createStatement(const QString& table, const QString& firstColumn, const QList<Column>& columns) {
    QStringList definitions;
    if (!firstColumn.isEmpty())
        definitions << firstColumn;
    for (const Column& column : columns) {
        QString definition = QString::fromUtf8(column.name) + QLatin1Char(' ') + QLatin1String(column.type);
        if (column.defaultValue)
            definition += QStringLiteral(" DEFAULT ") + QLatin1String(column.defaultValue);
        definitions << definition;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, definitions.join(QStringLiteral(", ")));
}

QStringList createdBy(FileKind kind, int step) {
    if (step != 1)
        return {};
    QStringList statements;
    switch (kind) {
    case FileKind::Data:
        statements << createStatement(QStringLiteral("adressen"),
                                      QStringLiteral("ad_nummer INTEGER PRIMARY KEY AUTOINCREMENT"),
                                      addressAfterNumber());
        for (const QString& table : documentHeadTables())
            statements << createStatement(table, QString(), documentHead());
        for (const QString& table : documentLineTables())
            statements << createStatement(table, QString(), documentLine());
        break;
    case FileKind::Query:
        statements << createStatement(QStringLiteral("abfrage"), QStringLiteral("ad_nummer INTEGER"),
                                      addressAfterNumber());
        break;
    case FileKind::Locator:
        break;
    }
    return statements;
}

} // namespace TableDefinitions
