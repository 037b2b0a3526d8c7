#include "AddressRules.h"

#include "AppError.h"
#include "DateText.h"
#include "DocumentStore.h"
#include "Sql.h"

#include <QLocale>
#include <QSqlRecord>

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

bool externalNumberTaken(QSqlDatabase& db, const QString& number, qint64 self) {
    return Sql::scalar(db,
                       QStringLiteral("SELECT count(*) FROM adressen WHERE ad_knralt = ? COLLATE german_ci "
                                      "AND ad_nummer <> ?"),
                       {number, self})
               .toInt() > 0;
}

std::optional<QVariantMap> load(QSqlDatabase& db, qint64 number) {
    QSqlQuery row = Sql::exec(db, QStringLiteral("SELECT * FROM adressen WHERE ad_nummer = ?"), {number});
    if (!row.next()) {
        Sql::checkAfterRead(row);
        return std::nullopt;
    }
    const QSqlRecord record = row.record();
    QVariantMap values;
    for (int i = 0; i < record.count(); ++i)
        values.insert(record.fieldName(i), record.value(i));
    return values;
}

QStringList externalNumbersInUse(QSqlDatabase& db) {
    QStringList numbers;
    QSqlQuery rows =
        Sql::exec(db, QStringLiteral("SELECT ad_knralt FROM adressen WHERE coalesce(ad_knralt, '') <> ''"));
    while (rows.next())
        numbers << rows.value(0).toString();
    Sql::checkAfterRead(rows);
    return numbers;
}

const QStringList& savedColumns() {
    static const QStringList columns{
        "ad_knralt",    "ad_name1",        "ad_name2",        "ad_name3",      "ad_vorname",
        "ad_anrede",    "ad_titel",        "ad_briefanrede",  "ad_geschlecht", "ad_ansprech",
        "ad_position",  "ad_abteilung",    "ad_ort",          "ad_strasse",    "ad_pfplz",
        "ad_plz",       "ad_postfach",     "ad_land",         "ad_geburt",     "ad_telefon1",
        "ad_telefon2",  "ad_direkt",       "ad_mobil",        "ad_privat",     "ad_fax",
        "ad_email",     "ad_internet",     "ad_kundengruppe", "ad_kategorie",  "ad_kundenart",
        "ad_zahlweise", "ad_zahlungstext", "ad_zahlungsziel", "ad_konto1",     "ad_blz1",
        "ad_bank1",     "ad_konto2",       "ad_blz2",         "ad_bank2",      "ad_ansprechdurchwahl",
        "ad_memo",      "ad_memo_jn",      "ad_abfragesperre"};
    return columns;
}

void save(QSqlDatabase& db, qint64 number, const QVariantMap& fields, bool firm, const QString& ownerKey,
          const QString& user, const QDateTime& now) {
    QStringList assignments;
    QVariantList values;
    for (const QString& column : savedColumns()) {
        if (!fields.contains(column))
            continue;
        assignments << column + QStringLiteral(" = ?");
        values << fields.value(column);
    }
    const QString stamp = DateText::stampValue(now);
    assignments << QStringLiteral("ad_geaendert = ?")
                << QStringLiteral(
                       "ad_erfasst = CASE WHEN coalesce(ad_erfasst, '') = '' THEN ? ELSE ad_erfasst END")
                << QStringLiteral("ad_name = ?") << QStringLiteral("ad_firma_privat = ?")
                << QStringLiteral("ad_password = ?");
    values << stamp << stamp << user << (firm ? QStringLiteral("F") : QStringLiteral("P"))
           << (firm ? QStringLiteral("firma") : ownerKey) << number;

    Sql::Transaction transaction(db);
    if (Sql::scalar(db, QStringLiteral("SELECT count(*) FROM adressen WHERE ad_nummer = ?"), {number})
            .toInt() == 0)
        throw AppError{3167, QStringLiteral("Der Datensatz ist gelöscht.")};
    Sql::exec(db,
              QStringLiteral("UPDATE adressen SET ") + assignments.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE ad_nummer = ?"),
              values);
    transaction.commit();
}

qint64 insertPlaceholder(QSqlDatabase& db) {
    const QSqlQuery insert = Sql::exec(db, QStringLiteral("INSERT INTO adressen (ad_name1) VALUES ('')"));
    return insert.lastInsertId().toLongLong();
}

namespace {
// Number 0 stands for "no customer" in appointments and lines; deleting by it would hit unrelated rows.
void requireCustomer(qint64 number) {
    if (number <= 0)
        throw AppError{EngineError::NoCurrentRecord, QStringLiteral("Es ist noch kein Datensatz vorhanden!")};
}

// The customer's invoice headers with their lines, and reservation lines that carry the customer's number.
void deleteInvoicesOf(QSqlDatabase& db, qint64 number) {
    Sql::exec(
        db,
        QStringLiteral("DELETE FROM rechzwi1 WHERE z1k_nr = ? OR z1r_nr IN (SELECT r_nr FROM rechnung WHERE "
                       "rk_nr = ?)"),
        {number, number});
    Sql::exec(db, QStringLiteral("DELETE FROM rechnung WHERE rk_nr = ?"), {number});
}
} // namespace

void removeCustomer(QSqlDatabase& db, qint64 number) {
    requireCustomer(number);
    Sql::Transaction transaction(db);
    deleteInvoicesOf(db, number);
    Sql::exec(db, QStringLiteral("DELETE FROM termine WHERE ta_nummer = ?"), {number});
    Sql::exec(db, QStringLiteral("DELETE FROM adressen WHERE ad_nummer = ?"), {number});
    transaction.commit();
}

void discardNewCustomer(QSqlDatabase& db, qint64 number) {
    requireCustomer(number);
    Sql::Transaction transaction(db);
    deleteInvoicesOf(db, number);
    Sql::exec(db, QStringLiteral("DELETE FROM adressen WHERE ad_nummer = ?"), {number});
    transaction.commit();
}

ListSql documentList(const QString& belegart, std::optional<qint64> customer, std::optional<int> year) {
    ListSql list;
    list.from = DocumentStore::headTable(belegart);
    list.where = QStringLiteral("rk_nr = ?");
    list.values = {customer.value_or(-1)};
    if (year) {
        list.where += QStringLiteral(" AND year(?) = year(cdate(r_datum))");
        list.values << DateText::formatDate(QDate(*year, 1, 1));
    }
    list.orderBy = QStringLiteral("cdate(r_datum) DESC, r_nr DESC");
    return list;
}

} // namespace AddressRules
