/*
 * Maps each catalogue kind to its table, key column and column prefix, and turns Entry values into
 * rows and rows back into entries. A read selects one row by key and picks each column by its
 * prefixed name, so a column the kind lacks leaves its field empty or 0. A save builds the column
 * list through fieldValues, adds the change stamp and user, and passes the rest to
 * RecordWrite::save together with the creation column. The choice-list texts come from VatClasses
 * and ProductGroups, formatted by ChoiceEntries.
 */
#include "CatalogueStore.h"

#include "ChoiceEntries.h"
#include "DateText.h"
#include "ProductGroups.h"
#include "RecordWrite.h"
#include "Sql.h"
#include "SqlFunctions.h"
#include "VatClasses.h"

#include <QSqlRecord>
#include <algorithm>

namespace CatalogueStore {

namespace {

// The columns of a kind: the prefix of its fields and which of them it has.
struct Columns {
    // Prefix shared by every column of the kind, e.g. "m_" gives "m_bezeich".
    QString prefix;
    // Whether the me, ep, mwst and wg columns are written.
    bool priced;
    // Whether the unprefixed m_artikelnr and m_lieferant columns are written.
    bool articleFields;
};

Columns columnsOf(Kind kind) {
    switch (kind) {
    case Kind::Articles:
        return {QStringLiteral("m_"), true, true};
    case Kind::Services:
        return {QStringLiteral("l_"), true, false};
    // BeforeTexts and AfterTexts both land here: "t_" columns with the description only.
    default:
        return {QStringLiteral("t_"), false, false};
    }
}

// The stored columns of an entry with their values, without the key and the stamps.
QList<std::pair<QString, QVariant>> fieldValues(Kind kind, const Entry& entry) {
    const Columns c = columnsOf(kind);
    // Every kind stores its description; for Services the list goes on with l_me, l_ep, l_mwst and
    // l_wg.
    QList<std::pair<QString, QVariant>> fields{{c.prefix + QStringLiteral("bezeich"), entry.bezeich}};
    if (c.articleFields)
        fields += {{QStringLiteral("m_artikelnr"), entry.artikelnr},
                   {QStringLiteral("m_lieferant"), entry.lieferant}};
    if (c.priced)
        fields += {{c.prefix + QStringLiteral("me"), entry.me},
                   {c.prefix + QStringLiteral("ep"), entry.ep.toStored()},
                   {c.prefix + QStringLiteral("mwst"), entry.mwst},
                   {c.prefix + QStringLiteral("wg"), entry.wg}};
    return fields;
}

} // namespace

QString table(Kind kind) {
    switch (kind) {
    case Kind::Articles:
        return QStringLiteral("mat");
    case Kind::Services:
        return QStringLiteral("leistung");
    case Kind::BeforeTexts:
        return QStringLiteral("vortexte");
    case Kind::AfterTexts:
        return QStringLiteral("texte");
    }
    // Reached only for a value outside the four enumerators, giving an empty table name.
    return {};
}

QString keyField(Kind kind) {
    switch (kind) {
    case Kind::Articles:
        return QStringLiteral("mat_nr");
    case Kind::Services:
        return QStringLiteral("l_nr");
    default:
        return QStringLiteral("t_nr");
    }
}

std::optional<Entry> read(QSqlDatabase& db, Kind kind, qint64 number) {
    QSqlQuery row = Sql::exec(
        db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table(kind), keyField(kind)), {number});
    if (!row.next()) {
        Sql::checkAfterRead(row);
        return std::nullopt;
    }
    const QSqlRecord r = row.record();
    const QString p = columnsOf(kind).prefix;
    // An absent column gives an empty text, which is how text blocks come back with no article
    // number, unit or supplier.
    const auto text = [&](const QString& field) {
        const int at = r.indexOf(field);
        return at < 0 ? QString() : row.value(at).toString();
    };
    Entry entry;
    entry.number = number;
    entry.bezeich = text(p + QStringLiteral("bezeich"));
    entry.artikelnr = text(QStringLiteral("m_artikelnr"));
    entry.lieferant = text(QStringLiteral("m_lieferant"));
    entry.me = text(p + QStringLiteral("me"));
    // ep is converted only when the column exists; otherwise it stays a default Decimal.
    if (r.indexOf(p + QStringLiteral("ep")) >= 0)
        entry.ep = Decimal::fromStored(row.value(p + QStringLiteral("ep")));
    // An empty or non-numeric text turns into 0 with toInt, so a kind without mwst or wg reads 0
    // for both.
    entry.mwst = text(p + QStringLiteral("mwst")).toInt();
    entry.wg = text(p + QStringLiteral("wg")).toInt();
    entry.erfasst = text(p + QStringLiteral("erfasst"));
    entry.geaendert = text(p + QStringLiteral("geaendert"));
    entry.name = text(p + QStringLiteral("name"));
    return entry;
}

qint64 save(QSqlDatabase& db, Kind kind, const Entry& entry, const QString& user, const QDateTime& now,
            RecordWrite::IfDeleted ifDeleted) {
    const QString p = columnsOf(kind).prefix;
    const QString stamp = DateText::stampValue(now);
    QList<std::pair<QString, QVariant>> fields = fieldValues(kind, entry);
    // Change stamp and user follow the entry's own columns; the creation column, the entry's
    // erfasst and the same stamp value go to RecordWrite::save as separate arguments.
    fields += {{p + QStringLiteral("geaendert"), stamp}, {p + QStringLiteral("name"), user}};

    return RecordWrite::save(db, table(kind), keyField(kind), entry.number, fields,
                             p + QStringLiteral("erfasst"), entry.erfasst, stamp, ifDeleted);
}

void remove(QSqlDatabase& db, Kind kind, qint64 number) {
    Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table(kind), keyField(kind)), {number});
}

QStringList vatEntries(QSqlDatabase& db) {
    QStringList entries;
    for (const VatClasses::VatClass& vatClass : VatClasses::all(db))
        entries << ChoiceEntries::vat(int(vatClass.number), vatClass.rate, vatClass.name);
    return entries;
}

QStringList groupEntries(QSqlDatabase& db) {
    QStringList entries;
    for (const ProductGroups::Group& group : ProductGroups::all(db))
        entries << ChoiceEntries::group(int(group.number), group.name);
    // Compares the whole entry texts through SqlFunctions::compareGerman, the right-aligned number
    // prefix included; a nameless group's entry is a single blank.
    std::sort(entries.begin(), entries.end(),
              [](const QString& a, const QString& b) { return SqlFunctions::compareGerman(a, b) < 0; });
    return entries;
}

} // namespace CatalogueStore
