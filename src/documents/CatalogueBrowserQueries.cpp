/*
 * Builds, for each catalogue tab, the SQL pieces the browser's list needs: the table with its
 * joins, the select list, the row key and the order each grid column selects. catalogue()
 * describes a tab as a Catalogue holding one Order per grid column, base() turns a chosen Order
 * into a ListSql, and list() and search() build on both; search() also adds a WHERE clause with
 * its bound values. columns() lists the grid's captions, fields, widths in twips and alignment in
 * the same column order as the orders list, so one column index picks both.
 */
#include "CatalogueBrowserQueries.h"

#include "SortKeys.h"
#include "SqlDialect.h"

#include <optional>

namespace CatalogueBrowserQueries {

namespace {

constexpr Qt::Alignment centred = Qt::AlignCenter;
constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

// How a column orders and searches: by its stored sort key and an index that holds the order, or (a column
// of a joined table or a number) by the value itself.
struct Order {
    QString field;     // what the search compares
    QString sortKey;   // the stored key column, empty when there is none
    QStringList keyed; // the order as an index holds it; empty: orderBy below
    // Used only when keyed is empty: a free ORDER BY expression for a column whose order no
    // index-held key list describes.
    QString orderBy;
};

// One tab's query parts: from is the table with its joins, columns the select list, key the
// table-qualified row key, and orders has one entry per grid column in the order columns() lists
// them.
struct Catalogue {
    QString from;
    QString columns;
    QString key;
    QList<Order> orders; // by column index
};

// Text catalogues read one table without joins and order only by their text's sort key, with ties
// broken by number; the article and service tables share one layout and differ only in the table
// name and the column prefix m_ or l_.
Catalogue catalogue(Tab tab) {
    if (tab == Tab::BeforeTexts || tab == Tab::AfterTexts) {
        const QString table = tab == Tab::BeforeTexts ? QStringLiteral("vortexte") : QStringLiteral("texte");
        const QString key = table + QStringLiteral(".t_nr");
        return {table,
                QStringLiteral("*"),
                key,
                {{QStringLiteral("t_bezeich"),
                  SqlDialect::sortKey(table + QStringLiteral(".t_bezeich")),
                  {SqlDialect::sortKey(table + QStringLiteral(".t_bezeich")), key},
                  {}}}};
    }
    // For services this gives table "leistung", prefix "l_" and key "leistung.l_nr".
    const bool articles = tab == Tab::Articles;
    const QString table = articles ? QStringLiteral("mat") : QStringLiteral("leistung");
    const QString p = articles ? QStringLiteral("m_") : QStringLiteral("l_");
    const QString key = table + (articles ? QStringLiteral(".mat_nr") : QStringLiteral(".l_nr"));
    // nameKey breaks ties in the keyed orders; name, the case-blind description, breaks ties in
    // the free orderBy texts.
    const QString nameKey = SqlDialect::sortKey(table + QLatin1Char('.') + p + QStringLiteral("bezeich"));
    const QString name = SqlDialect::caseBlind(table + QLatin1Char('.') + p + QStringLiteral("bezeich"));
    // A text column with its own key; ties by name, then by row.
    const auto keyed = [&](const QString& column) {
        const QString sk = SqlDialect::sortKey(table + QLatin1Char('.') + column);
        return Order{column, sk, {sk, nameKey, key}, {}};
    };
    const Order byName{p + QStringLiteral("bezeich"), nameKey, {nameKey, key}, {}};
    const Order byRate{QStringLiteral("aw_mwst.mw_satz"), {}, {}, QStringLiteral("aw_mwst.mw_satz, ") + name};
    // The price is keyed but has no stored sort key, so a search on it gets no index range and
    // relies on the prefix test alone.
    const Order byPrice{table + QLatin1Char('.') + p + QStringLiteral("ep"),
                        {},
                        {table + QLatin1Char('.') + p + QStringLiteral("ep"), nameKey, key},
                        {}};
    // The joins are INNER, so rows without a matching aw_mwst row (or, for articles, aw_wg row) do
    // not appear; for services this reads "leistung INNER JOIN aw_mwst ON aw_mwst.mw_nr =
    // leistung.l_mwst".
    const QString joins =
        QStringLiteral("%1 INNER JOIN aw_mwst ON aw_mwst.mw_nr = %1.%2mwst").arg(table, p) +
        (articles ? QStringLiteral(" INNER JOIN aw_wg ON aw_wg.wg_nr = mat.m_wg") : QString());
    if (articles)
        return {
            joins,
            QStringLiteral("*, aw_wg.wg_bezeichnung, aw_mwst.mw_satz"),
            key,
            {byName,
             keyed(QStringLiteral("m_artikelnr")),
             keyed(QStringLiteral("m_lieferant")),
             {QStringLiteral("aw_wg.wg_bezeichnung"),
              {},
              {},
              SqlDialect::caseBlind(QStringLiteral("aw_wg.wg_bezeichnung")) + QStringLiteral(", ") + name},
             byRate,
             keyed(QStringLiteral("m_me")),
             byPrice}};
    return {joins,
            QStringLiteral("*, aw_mwst.mw_satz"),
            key,
            {byName, byRate, keyed(QStringLiteral("l_me")), byPrice}};
}

// A keyed order puts its columns into sql.order with orderNeverNull set and joins them with commas
// for the ORDER BY; otherwise only the free orderBy text is used and sql.order is not set.
ListSql base(const Catalogue& c, const Order& order) {
    ListSql sql;
    sql.columns = c.columns;
    sql.from = c.from;
    sql.key = c.key;
    if (!order.keyed.isEmpty()) {
        sql.order = order.keyed;
        sql.orderNeverNull = true;
        sql.orderBy = order.keyed.join(QStringLiteral(", "));
    } else {
        sql.orderBy = order.orderBy;
    }
    return sql;
}

} // namespace

// The lambdas fill Column in member order; only money columns set currency, and those always align
// right.
QList<Column> columns(Tab tab) {
    const auto text = [](const char* caption, const char* field, int twips,
                         Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        return Column{QString::fromUtf8(caption), QString::fromLatin1(field), twips, a, false};
    };
    const auto money = [](const char* caption, const char* field, int twips) {
        return Column{QString::fromUtf8(caption), QString::fromLatin1(field), twips, right, true};
    };
    switch (tab) {
    case Tab::Articles:
        return {text("Bezeichnung", "m_bezeich", 4400), text("Artikel-Nr", "m_artikelnr", 1500),
                text("Lieferant", "m_lieferant", 1500), text("Waren-Gr", "wg_bezeichnung", 1300),
                text("%", "mw_satz", 500, centred),     text("ME", "m_me", 800, centred),
                money("Einzelpreis", "m_ep", 1500)};
    case Tab::Services:
        return {text("Bezeichnung", "l_bezeich", 7800), text("MwSt %", "mw_satz", 800, centred),
                text("ME", "l_me", 1000, centred), money("Einzelpreis", "l_ep", 1500)};
    case Tab::BeforeTexts:
    case Tab::AfterTexts:
        return {text("Bezeichnung", "t_bezeich", 11000)};
    }
    // Reached only for a value outside the enum.
    return {};
}

ListSql list(Tab tab, int column) {
    const Catalogue c = catalogue(tab);
    // QList::value falls back to the first order, so an unknown column such as 9 on the services
    // tab, which has four orders, orders by the description.
    return base(c, c.orders.value(column, c.orders.first()));
}

std::optional<ListSql> search(Tab tab, int column, const QString& prefix) {
    const Catalogue c = catalogue(tab);
    const bool texts = tab == Tab::BeforeTexts || tab == Tab::AfterTexts;
    // The text tabs have a single column, so any column index searches their text.
    if (texts)
        column = 0;
    // A negative or too-large index yields nullopt and the caller keeps the current list.
    if (column < 0 || column >= c.orders.size())
        return std::nullopt;
    const Order& order = c.orders.at(column);
    ListSql sql = base(c, order);
    // The exact case-blind prefix test decides; a stored key narrows the candidates to an index range first.
    QString where = SqlDialect::caseBlindPrefix(order.field);
    // The prefix test gets the prefix's length and the prefix itself as values, e.g. "Sch" gives
    // {3, "Sch"}.
    QVariantList values{int(prefix.size()), prefix};
    // With a stored key and a non-empty prefix, the two range bounds are put in front of the
    // values to match the two placeholders put in front of the condition; an empty prefix keeps
    // only the prefix test.
    if (!order.sortKey.isEmpty() && !prefix.isEmpty()) {
        const auto [lower, upper] = SortKeys::prefixRange(prefix);
        where = QStringLiteral("%1 >= ? AND %1 < ? AND ").arg(order.sortKey) + where;
        values = QVariantList{lower, upper} + values;
    }
    sql.where = where;
    sql.values = values;
    return sql;
}

// Returns the bare column name, unlike the table-qualified key in catalogue(); both text tabs
// share t_nr.
QString keyField(Tab tab) {
    switch (tab) {
    case Tab::Articles:
        return QStringLiteral("mat_nr");
    case Tab::Services:
        return QStringLiteral("l_nr");
    default:
        return QStringLiteral("t_nr");
    }
}

} // namespace CatalogueBrowserQueries
