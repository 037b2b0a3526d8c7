#include "SortKeys.h"

#include "AppError.h"
#include "DateText.h"
#include "Sql.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <cmath>
#include <memory>

namespace SortKeys {

namespace {

constexpr qint64 millisecondsPerDay = 86400000;
const QDate dayZero(1899, 12, 30);

// The columns that carry a key ("<column>_sk"), a day number ("<column>_tag") or a time number
// ("<column>_zeit"), by table.
struct KeyedTable {
    const char* table;
    QStringList textColumns;
    QStringList dateColumns;
    QStringList timeColumns = {};
};

const QList<KeyedTable>& keyedTables() {
    static const QList<KeyedTable> tables{
        {"adressen",
         {"ad_name1", "ad_name2", "ad_name3", "ad_vorname", "ad_ort", "ad_strasse", "ad_plz", "ad_telefon1",
          "ad_geschlecht", "ad_abteilung", "ad_titel", "ad_ansprech", "ad_kundengruppe", "ad_kundenart",
          "ad_kategorie", "ad_knralt"},
         {}},
        {"termine", {"t1"}, {"t2", "t5", "t7"}, {"t3"}},
        {"aufgaben", {"a1"}, {"a2", "a3"}},
        {"tel_firma", {"f1", "f2"}, {}},
        {"notizen", {"n_stichwort", "n_notiz"}, {}},
        {"mat", {"m_bezeich", "m_me", "m_artikelnr", "m_lieferant"}, {}},
        {"leistung", {"l_bezeich", "l_me"}, {}},
        {"vortexte", {"t_bezeich"}, {}},
        {"texte", {"t_bezeich"}, {}},
        {"rechnung", {}, {"r_datum"}},
        {"angebot", {}, {"r_datum"}},
        {"auftrag", {}, {"r_datum"}},
    };
    return tables;
}

struct CollatorDeleter {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// Set up as Qt sets up the collator behind `german_ci`: German rules, secondary strength (case-blind),
// normalisation on, digits as characters, punctuation not ignored.
UCollator* collator() {
    static const std::unique_ptr<UCollator, CollatorDeleter> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("de_DE", &status);
        if (U_FAILURE(status))
            qFatal("ICU-Sortierung für Deutsch fehlt: %s", u_errorName(status));
        ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(c, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
        ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
        return std::unique_ptr<UCollator, CollatorDeleter>(c);
    }();
    return instance.get();
}

QByteArray rawKey(const QString& text) {
    const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
    uint8_t buffer[256];
    int32_t length = ucol_getSortKey(collator(), chars, int32_t(text.size()), buffer, sizeof buffer);
    if (length <= int32_t(sizeof buffer))
        return QByteArray(reinterpret_cast<const char*>(buffer), length);
    QByteArray big(length, Qt::Uninitialized);
    length = ucol_getSortKey(collator(), chars, int32_t(text.size()), reinterpret_cast<uint8_t*>(big.data()),
                             length);
    big.truncate(length);
    return big;
}

QString textOf(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

void sortKeyFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_blob(context, "", 0, SQLITE_STATIC);
        return;
    }
    const QByteArray k = rawKey(textOf(argv[0]));
    sqlite3_result_blob(context, k.constData(), int(k.size()), SQLITE_TRANSIENT);
}

void dayNumberFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_result_int(context, sqlite3_value_type(argv[0]) == SQLITE_NULL ? 0 : dayNumber(textOf(argv[0])));
}

void timeNumberFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL)
        sqlite3_result_null(context);
    else if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        sqlite3_result_int64(context, std::llround(sqlite3_value_double(argv[0]) * millisecondsPerDay));
    else
        sqlite3_result_int64(context, timeNumber(textOf(argv[0])));
}

sqlite3* handleOf(QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw AppError{EngineError::Unspecified,
                       QStringLiteral("Die Datenbankverbindung ist nicht geöffnet.")};
    return *static_cast<sqlite3* const*>(handle.data());
}

QString assignments(const KeyedTable& t, const QString& row) {
    QStringList parts;
    for (const QString& c : t.textColumns)
        parts << QStringLiteral("%1_sk = belvorn_sortkey(%2%1)").arg(c, row);
    for (const QString& c : t.dateColumns)
        parts << QStringLiteral("%1_tag = belvorn_daynumber(%2%1)").arg(c, row);
    for (const QString& c : t.timeColumns)
        parts << QStringLiteral("%1_zeit = belvorn_timenumber(%2%1)").arg(c, row);
    return parts.join(QStringLiteral(", "));
}

bool hasColumn(QSqlDatabase& db, const char* table, const QString& column) {
    return Sql::scalar(db, QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ?"),
                       {QString::fromLatin1(table), column})
               .toInt() > 0;
}

const QString versionSetting = QStringLiteral("sortkey_collator");

} // namespace

QByteArray key(const QString& text) {
    return rawKey(text);
}

QByteArray keyOf(const QVariant& text) {
    return text.isNull() ? QByteArray("") : rawKey(text.toString());
}

std::pair<QByteArray, QByteArray> prefixRange(const QString& prefix) {
    const QByteArray full = rawKey(prefix);
    // Primary weights only: every text that begins with the prefix shares them, whatever its case or accents.
    uint8_t lower[512];
    uint8_t upper[512];
    UErrorCode status = U_ZERO_ERROR;
    const auto* source = reinterpret_cast<const uint8_t*>(full.constData());
    const int32_t lowerLength =
        ucol_getBound(source, int32_t(full.size()), UCOL_BOUND_LOWER, 1, lower, sizeof lower, &status);
    const int32_t upperLength =
        ucol_getBound(source, int32_t(full.size()), UCOL_BOUND_UPPER_LONG, 1, upper, sizeof upper, &status);
    if (U_FAILURE(status))
        return {QByteArray(""), QByteArray(64, char(0xFF))};
    // The bounds end with ICU's terminating zero, which would cut the range short of the stored keys.
    return {QByteArray(reinterpret_cast<const char*>(lower), lowerLength - 1),
            QByteArray(reinterpret_cast<const char*>(upper), upperLength - 1)};
}

QString collatorVersion() {
    UVersionInfo version;
    ucol_getVersion(collator(), version);
    char text[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, text);
    return QString::fromLatin1(text);
}

int dayNumber(const QVariant& text) {
    if (text.isNull())
        return 0;
    const auto moment = DateText::parse(text.toString());
    if (!moment)
        return -1;
    const QDate d = moment->date();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

qint64 timeNumber(const QVariant& text) {
    const auto moment = DateText::parse(text.toString());
    if (!moment)
        return -1;
    return dayZero.daysTo(moment->date()) * millisecondsPerDay + moment->time().msecsSinceStartOfDay();
}

static void collatorVersionFunction(sqlite3_context* context, int, sqlite3_value**) {
    const QByteArray version = collatorVersion().toLatin1();
    sqlite3_result_text(context, version.constData(), int(version.size()), SQLITE_TRANSIENT);
}

void registerOn(QSqlDatabase& db) {
    sqlite3* connection = handleOf(db);
    sqlite3_create_function_v2(connection, "belvorn_collator_version", 0, SQLITE_UTF8, nullptr,
                               collatorVersionFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection, "belvorn_sortkey", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               sortKeyFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection, "belvorn_daynumber", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, dayNumberFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection, "belvorn_timenumber", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, timeNumberFunction, nullptr, nullptr, nullptr);
}

void installOn(QSqlDatabase& db) {
    for (const KeyedTable& t : keyedTables()) {
        const QStringList& first = t.textColumns.isEmpty() ? t.dateColumns : t.textColumns;
        const QString firstKey =
            first.first() + (t.textColumns.isEmpty() ? QStringLiteral("_tag") : QStringLiteral("_sk"));
        if (!hasColumn(db, t.table, firstKey))
            continue; // a file before its keys were added: the migration writes them
        const QString table = QString::fromLatin1(t.table);
        const QString set = assignments(t, QStringLiteral("new."));
        Sql::exec(db,
                  QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_keys_insert AFTER INSERT ON main.%1 "
                                 "BEGIN UPDATE %1 SET %2 WHERE rowid = new.rowid; END")
                      .arg(table, set));
        Sql::exec(db, QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_keys_update AFTER UPDATE OF %3 ON "
                                     "main.%1 BEGIN UPDATE %1 SET %2 WHERE rowid = new.rowid; END")
                          .arg(table, set,
                               (t.textColumns + t.dateColumns + t.timeColumns).join(QStringLiteral(", "))));
    }
}

void rebuildAll(QSqlDatabase& db) {
    for (const KeyedTable& t : keyedTables())
        Sql::exec(db, QStringLiteral("UPDATE %1 SET %2").arg(QLatin1String(t.table), assignments(t, {})));
    Sql::exec(db, QStringLiteral("INSERT OR REPLACE INTO app_settings (key, value) VALUES (?, ?)"),
              {versionSetting, collatorVersion()});
}

void rebuildIfCollatorChanged(QSqlDatabase& db) {
    const QVariant stored =
        Sql::scalar(db, QStringLiteral("SELECT value FROM app_settings WHERE key = ?"), {versionSetting});
    if (stored.toString() == collatorVersion())
        return;
    Sql::Transaction transaction(db);
    rebuildAll(db);
    transaction.commit();
}

} // namespace SortKeys
