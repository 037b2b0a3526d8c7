#include "AddressStore.h"

#include "AppError.h"
#include "DateText.h"
#include "DocumentStore.h"
#include "OrganiserStore.h"
#include "Sql.h"
#include "SqlDialect.h"
#include "TableDefinitions.h"

#include <QSqlRecord>

namespace AddressStore {

namespace {
// Number 0 stands for "no customer" in appointments and lines; deleting by it would hit unrelated rows.
void requireCustomer(qint64 number) {
    if (number <= 0)
        throw AppError{EngineError::NoCurrentRecord, QStringLiteral("Es ist noch kein Datensatz vorhanden!")};
}

void removeRow(QSqlDatabase& db, qint64 number) {
    Sql::exec(db, QStringLiteral("DELETE FROM adressen WHERE ad_nummer = ?"), {number});
}
} // namespace

const QStringList& textColumns() {
    static const QStringList columns{
        "ad_knralt",    "ad_name1",        "ad_name2",        "ad_name3",      "ad_vorname",
        "ad_anrede",    "ad_titel",        "ad_briefanrede",  "ad_geschlecht", "ad_ansprech",
        "ad_position",  "ad_abteilung",    "ad_ort",          "ad_strasse",    "ad_pfplz",
        "ad_plz",       "ad_postfach",     "ad_land",         "ad_geburt",     "ad_telefon1",
        "ad_telefon2",  "ad_direkt",       "ad_mobil",        "ad_privat",     "ad_fax",
        "ad_email",     "ad_internet",     "ad_kundengruppe", "ad_kategorie",  "ad_kundenart",
        "ad_zahlweise", "ad_zahlungstext", "ad_zahlungsziel", "ad_konto1",     "ad_blz1",
        "ad_bank1",     "ad_konto2",       "ad_blz2",         "ad_bank2",      "ad_ansprechdurchwahl",
        "ad_memo"};
    return columns;
}

std::optional<Address> load(QSqlDatabase& db, qint64 number, const QString& ownerKey) {
    QSqlQuery row = Sql::exec(db, QStringLiteral("SELECT * FROM adressen WHERE ad_nummer = ?"), {number});
    if (!row.next()) {
        Sql::checkAfterRead(row);
        return std::nullopt;
    }
    const QSqlRecord r = row.record();
    Address address;
    address.number = number;
    for (const QString& column : textColumns())
        address.texts.insert(column, r.value(column).toString());
    address.queryExcluded = r.value(QStringLiteral("ad_abfragesperre")).toInt() != 0;
    address.firm = r.value(QStringLiteral("ad_firma_privat")).toString().toUpper() != QLatin1String("P");
    address.owner = r.value(QStringLiteral("ad_password")).toString();
    if (address.owner != QLatin1String("firma") && address.owner != ownerKey)
        throw AppError{
            AddressStore::refused,
            QStringLiteral("Die Adresse Nummer %1 ist eine private Adresse eines anderen Benutzers "
                           "und kann nicht geöffnet werden.")
                .arg(number)};
    address.created = DateText::fromStampValue(r.value(QStringLiteral("ad_erfasst")).toString());
    address.changed = DateText::fromStampValue(r.value(QStringLiteral("ad_geaendert")).toString());
    address.savedBy = r.value(QStringLiteral("ad_name")).toString();
    return address;
}

qint64 addPlaceholder(QSqlDatabase& db) {
    const QSqlQuery insert = Sql::exec(db, QStringLiteral("INSERT INTO adressen (ad_name1) VALUES ('')"));
    return insert.lastInsertId().toLongLong();
}

void save(QSqlDatabase& db, const Address& address, const QString& ownerKey, const QString& user,
          const QDateTime& now) {
    QStringList assignments;
    QVariantList values;
    for (const QString& column : textColumns()) {
        const auto text = address.texts.constFind(column);
        if (text == address.texts.cend())
            continue;
        assignments << column + QStringLiteral(" = ?");
        values << *text;
    }
    if (const auto memo = address.texts.constFind(QStringLiteral("ad_memo")); memo != address.texts.cend()) {
        assignments << QStringLiteral("ad_memo_jn = ?");
        values << (memo->isEmpty() ? QStringLiteral("") : QStringLiteral("Ja"));
    }
    const QString stamp = DateText::stampValue(now);
    assignments << QStringLiteral("ad_abfragesperre = ?") << QStringLiteral("ad_geaendert = ?")
                << QStringLiteral(
                       "ad_erfasst = CASE WHEN coalesce(ad_erfasst, '') = '' THEN ? ELSE ad_erfasst END")
                << QStringLiteral("ad_name = ?") << QStringLiteral("ad_firma_privat = ?")
                << QStringLiteral("ad_password = ?");
    values << (address.queryExcluded ? 1 : 0) << stamp << stamp << user
           << (address.firm ? QStringLiteral("F") : QStringLiteral("P"))
           << (address.firm ? QStringLiteral("firma") : ownerKey) << address.number;

    Sql::inTransaction(db, [&] {
        if (Sql::scalar(db, QStringLiteral("SELECT count(*) FROM adressen WHERE ad_nummer = ?"),
                        {address.number})
                .toInt() == 0)
            throw AppError{3167, QStringLiteral("Der Datensatz ist gelöscht.")};
        Sql::exec(db,
                  QStringLiteral("UPDATE adressen SET ") + assignments.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE ad_nummer = ?"),
                  values);
    });
}

bool externalNumberTaken(QSqlDatabase& db, const QString& number, qint64 self) {
    return Sql::scalar(db,
                       QStringLiteral("SELECT count(*) FROM adressen WHERE %1 AND ad_nummer <> ?")
                           .arg(SqlDialect::caseBlindEquals(QStringLiteral("ad_knralt"))),
                       {number, self})
               .toInt() > 0;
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

QString memo(QSqlDatabase& db, qint64 number) {
    QSqlQuery row =
        Sql::exec(db, QStringLiteral("SELECT ad_memo FROM adressen WHERE ad_nummer = ?"), {number});
    if (!row.next()) {
        Sql::checkAfterRead(row);
        throw AppError{EngineError::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")};
    }
    return row.value(0).toString();
}

void saveMemo(QSqlDatabase& db, qint64 number, const QString& memo) {
    if (Sql::exec(db, QStringLiteral("UPDATE adressen SET ad_memo = ?, ad_memo_jn = ? WHERE ad_nummer = ?"),
                  {memo, memo.isEmpty() ? QStringLiteral("") : QStringLiteral("Ja"), number})
            .numRowsAffected() == 0)
        throw AppError{EngineError::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")};
}

void removeCustomer(QSqlDatabase& db, qint64 number) {
    requireCustomer(number);
    Sql::inTransaction(db, [&] {
        DocumentStore::removeInvoicesOfCustomer(db, number);
        OrganiserStore::removeAppointmentsOf(db, number);
        removeRow(db, number);
    });
}

void discardNewCustomer(QSqlDatabase& db, qint64 number) {
    requireCustomer(number);
    Sql::inTransaction(db, [&] {
        DocumentStore::removeInvoicesOfCustomer(db, number);
        removeRow(db, number);
    });
}

void markMissingFields(QSqlDatabase& db, const ListSql& listedAddresses, bool fill) {
    QStringList assignments;
    for (const TableDefinitions::Column& column : TableDefinitions::addressAfterNumber()) {
        if (QLatin1String(column.type) != QLatin1String("TEXT"))
            continue;
        const QString name = QString::fromUtf8(column.name);
        assignments << (fill ? QStringLiteral("%1 = coalesce(%1, 'x1x')").arg(name)
                             : QStringLiteral("%1 = CASE WHEN %1 = 'x1x' THEN '' ELSE %1 END").arg(name));
    }
    ListSql keys = listedAddresses;
    keys.columns = QStringLiteral("ad_nummer");
    keys.orderBy.clear();
    keys.order.clear();
    const ListSql::Statement listed = keys.select();
    Sql::exec(db,
              QStringLiteral("UPDATE adressen SET ") + assignments.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE ad_nummer IN (") + listed.text + QLatin1Char(')'),
              listed.values);
}

void repairOwnerKeys(QSqlDatabase& db, const QString& privateKey) {
    Sql::exec(db,
              QStringLiteral("UPDATE adressen SET ad_password = CASE WHEN ad_firma_privat = 'F' THEN 'firma' "
                             "ELSE ? END WHERE (ad_password IS NULL OR ad_password = '') "
                             "AND ad_firma_privat IN ('F', 'P')"),
              {privateKey});
}

void renameOwner(QSqlDatabase& db, const QString& name, const QString& newName, const QString& newKey) {
    Sql::exec(db,
              QStringLiteral("UPDATE adressen SET ad_name = ?, ad_password = ? "
                             "WHERE ad_firma_privat IN ('P', 'p') AND ad_name = ?"),
              {newName, newKey, name});
}

void handOverToFirm(QSqlDatabase& db, const QString& name) {
    Sql::exec(db,
              QStringLiteral("UPDATE adressen SET ad_name = ?, ad_password = 'firma', ad_firma_privat = 'F' "
                             "WHERE ad_firma_privat IN ('P', 'p') AND ad_name = ?"),
              {QStringLiteral("gelöschter Benutzer"), name});
}

} // namespace AddressStore
