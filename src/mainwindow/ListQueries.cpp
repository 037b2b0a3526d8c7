/*
 * Builds the query description of every list the main window shows. Each builder returns a
 * ListSql: columns, tables, conditions with their bound values in placeholder order, an order, and
 * for most lists the stored keys to read in index order, the owner shares to read and count, and
 * the date columns to check. The ListDefinition table at the end ties each ListKind to its call
 * names, count caption, key field, owner columns and builder functions, and the public functions
 * look that entry up and hand on. Appointments are first assembled as the SQL pieces of an
 * AppointmentQuery, which datenquelle joins into one text and list turns into a ListSql.
 */
#include "ListQueries.h"

#include "DateText.h"
#include "SortKeys.h"
#include "SqlDialect.h"

#include <QStringList>

namespace {

// The owner value of the firm's records as a bound value. The SQL texts below write 'firma'
// literally instead.
const QString firma = QStringLiteral("firma");

// Text columns order by the German case-blind collation; expressions and numbers as they are.
QString ordered(std::initializer_list<const char*> columns) {
    // Example: {"t1", "cdate(t2)", "ad_ort desc"} keeps "cdate(t2)" and "ad_ort desc" as written
    // and wraps only "t1" in the case-blind collation. Anything with a parenthesis or ending in "
    // desc" counts as an expression.
    QStringList parts;
    for (const char* column : columns) {
        const QString text = QString::fromLatin1(column);
        const bool expression = text.contains(QLatin1Char('(')) || text.endsWith(QLatin1String(" desc"));
        parts << (expression ? text : SqlDialect::caseBlind(text));
    }
    return parts.join(QStringLiteral(", "));
}

// %1 stands twice, but there is a single placeholder, and it carries context.ownerKey.
SqlPiece ownerClause(const QString& column, const ListContext& context) {
    // Most records belong to the firm, so reading the table in list order beats the owner-key index.
    return {QStringLiteral("(%1 = ? OR %1 = 'firma')").arg(SqlDialect::notIndexed(column)),
            {context.ownerKey}};
}

// A button prefix tests only the first character and binds that one character. A search term binds
// its length, then the text: "Mü" from the search term binds {2, "Mü"}, and from a button {"M"}.
SqlPiece prefixCondition(const QString& field, const QString& prefix, PrefixFrom from) {
    if (from == PrefixFrom::Button)
        return {SqlDialect::caseBlindFirstCharacter(field), {prefix.left(1)}};
    return {SqlDialect::caseBlindPrefix(field), {int(prefix.size()), prefix}};
}

// The firm's records and the user's own, as two shares each read in order from the owner's index range.
void ownedBy(ListSql& sql, const QString& column, const ListContext& context) {
    sql.shares = {{column + QStringLiteral(" = 'firma'"), {}},
                  {column + QStringLiteral(" = ?"), {context.ownerKey}}};
    // The counted table is the first word of from, so "termine LEFT JOIN ..." counts "termine".
    // countedOwners names the same two owners the shares read.
    sql.countedTable = sql.from.section(QLatin1Char(' '), 0, 0);
    sql.countedOwners = {firma, context.ownerKey};
}

// The list reads in the order of stored keys (and the row's key last), as its index holds them.
void keyedOrder(ListSql& sql, const QStringList& members, bool descending = false) {
    // Example: members {sortKey(a1), a_nummer}, descending, give an orderBy of the key of a1 with
    // DESC, then "a_nummer DESC". orderNeverNull is set for every keyed order, and
    // documentChoiceList clears it again for the external number.
    sql.order = members;
    sql.descending = descending;
    sql.orderNeverNull = true;
    QStringList parts;
    for (const QString& m : members)
        parts << (descending ? m + QStringLiteral(" DESC") : m);
    sql.orderBy = parts.join(QStringLiteral(", "));
}

QString sortKey(const QString& field) {
    return SqlDialect::sortKey(field);
}

// A prefix test on a column with a stored key: the key range finds the candidates, the exact case-blind test
// keeps the rows it always listed.
SqlPiece keyedPrefix(const QString& field, const QString& prefix, PrefixFrom from) {
    // With no text to range over, only the exact test remains. Otherwise the values are bound in
    // placeholder order: lower and upper bound first, then the exact test's own. A button prefix
    // "Mü" ranges over "M" and binds three values.
    const QString text = from == PrefixFrom::Button ? prefix.left(1) : prefix;
    SqlPiece exact = prefixCondition(field, prefix, from);
    if (text.isEmpty())
        return exact;
    const auto [lower, upper] = SortKeys::prefixRange(text);
    return {QStringLiteral("%1 >= ? AND %1 < ? AND ").arg(sortKey(field)) + exact.text,
            QVariantList{lower, upper} + exact.values};
}

// Rows whose field is not empty: above the key of the empty text, then the exact test.
SqlPiece keyedFilled(const QString& field) {
    // Binds one value, the stored key of the empty text, ahead of the plain non-empty test.
    return {QStringLiteral("%1 > ? AND %2 <> ''").arg(sortKey(field), field), {SortKeys::key(QString())}};
}

// Joins conditions with "and"; each keeps its own values.
ListSql list(const QString& from, std::initializer_list<SqlPiece> conditions, const QString& orderBy,
             const QString& columns = QStringLiteral("*")) {
    // A condition with empty text is dropped together with its values. Each text is parenthesised
    // whenever more than one piece was passed, empty ones counted, so {filled, {}} still gives
    // "(filled)". With no text left, where stays empty.
    ListSql sql;
    sql.columns = columns;
    sql.from = from;
    QStringList texts;
    for (const SqlPiece& condition : conditions) {
        if (condition.text.isEmpty())
            continue;
        texts << (conditions.size() > 1 ? QLatin1Char('(') + condition.text + QLatin1Char(')')
                                        : condition.text);
        sql.values += condition.values;
    }
    sql.where = texts.join(QStringLiteral(" AND "));
    sql.orderBy = orderBy;
    // The first table of the list names its rows; joined tables only add columns.
    const QString first = from.section(QLatin1Char(' '), 0, 0);
    sql.key = SqlDialect::rowId(first);
    return sql;
}

// The row id is listed as abfrage_key, the key field named by the Abfragen entry, next to all the
// table's columns.
QString queryResultColumns() {
    return SqlDialect::rowId(QStringLiteral("abfrage")) + QStringLiteral(" AS abfrage_key, *");
}

// Pads the month to two digits: 3 gives "03", 11 gives "11".
QString twoDigits(int month) {
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

// --- addresses
// -------------------------------------------------------------------------------------------------

enum class AddressColumns { StandardNotiz, StandardMemo, KeyColumn, Numbers };

// One sort choice of the address list: its caption, its button row, whether the search term
// applies, the field it sorts and narrows, and its grid layout.
struct AddressChoice {
    const char* caption;
    ButtonRow row;
    bool search;
    const char* field;
    // The list's order (choice, search term and buttons alike), as its index holds it; the customer number
    // last.
    QStringList order;
    AddressColumns columns;
};

const QString addressKey = QStringLiteral("ad_nummer");

// Built once. A choice's index here is its index in the sort box, because addressSortChoices lists
// them in this order. Name1 comes first, and its name order is the one genderList and the digit
// rows borrow through first().
const QList<AddressChoice>& addressChoices() {
    static const QList<AddressChoice> choices = [] {
        const QStringList byName{sortKey(QStringLiteral("ad_name1")), sortKey(QStringLiteral("ad_ort")),
                                 addressKey};
        // Builds a choice sorted by its field's key, then the name's key, then the customer
        // number.
        const auto byField = [&](const char* caption, ButtonRow row, bool search, const char* field,
                                 AddressColumns columns) {
            return AddressChoice{
                caption,
                row,
                search,
                field,
                {sortKey(QString::fromLatin1(field)), sortKey(QStringLiteral("ad_name1")), addressKey},
                columns};
        };
        QList<AddressChoice> list{
            {"Name1", ButtonRow::Letters, true, "ad_name1", byName, AddressColumns::StandardNotiz},
            byField("Vorname", ButtonRow::Letters, true, "ad_vorname", AddressColumns::StandardNotiz),
            byField("Ort", ButtonRow::Letters, true, "ad_ort", AddressColumns::StandardNotiz),
            byField("Straße", ButtonRow::Letters, true, "ad_strasse", AddressColumns::StandardNotiz),
            {"PLZ",
             ButtonRow::Digits,
             false,
             "ad_plz",
             {sortKey(QStringLiteral("ad_plz")), sortKey(QStringLiteral("ad_ort")),
              sortKey(QStringLiteral("ad_name1")), addressKey},
             AddressColumns::StandardNotiz},
            byField("Telefon", ButtonRow::Digits, false, "ad_telefon1", AddressColumns::StandardNotiz),
            byField("Geschlecht", ButtonRow::Gender, false, "ad_geschlecht", AddressColumns::StandardNotiz),
            byField("Name2", ButtonRow::Letters, true, "ad_name2", AddressColumns::StandardMemo),
            byField("Name3", ButtonRow::Letters, true, "ad_name3", AddressColumns::StandardMemo),
            byField("Abteilung", ButtonRow::Letters, true, "ad_abteilung", AddressColumns::KeyColumn),
            byField("Titel", ButtonRow::Letters, true, "ad_titel", AddressColumns::KeyColumn),
            {"Geburtsdatum",
             ButtonRow::Months,
             false,
             "ad_geburt",
             {QStringLiteral("ad_geburt_mm"), QStringLiteral("ad_geburt_tt"),
              sortKey(QStringLiteral("ad_name1")), addressKey},
             AddressColumns::KeyColumn},
            byField("Ansprechpartner", ButtonRow::Letters, true, "ad_ansprech", AddressColumns::KeyColumn),
            byField("Kundengruppe", ButtonRow::Unchanged, false, "ad_kundengruppe",
                    AddressColumns::KeyColumn),
            byField("Kundenart", ButtonRow::Unchanged, false, "ad_kundenart", AddressColumns::KeyColumn),
            byField("Kategorie", ButtonRow::Letters, true, "ad_kategorie", AddressColumns::KeyColumn),
            byField("Externe K-Nr", ButtonRow::Digits, true, "ad_knralt", AddressColumns::KeyColumn),
            {"Kunden-Nr", ButtonRow::Digits, false, "ad_nummer", {addressKey}, AddressColumns::Numbers},
        };
        return list;
    }();
    return choices;
}

// The order of the buttons and the search term: by the field where its key leads the index, otherwise by
// name (the number and phone rows filter a list in name order).
QStringList addressPrefixOrder(const AddressChoice& c) {
    // Kunden-Nr keeps its own number order. PLZ and Telefon are digit rows, so they narrow a list
    // in name order; Externe K-Nr keeps its own order. Every letter row keeps its own order too.
    const QString field = QString::fromLatin1(c.field);
    if (field == addressKey)
        return c.order;
    if (c.row == ButtonRow::Digits && field != QLatin1String("ad_knralt"))
        return addressChoices().first().order;
    return c.order;
}

// A list of one of the owned tables, in the order of its keys.
ListSql ownedList(const char* table, const char* ownerColumn, std::initializer_list<SqlPiece> conditions,
                  const QStringList& order, const ListContext& context) {
    ListSql sql = list(QString::fromLatin1(table), conditions, QString());
    ownedBy(sql, QString::fromLatin1(ownerColumn), context);
    keyedOrder(sql, order);
    return sql;
}

// Addresses belong to an owner through ad_password.
ListSql addressList(std::initializer_list<SqlPiece> conditions, const QStringList& order,
                    const ListContext& context) {
    return ownedList("adressen", "ad_password", conditions, order, context);
}

// Tasks sorted by the keyword's key, with the task number breaking ties.
const QStringList taskOrder{sortKey(QStringLiteral("a1")), QStringLiteral("a_nummer")};

QStringList pairOrder(const char* first, const char* second, const char* key) {
    return {sortKey(QString::fromLatin1(first)), sortKey(QString::fromLatin1(second)),
            QString::fromLatin1(key)};
}

// Clamps the index: -1 gives Name1, and a number past the end gives Kunden-Nr, the last choice.
const AddressChoice& addressChoice(int choice) {
    const auto& choices = addressChoices();
    return choices.at(qBound(0, choice, int(choices.size()) - 1));
}

// --- catalogues
// ------------------------------------------------------------------------------------------------

struct CatalogueChoice {
    // order sorts the plain list. When the field has no stored key, cataloguePrefixList picks
    // prefixOrder for a list narrowed by the search term and digitOrder for one narrowed by a
    // button.
    const char* caption;
    ButtonRow row;
    bool search;
    QString field;
    QString order;
    QString prefixOrder;
    QString digitOrder;
    // The order as an index holds it (the plain order, ties by name and row); empty where it comes from a
    // joined table.
    QStringList keyed;
    // The field has a stored key, so a prefix is a key range.
    bool keyedField = false;
};

// The from clause and column list shared by all choices of one catalogue.
struct Catalogue {
    QString from;
    QString columns;
    QList<CatalogueChoice> choices;
};

// Vortext and Text get a single name choice on their own table. Material and Leistung read mat or
// leistung, whose fields start with m_ or l_. For Leistung, name is the case-blind
// leistung.l_bezeich and row is leistung.l_nr.
Catalogue catalogue(ListKind kind) {
    if (kind == ListKind::Vortext || kind == ListKind::Text) {
        const QString order = ordered({"t_bezeich"});
        const QString table =
            kind == ListKind::Vortext ? QStringLiteral("vortexte") : QStringLiteral("texte");
        return {table,
                QStringLiteral("*"),
                {{"Bezeichnung",
                  ButtonRow::Letters,
                  true,
                  QStringLiteral("t_bezeich"),
                  order,
                  order,
                  order,
                  {sortKey(table + QStringLiteral(".t_bezeich")), table + QStringLiteral(".t_nr")},
                  true}}};
    }
    const bool articles = kind == ListKind::Material;
    const QString table = articles ? QStringLiteral("mat") : QStringLiteral("leistung");
    const QString p = articles ? QStringLiteral("m_") : QStringLiteral("l_");
    const QString name = SqlDialect::caseBlind(table + QLatin1Char('.') + p + QStringLiteral("bezeich"));
    // Sorts by the given column, case-blind, with the name breaking ties.
    const auto then = [&](const QString& first) -> QString {
        return SqlDialect::caseBlind(first) + QStringLiteral(", ") + name;
    };
    const QString row =
        table + QLatin1Char('.') + (articles ? QStringLiteral("mat_nr") : QStringLiteral("l_nr"));
    // Builds an index order: the given member qualified by the table, then the name's key, then
    // the row.
    const auto keyed = [&](const QString& first) {
        return QStringList{table + QLatin1Char('.') + first,
                           sortKey(table + QLatin1Char('.') + p + "bezeich"), row};
    };
    // An entry whose product group (0: none) or VAT class has no row is listed all the same, with those
    // columns empty; the outer joins also keep the catalogue table first, so its indexes give the order.
    Catalogue result{
        QStringLiteral(
            "%1 LEFT JOIN aw_mwst ON aw_mwst.mw_nr = %1.%2mwst LEFT JOIN aw_wg ON aw_wg.wg_nr = %1.%2wg")
            .arg(table, p),
        QStringLiteral("*, aw_wg.wg_bezeichnung, aw_mwst.mw_satz"),
        {}};
    // Each catalogue offers these five choices. MwSt sorts by the entry's own VAT number, not the
    // joined rate. Warengruppe has no keyed order, because its field comes from the joined table.
    // Only Bezeichnung and Mengeneinheit narrow through a key range.
    result.choices = {
        {"Bezeichnung",
         ButtonRow::Letters,
         true,
         p + QStringLiteral("bezeich"),
         name,
         name,
         name,
         {sortKey(table + QLatin1Char('.') + p + "bezeich"), row},
         true},
        {"MwSt",
         ButtonRow::Digits,
         false,
         QStringLiteral("aw_mwst.mw_satz"),
         table + QLatin1Char('.') + p + "mwst",
         QStringLiteral("mw_satz"),
         QStringLiteral("mw_satz"),
         {table + QLatin1Char('.') + p + "mwst", row}},
        {"Preis", ButtonRow::Digits, false, p + QStringLiteral("ep"),
         table + QLatin1Char('.') + p + "ep, " + name, p + QStringLiteral("ep"), p + QStringLiteral("ep"),
         keyed(p + QStringLiteral("ep"))},
        {"Mengeneinheit", ButtonRow::Letters, true, p + QStringLiteral("me"),
         then(table + QLatin1Char('.') + p + "me"), then(p + QStringLiteral("me")),
         then(p + QStringLiteral("me")), keyed(sortKey(p + QStringLiteral("me"))), true},
        {"Warengruppe", ButtonRow::Letters, true, QStringLiteral("wg_bezeichnung"),
         then(QStringLiteral("aw_wg.wg_bezeichnung")), then(QStringLiteral("wg_bezeichnung")),
         then(QStringLiteral("wg_bezeichnung"))},
    };
    // Articles add two keyed choices, giving seven against the five of services.
    if (articles) {
        result.choices += {
            {"Artikelnummer", ButtonRow::Digits, true, QStringLiteral("m_artikelnr"),
             then(QStringLiteral("mat.m_artikelnr")), then(QStringLiteral("m_artikelnr")),
             SqlDialect::caseBlind(QStringLiteral("m_artikelnr")),
             keyed(sortKey(QStringLiteral("m_artikelnr"))), true},
            {"Lieferant", ButtonRow::Letters, true, QStringLiteral("m_lieferant"),
             then(QStringLiteral("mat.m_lieferant")), then(QStringLiteral("m_lieferant")),
             then(QStringLiteral("m_lieferant")), keyed(sortKey(QStringLiteral("m_lieferant"))), true},
        };
    }
    return result;
}

// Clamps a choice index into the catalogue's choices.
const CatalogueChoice& catalogueChoice(const Catalogue& c, int choice) {
    return c.choices.at(qBound(0, choice, int(c.choices.size()) - 1));
}

// --- documents
// -------------------------------------------------------------------------------------------------

QString documentKind(const ListContext& context) {
    // Only the three document tables may stand here; anything else falls back to invoices.
    for (const char* kind : {"angebot", "auftrag"})
        if (context.belegart == QLatin1String(kind))
            return context.belegart;
    // An empty belegart and "rechnung" both end here.
    return QStringLiteral("rechnung");
}

// For "auftrag" this gives "auftrag INNER JOIN adressen ON auftrag.rk_nr = adressen.ad_nummer".
// Being an inner join, it lists only documents whose customer number has an address row.
QString documentFrom(const ListContext& context) {
    const QString kind = documentKind(context);
    return kind + QStringLiteral(" INNER JOIN adressen ON ") + kind +
           QStringLiteral(".rk_nr = adressen.ad_nummer");
}

const QString documentColumns = QStringLiteral("*, adressen.ad_name1");
// The day number of the unqualified r_datum; documentOrder puts the document table's name in front
// of it.
const QString dateNumber = SqlDialect::dayNumber(QStringLiteral("r_datum"));

// The year's documents by their day numbers; a month narrows it further.
SqlPiece yearCondition(const ListContext& context, int month = 0) {
    // The bounds treat a day number as year·10000 + month·100 + day. For year Y the whole year
    // runs from Y·10000 to Y·10000 + 9999, and month 3 from Y·10000 + 300 to Y·10000 + 399.
    const int from = context.year * 10000 + (month ? month * 100 : 0);
    const int to = context.year * 10000 + (month ? month * 100 + 99 : 9999);
    return {SqlDialect::dayNumber(documentKind(context) + QStringLiteral(".r_datum")) +
                QStringLiteral(" BETWEEN ? AND ?"),
            {from, to}};
}

// Documents read by their day numbers; a date text that is no date anywhere in the table fails the list, as
// the plain query's year test did on every row.
ListSql documentRows(std::initializer_list<SqlPiece> conditions, const ListContext& context,
                     const QStringList& order, bool descending) {
    // No plain orderBy is given; keyedOrder writes it from the order members.
    ListSql sql = list(documentFrom(context), conditions, QString(), documentColumns);
    keyedOrder(sql, order, descending);
    sql.checkedDates = {documentKind(context) + QStringLiteral(".r_datum")};
    sql.checkDatesEverywhere = true;
    return sql;
}

// Sorts by the customer name's key, then the day number, then the document's row id.
QStringList documentNameOrder(const ListContext& context) {
    const QString kind = documentKind(context);
    return {sortKey(QStringLiteral("adressen.ad_name1")),
            SqlDialect::dayNumber(kind + QStringLiteral(".r_datum")), SqlDialect::rowId(kind)};
}

// Sorts by the given member qualified by the document table, then the row id.
QStringList documentOrder(const ListContext& context, const QString& first) {
    const QString kind = documentKind(context);
    return {kind + QLatin1Char('.') + first, SqlDialect::rowId(kind)};
}

// --- appointments
// ----------------------------------------------------------------------------------------------

const QString appointmentColumns = QStringLiteral(
    "*, adressen.ad_name1, adressen.ad_name2, adressen.ad_name3, adressen.ad_vorname, adressen.ad_telefon1, "
    "adressen.ad_ansprech, adressen.ad_plz, adressen.ad_ort, adressen.ad_strasse, adressen.ad_firma_privat");
// The linked address joins only when it is the firm's or the user's own (the one value bound here): another
// user's private address leaves the address columns empty. The owner test is made on the joined row, so the
// appointments stay the table read first, along the list's index.
const QString appointmentFrom =
    QStringLiteral("termine LEFT JOIN adressen ON termine.ta_nummer = adressen.ad_nummer AND ") +
    SqlDialect::notIndexed(QStringLiteral("adressen.ad_password")) + QStringLiteral(" IN ('firma', ?)");

// A non-empty searchClause becomes g_sql_suche, so the address choices list only appointments
// whose address field is filled.
struct AppointmentChoiceDef {
    const char* caption;
    ButtonRow row;
    bool search;
    const char* field;
    QString order;
    const char* searchClause;
};

// Six choices in sort-box order. Their orders pass through ordered, so every cdate(...) stays as
// written and text columns become case-blind. AppointmentQuery::list later turns each member into
// a stored key or number.
const QList<AppointmentChoiceDef>& appointmentChoices() {
    static const QList<AppointmentChoiceDef> choices{
        {"Termin-Datum", ButtonRow::Months, false, "t2",
         ordered({"cdate(t2)", "cdate(t3)", "t1", "ad_name1", "ad_ort", "ad_strasse"}), ""},
        {"Termin-Stichwort", ButtonRow::Letters, true, "t1",
         ordered({"t1", "cdate(t2)", "cdate(t3)", "t1", "ad_name1", "ad_ort", "ad_strasse"}), ""},
        {"beendet", ButtonRow::Months, false, "t5",
         ordered({"cdate(t5)", "t1", "ad_name1", "ad_ort", "ad_strasse"}), ""},
        {"Adress-Name", ButtonRow::Letters, true, "ad_name1",
         ordered({"ad_name1", "cdate(t2)", "cdate(t3)", "t1", "ad_ort", "ad_strasse"}), "ad_name1 <> ''"},
        {"Adress-Ort", ButtonRow::Letters, true, "ad_ort",
         ordered({"ad_ort", "ad_strasse", "ad_name1", "cdate(t2)", "cdate(t3)", "t1"}), "ad_ort <> ''"},
        {"Adress-Straße", ButtonRow::Letters, true, "ad_strasse",
         ordered({"ad_strasse", "ad_ort", "ad_name1", "cdate(t2)", "cdate(t3)", "t1"}), "ad_strasse <> ''"},
    };
    return choices;
}

// Clamps a choice index into the six appointment choices.
const AppointmentChoiceDef& appointmentChoiceDef(int choice) {
    const auto& choices = appointmentChoices();
    return choices.at(qBound(0, choice, int(choices.size()) - 1));
}

// The filter of the four boxes Firma, Privat, erledigte, unerledigte; the week view keeps the yearly
// birthdays among the finished appointments, the table view leaves them out.
QString appointmentFilter(const AppointmentBoxes& b, bool weekView) {
    // t1_birthday is the stored test whether the keyword begins with "Geburtstag von" (Null without one),
    // so the filter is read from the list's index.
    const QString notBirthday = QStringLiteral("t1_birthday = 0");
    const QString doneOrBirthday = QStringLiteral("(t5 <> '' OR t1_birthday = 1)");
    const auto done = [&]() -> QString {
        return weekView ? doneOrBirthday : QStringLiteral("t5 <> '' AND ") + notBirthday;
    };
    const auto open = [&]() -> QString {
        return weekView ? QStringLiteral("t5 = ''") : QStringLiteral("t5 = '' AND ") + notBirthday;
    };
    const auto both = [&]() -> QString { return weekView ? QString() : notBirthday; };
    const auto withFlag = [](const QString& condition, const char* flag) -> QString {
        const QString test = QStringLiteral("t6 = '%1'").arg(QLatin1String(flag));
        return condition.isEmpty() ? test : condition + QStringLiteral(" AND ") + test;
    };
    // Firma and Privat both ticked pick the done, open or full set by the other two boxes. Any
    // combination not matched here or in the loop, such as neither done box nor open box, or
    // neither Firma nor Privat, gives no filter at all.
    if (b.firma && b.privat && b.erledigte && b.unerledigte)
        return both();
    if (b.firma && b.privat && b.erledigte && !b.unerledigte)
        return done();
    if (b.firma && b.privat && !b.erledigte && b.unerledigte)
        return open();
    // First Privat alone adds t6 = 'P', then Firma alone adds t6 = 'F'. Privat alone with both
    // done and open gives "t6 = 'P'" in the week view and "t1_birthday = 0 AND t6 = 'P'" in the
    // table.
    for (const auto& [own, other, flag] : {std::tuple{b.privat, b.firma, "P"}, {b.firma, b.privat, "F"}}) {
        if (!own || other)
            continue;
        if (b.erledigte && !b.unerledigte)
            return withFlag(done(), flag);
        if (!b.erledigte && b.unerledigte)
            return withFlag(open(), flag);
        if (b.erledigte && b.unerledigte)
            return withFlag(both(), flag);
    }
    return QString();
}

} // namespace

// Binds the gender and lists it in the Name1 order.
ListSql genderList(const QString& gender, const ListContext& context) {
    return addressList({{QStringLiteral("ad_geschlecht = ?"), {gender}}}, addressChoices().first().order,
                       context);
}

// Uses a plain order by case-blind name and place and a single owner clause, with no shares or
// keyed order. Only addresses with a name are listed.
ListSql customersAfterEditing(const ListContext& context) {
    return list(QStringLiteral("adressen"),
                {{QStringLiteral("ad_name1 <> ''"), {}}, ownerClause(QStringLiteral("ad_password"), context)},
                ordered({"ad_name1", "ad_ort"}));
}

// Takes the Firma, Privat, erledigt and unerledigt boxes in that order. With no done or open box,
// or with neither Firma nor Privat, only tasks whose a4 is a blank match. Otherwise a single box
// of a pair narrows by it: f, !p, e, u gives "a4 = 'F'". All four boxes leave the condition empty,
// so every owned task is listed.
ListSql taskList(bool f, bool p, bool e, bool u, const ListContext& context) {
    // A task is open while its done date is empty; the editor stores the empty text, older records a blank.
    const QString open = QStringLiteral("trim(coalesce(a3, '')) = ''");
    const QString done = QStringLiteral("trim(coalesce(a3, '')) <> ''");
    QString condition;
    if ((!e && !u) || (!f && !p))
        condition = QStringLiteral("a4 = ' '");
    else {
        QStringList parts;
        if (f != p)
            parts << QStringLiteral("a4 = '%1'").arg(f ? QLatin1Char('F') : QLatin1Char('P'));
        if (e != u)
            parts << (e ? done : open);
        condition = parts.join(QStringLiteral(" AND "));
    }
    return ownedList("aufgaben", "a_password", {{condition, {}}}, taskOrder, context);
}

// The printed and paid tests apply only when exactly one box of their pair is ticked, and the paid
// test only to invoices. The list runs from the latest day number down.
ListSql documentList(const DocumentFilter& filter, const ListContext& context) {
    const QString kind = documentKind(context);
    SqlPiece printed;
    if (filter.gedruckte != filter.nichtGedruckte)
        printed.text =
            kind + (filter.gedruckte ? QStringLiteral(".r_gedruckt > 0") : QStringLiteral(".r_gedruckt = 0"));
    SqlPiece paid;
    if (kind == QLatin1String("rechnung") && filter.bezahlte != filter.nichtBezahlte)
        paid.text = filter.bezahlte ? QStringLiteral("rechnung.r_bezahlt_jn = 'Ja'")
                                    : QStringLiteral("coalesce(rechnung.r_bezahlt_jn, '') <> 'Ja'");
    return documentRows({yearCondition(context), printed, paid}, context, documentOrder(context, dateNumber),
                        true);
}

// Lists only result rows that have a name.
ListSql queryResultList() {
    // The result table has no key of its own; its row identity names the row to delete.
    return list(QStringLiteral("abfrage"), {{QStringLiteral("ad_name1 <> ''"), {}}},
                ordered({"ad_name1", "ad_ort"}), queryResultColumns());
}

// Lists every result row, with no condition.
ListSql allQueryResults() {
    return list(QStringLiteral("abfrage"), {}, ordered({"ad_name1"}), queryResultColumns());
}

// --- appointments
// ----------------------------------------------------------------------------------------------

SqlPiece AppointmentQuery::datenquelle() const {
    // Joins the pieces in the order grund, filter, verbinder1, suche, verbinder2, besitzer,
    // sortierung, appending the values in the same order so they match the placeholders. In the
    // table view with a filter and a search this gives "select ... where <filter> and <search> and
    // <owner> order by ...".
    SqlPiece whole;
    for (const SqlPiece* piece : {&g_sql_grund, &g_sql_filter, &g_sql_verbinder1, &g_sql_suche,
                                  &g_sql_verbinder2, &g_sql_besitzer, &g_sql_sortierung}) {
        whole.text += piece->text;
        whole.values += piece->values;
    }
    return whole;
}

// Strips the "where " and " order by " that appointmentChoice wrote, so list() can set them again.
// Only an owner piece starting like ownerClause's output counts as plain. A prefix or month
// condition in its place becomes an ordinary condition, read without shares.
ListSql AppointmentQuery::list() const {
    SqlPiece filter = g_sql_filter;
    filter.text.remove(0, filter.text.startsWith(QLatin1String("where ")) ? 6 : 0);
    SqlPiece order = g_sql_sortierung;
    order.text.remove(0, order.text.startsWith(QLatin1String(" order by ")) ? 10 : 0);
    // The plain owner clause becomes the two shares read from the owner's index; a search condition in its
    // place stays as it is.
    const bool plainOwner = g_sql_besitzer.text.startsWith(
        QLatin1Char('(') + SqlDialect::notIndexed(QStringLiteral("t_password")));
    ListSql sql = ::list(appointmentFrom, {filter, g_sql_suche, plainOwner ? SqlPiece{} : g_sql_besitzer},
                         order.text, appointmentColumns);
    // The owner key bound in the join.
    sql.fromValues = g_sql_grund.values;
    if (plainOwner) {
        sql.shares = {{QStringLiteral("t_password = 'firma'"), {}},
                      {QStringLiteral("t_password = ?"), g_sql_besitzer.values}};
        // The joined address adds columns only, so every appointment of the owners is one row.
        sql.countedTable = QStringLiteral("termine");
        sql.countedOwners = QVariantList{firma} + g_sql_besitzer.values;
    }
    // Read in the order of the stored day numbers and keys; a date text that is no date still fails the list.
    for (QString member : order.text.split(QLatin1Char(','))) {
        member = member.trimmed();
        member.remove(SqlDialect::caseBlind(QString()));
        // mid(6, 2) cuts the column from the member: "cdate(t2)" gives "t2". t2 and t5 are ordered
        // by day number and t3 by time number, and these columns are checked for valid dates or
        // times.
        if (member == QLatin1String("cdate(t2)") || member == QLatin1String("cdate(t5)")) {
            const QString column = member.mid(6, 2);
            sql.order << SqlDialect::dayNumber(column);
            sql.checkedDates << column;
        } else if (member == QLatin1String("cdate(t3)")) {
            sql.order << SqlDialect::timeNumber(QStringLiteral("t3"));
            sql.checkedTimes << QStringLiteral("t3");
        } else if (member == QLatin1String("t1")) {
            sql.order << sortKey(QStringLiteral("termine.t1"));
        } else if (member.startsWith(QLatin1String("ad_"))) {
            sql.order << sortKey(QStringLiteral("adressen.") + member);
        } else if (!member.isEmpty()) {
            sql.order << member;
        }
    }
    // The appointment number comes last, so rows with equal keys still have a fixed order.
    sql.order << QStringLiteral("termine.t_nummer");
    return sql;
}

// Builds the query pieces for one choice, together with which of the boxes stay enabled and the
// boxes as changed. The "beendet" choice forces done appointments only. Date filters then replace
// the box filter with their own values and force the Firma, Privat and open boxes on.
AppointmentChoice appointmentChoice(int choice, AppointmentBoxes boxes, bool weekView, const QDateTime& now,
                                    const ListContext& context) {
    AppointmentChoice result;
    AppointmentQuery& q = result.query;
    result.enabled.fill(true);
    q.g_sql_verbinder1.text = QStringLiteral(" ");
    q.g_sql_verbinder2.text = QStringLiteral(" ");
    q.g_sql_grund = {QStringLiteral("select ") + appointmentColumns + QStringLiteral(" from ") +
                         appointmentFrom + QLatin1Char(' '),
                     {context.ownerKey}};

    const AppointmentChoiceDef& def = appointmentChoiceDef(choice);
    q.g_sql_sortierung.text = QStringLiteral(" order by ") + def.order;
    q.g_sql_suche.text = QString::fromLatin1(def.searchClause);
    if (QLatin1String(def.caption) == QLatin1String("beendet")) {
        boxes.erledigte = true;
        boxes.unerledigte = false;
    }

    const QString filter = appointmentFilter(boxes, weekView);
    q.g_sql_filter.text = filter.isEmpty() ? QString() : QStringLiteral("where ") + filter;

    // Date filters override the box filter and set the other boxes to match.
    const QString today = now.date().toString(QStringLiteral("dd.MM.yy"));
    const QString tomorrow = now.date().addDays(1).toString(QStringLiteral("dd.MM.yy"));
    const QString time = DateText::formatTime(now.time());
    // Each call replaces g_sql_filter whole, values included, so a later date filter overrides an
    // earlier one.
    const auto dateFilter = [&](const QString& text, QVariantList values,
                                std::initializer_list<int> disabled) {
        q.g_sql_filter = {QStringLiteral("where ") + text, std::move(values)};
        boxes.firma = boxes.privat = boxes.unerledigte = true;
        boxes.erledigte = false;
        for (int box : disabled)
            result.enabled[size_t(box)] = false;
    };
    // Clears the two time boxes, so a day filter is never overridden by the time filters below.
    const auto dayFilter = [&](const QString& text, QVariantList values) {
        dateFilter(text, std::move(values), {0, 1, 2, 3, 4, 5});
        boxes.zukuenftige = boxes.ueberfaellige = false;
    };
    const QString isDay = QStringLiteral("Datevalue(t2) = Datevalue(?)");
    // Today and tomorrow are bound as dd.MM.yy texts for Datevalue to read.
    if (boxes.heute && !boxes.morgen)
        dayFilter(isDay + QStringLiteral(" AND t5 = ''"), {today});
    if (boxes.morgen && !boxes.heute)
        dayFilter(isDay + QStringLiteral(" AND t5 = ''"), {tomorrow});
    if (boxes.heute && boxes.morgen)
        dayFilter(QLatin1Char('(') + isDay + QStringLiteral(" OR ") + isDay + QStringLiteral(") AND t5 = ''"),
                  {tomorrow, today});
    const std::initializer_list<int> timeDisabled{0, 1, 2, 3, 6, 7};
    if (boxes.zukuenftige && !boxes.ueberfaellige)
        dateFilter(QStringLiteral(
                       "((Datevalue(t2) > Datevalue(?)) OR (Datevalue(t2) = Datevalue(?) AND t3 > ?)) AND "
                       "t5 = ''"),
                   {today, today, time}, timeDisabled);
    if (boxes.ueberfaellige && !boxes.zukuenftige)
        dateFilter(QStringLiteral(
                       "((Datevalue(t2) < Datevalue(?)) OR (Datevalue(t2) = Datevalue(?) AND t3 <= ?)) AND "
                       "t5 = ''"),
                   {today, today, time}, timeDisabled);
    if (boxes.zukuenftige && boxes.ueberfaellige)
        dateFilter(QStringLiteral("t5 = ''"), {}, timeDisabled);

    // Only the table view gets connectors and the owner clause. The week view keeps single blanks
    // as connectors and no owner piece.
    if (!weekView) {
        const bool noFilter = q.g_sql_filter.text.isEmpty();
        const bool noSearch = q.g_sql_suche.text.isEmpty();
        q.g_sql_verbinder1.text =
            noSearch ? QStringLiteral(" ") : (noFilter ? QStringLiteral(" where ") : QStringLiteral(" and "));
        q.g_sql_verbinder2.text = noFilter && noSearch ? QStringLiteral(" where ") : QStringLiteral(" and ");
        q.g_sql_besitzer = ownerClause(QStringLiteral("t_password"), context);
    }
    result.boxes = boxes;
    return result;
}

// Only letter choices take a prefix; other choices leave the query untouched. The prefix and the
// owner test share g_sql_besitzer, so the connector chosen in appointmentChoice still applies. For
// Termin-Stichwort with search "Ma", the values are {2, "Ma", owner key}.
void appointmentPrefix(AppointmentQuery& query, int choice, const QString& prefix, PrefixFrom from,
                       const ListContext& context) {
    const AppointmentChoiceDef& def = appointmentChoiceDef(choice);
    if (def.row != ButtonRow::Letters)
        return;
    // The search narrows the user's own and the firm's appointments; it never opens other users' private
    // ones.
    const SqlPiece condition = prefixCondition(QString::fromLatin1(def.field), prefix, from);
    const SqlPiece owner = ownerClause(QStringLiteral("t_password"), context);
    query.g_sql_besitzer = {condition.text + QStringLiteral(" AND ") + owner.text,
                            condition.values + owner.values};
}

// "beendet" compares the two characters at positions 4 and 5 of t5 with the padded month: March
// binds "03". Every other choice binds month(t2) as a number.
void appointmentMonth(AppointmentQuery& query, int choice, int month, const ListContext& context) {
    const SqlPiece owner = ownerClause(QStringLiteral("t_password"), context);
    if (QLatin1String(appointmentChoiceDef(choice).caption) == QLatin1String("beendet"))
        query.g_sql_besitzer = {QStringLiteral("mid(t5, 4, 2) = ? AND ") + owner.text,
                                QVariantList{twoDigits(month)} + owner.values};
    else
        query.g_sql_besitzer = {QStringLiteral("month(t2) = ? AND ") + owner.text,
                                QVariantList{month} + owner.values};
}

// --- columns
// ---------------------------------------------------------------------------------------------------

namespace {

constexpr Qt::Alignment centred = Qt::AlignCenter;
constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

// Builds a plain column, left-aligned unless told otherwise. money differs only in its right
// alignment and its final flag.
ColumnSpec column(const char* caption, const char* field, int twips,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    return {QString::fromUtf8(caption), QString::fromLatin1(field), twips, alignment, false};
}

ColumnSpec money(const char* caption, const char* field, int twips) {
    return {QString::fromUtf8(caption), QString::fromLatin1(field), twips, right, true};
}

// The grid of choice: its own column first, the rest in their usual order.
QList<ColumnSpec> firstIs(QList<ColumnSpec> columns, int index) {
    // Example: taskColumns for choice 2 give beendet, Aufgabe, gestellt, Memo, F/P.
    columns.move(index, 0);
    return columns;
}

// The two standard layouts differ only in the caption of the memo column. KeyColumn leads with the
// chosen field under the choice's caption, and Numbers leads with the customer number.
QList<ColumnSpec> addressColumns(const AddressChoice& c) {
    switch (c.columns) {
    case AddressColumns::StandardNotiz:
    case AddressColumns::StandardMemo:
        return {
            column("Name", "ad_name1", 3000),
            column("Vorname", "ad_vorname", 900),
            column("PLZ", "ad_plz", 750, centred),
            column("Ort", "ad_ort", 1750),
            column("Straße", "ad_strasse", 2400),
            column("Telefon", "ad_telefon1", 1700),
            column("Fax", "ad_fax", 1600),
            column(c.columns == AddressColumns::StandardNotiz ? "Notiz" : "Memo", "ad_memo_jn", 600, centred),
            column("F/P", "ad_firma_privat", 400, centred)};
    case AddressColumns::KeyColumn:
        return {column(c.caption, c.field, 2350),
                column("Name", "ad_name1", 2600),
                column("Vorname", "ad_vorname", 900),
                column("PLZ", "ad_plz", 750, centred),
                column("Ort", "ad_ort", 1600),
                column("Straße", "ad_strasse", 2200),
                column("Telefon", "ad_telefon1", 1700),
                column("Notiz", "ad_memo_jn", 600, centred),
                column("F/P", "ad_firma_privat", 400, centred)};
    case AddressColumns::Numbers:
        return {column("K-Nr", "ad_nummer", 900, centred),
                column("Name", "ad_name1", 3000),
                column("PLZ", "ad_plz", 750, centred),
                column("Ort", "ad_ort", 1750),
                column("Straße", "ad_strasse", 2400),
                column("Telefon", "ad_telefon1", 1700),
                column("Fax", "ad_fax", 1600),
                column("Memo", "ad_memo_jn", 600, centred),
                column("F/P", "ad_firma_privat", 400, centred)};
    }
    return {};
}

} // namespace

// --- each list's builders
// ---------------------------------------------------------------------------------------

namespace {

// Query results offer no sort choice.
QList<SortChoice> noSortChoices(ListKind) {
    return {};
}

// addresses

QList<SortChoice> addressSortChoices(ListKind) {
    QList<SortChoice> result;
    for (const AddressChoice& c : addressChoices())
        result << SortChoice{QString::fromUtf8(c.caption), c.row, c.search, QString::fromLatin1(c.field)};
    return result;
}

// ad_geburt uses a plain non-empty test and the customer number none at all. Every other field
// uses the keyed non-empty test, so a list by Ort leaves out addresses without a place.
ListSql addressChoiceList(ListKind, int choice, const ListContext& context) {
    const AddressChoice& c = addressChoice(choice);
    const QString field = QString::fromLatin1(c.field);
    SqlPiece filled;
    if (field == QLatin1String("ad_geburt"))
        filled = {QStringLiteral("ad_geburt <> ''"), {}};
    else if (field != addressKey)
        filled = keyedFilled(field);
    return addressList({filled}, c.order, context);
}

// For PLZ the order is the name order, whose first member is not the PLZ key, so only the exact
// prefix test applies. For Name1 the key range applies.
ListSql addressPrefixList(ListKind, int choice, const QString& prefix, PrefixFrom from,
                          const ListContext& context) {
    const AddressChoice& c = addressChoice(choice);
    const QString field = QString::fromLatin1(c.field);
    const QStringList order = addressPrefixOrder(c);
    // The key range helps where the field's key leads the order; elsewhere the exact test filters.
    const bool ranged = !order.isEmpty() && order.first() == sortKey(field);
    return addressList({ranged ? keyedPrefix(field, prefix, from) : prefixCondition(field, prefix, from)},
                       order, context);
}

// The month list ignores the choice: it always lists birthdays of that month, in month, day and
// name order.
ListSql addressMonthList(ListKind, int, int month, const ListContext& context) {
    // The month as it stands at the 4th and 5th character, as the plain query compared it.
    return addressList({{QStringLiteral("ad_geburt_mm = ? AND mid(ad_geburt, 4, 2) = ?"),
                         {twoDigits(month), twoDigits(month)}}},
                       {QStringLiteral("ad_geburt_mm"), QStringLiteral("ad_geburt_tt"),
                        sortKey(QStringLiteral("ad_name1")), addressKey},
                       context);
}

QList<ColumnSpec> addressListColumns(ListKind, int choice, const ListContext&) {
    return addressColumns(addressChoice(choice));
}

// catalogues

QList<SortChoice> catalogueSortChoices(ListKind kind) {
    // The catalogue is built anew on each call.
    QList<SortChoice> result;
    for (const CatalogueChoice& c : catalogue(kind).choices)
        result << SortChoice{QString::fromUtf8(c.caption), c.row, c.search, c.field};
    return result;
}

// A choice with a keyed order replaces the plain order with it; Warengruppe keeps its plain ORDER
// BY.
ListSql catalogueChoiceList(ListKind kind, int choice, const ListContext&) {
    const Catalogue c = catalogue(kind);
    const CatalogueChoice& chosen = catalogueChoice(c, choice);
    ListSql sql = list(c.from, {}, chosen.order, c.columns);
    if (!chosen.keyed.isEmpty())
        keyedOrder(sql, chosen.keyed);
    return sql;
}

// A keyed field narrows by key range and reads in key order. Any other field uses the exact test,
// ordered by prefixOrder for a search term and by digitOrder for a button.
ListSql cataloguePrefixList(ListKind kind, int choice, const QString& prefix, PrefixFrom from,
                            const ListContext&) {
    const Catalogue cat = catalogue(kind);
    const CatalogueChoice& c = catalogueChoice(cat, choice);
    if (c.keyedField) {
        ListSql sql = list(cat.from, {keyedPrefix(c.field, prefix, from)}, QString(), cat.columns);
        keyedOrder(sql, c.keyed);
        return sql;
    }
    return list(cat.from, {prefixCondition(c.field, prefix, from)},
                from == PrefixFrom::SearchTerm ? c.prefixOrder : c.digitOrder, cat.columns);
}

QList<ColumnSpec> articleColumns(ListKind, int, const ListContext&) {
    return {column("Bezeichnung", "m_bezeich", 4650),  column("Artikelnummer", "m_artikelnr", 1700),
            column("Lieferant", "m_lieferant", 1700),  column("Warengruppe", "wg_bezeichnung", 1700),
            column("MwSt %", "mw_satz", 800, centred), column("ME", "m_me", 1000, centred),
            money("Einzelpreis", "m_ep", 1500)};
}

QList<ColumnSpec> serviceColumns(ListKind, int, const ListContext&) {
    return {column("Bezeichnung", "l_bezeich", 7000), column("Warengruppe", "wg_bezeichnung", 2000),
            column("MwSt %", "mw_satz", 800, centred), column("Mengeneinheit", "l_me", 1400, centred),
            money("Einzelpreis", "l_ep", 1800)};
}

QList<ColumnSpec> textColumns(ListKind, int, const ListContext&) {
    return {column("Bezeichnung", "t_bezeich", 13000)};
}

// documents

QList<SortChoice> documentSortChoices(ListKind) {
    // Index 0 is the date, 1 the number and 2 the customer name; documentChoiceList and
    // documentPrefixList test these indexes.
    return {{QStringLiteral("Rechn.-Datum"), ButtonRow::Months, false, QStringLiteral("r_datum")},
            {QStringLiteral("Rechn.-Nummer"), ButtonRow::Digits, false, QStringLiteral("r_nr")},
            {QStringLiteral("Kunden-Name"), ButtonRow::Letters, true, QStringLiteral("ad_name1")}};
}

// Choice 2 sorts by name ascending. Choice 1 with external numbers sorts by the external number
// text descending and drops orderNeverNull. Every other case sorts by internal number or by day
// number, descending.
ListSql documentChoiceList(ListKind, int choice, const ListContext& context) {
    if (choice == 2)
        return documentRows({yearCondition(context)}, context, documentNameOrder(context), false);
    if (choice == 1 && context.externeRnr) {
        ListSql sql = documentRows({yearCondition(context)}, context, {}, true);
        sql.order = {SqlDialect::caseBlind(QStringLiteral("rechnungs_nr")),
                     SqlDialect::rowId(documentKind(context))};
        sql.orderNeverNull = false;
        sql.orderBy = SqlDialect::caseBlind(QStringLiteral("rechnungs_nr")) + QStringLiteral(" DESC");
        return sql;
    }
    return documentRows({yearCondition(context)}, context,
                        documentOrder(context, choice == 1 ? QStringLiteral("r_nr") : dateNumber), true);
}

// Choice 1 narrows by the exact number prefix, in ascending number order. Every other choice, the
// date choice included, narrows the customer name by key range.
ListSql documentPrefixList(ListKind, int choice, const QString& prefix, PrefixFrom from,
                           const ListContext& context) {
    if (choice == 1)
        return documentRows({prefixCondition(QStringLiteral("r_nr"), prefix, from), yearCondition(context)},
                            context, documentOrder(context, QStringLiteral("r_nr")), false);
    return documentRows({keyedPrefix(QStringLiteral("ad_name1"), prefix, from), yearCondition(context)},
                        context, documentNameOrder(context), false);
}

// Lists only documents of the given month of context.year, latest first.
ListSql documentMonthList(ListKind, int, int month, const ListContext& context) {
    return documentRows({yearCondition(context, month)}, context, documentOrder(context, dateNumber), true);
}

// The number column follows externeRnr, as documentChoiceList does.
QList<ColumnSpec> documentListColumns(ListKind, int, const ListContext& context) {
    return {column("R-Datum", "r_datum", 1100, centred),
            context.externeRnr ? column("externe Nr", "rechnungs_nr", 1250, centred)
                               : column("interne Nr", "r_nr", 1250, centred),
            column("Kunden-Name", "ad_name1", 2970),
            money("Artikel", "mat", 1500),
            money("Leistung", "lohn", 1500),
            money("Netto", "netto", 1500),
            money("Brutto", "gesamt", 1500),
            column("Notiz", "r_memo_jn", 600, centred),
            column("Druck", "r_gedruckt", 600, centred),
            column("bezahlt", "r_bezahlt_jn", 600, centred)};
}

// appointments

QList<SortChoice> appointmentSortChoices(ListKind) {
    QList<SortChoice> result;
    for (const AppointmentChoiceDef& c : appointmentChoices())
        result << SortChoice{QString::fromUtf8(c.caption), c.row, c.search, QString::fromLatin1(c.field)};
    return result;
}

// Uses the boxes as default-built, the table view and the system time, not the main window's
// clock.
AppointmentQuery appointmentsNow(int choice, const ListContext& context) {
    return appointmentChoice(choice, {}, false, QDateTime::currentDateTime(), context).query;
}

ListSql appointmentChoiceList(ListKind, int choice, const ListContext& context) {
    return appointmentsNow(choice, context).list();
}

// For a choice without letter buttons, appointmentPrefix changes nothing and the plain choice list
// results.
ListSql appointmentPrefixList(ListKind, int choice, const QString& prefix, PrefixFrom from,
                              const ListContext& context) {
    AppointmentQuery query = appointmentsNow(choice, context);
    appointmentPrefix(query, choice, prefix, from, context);
    return query.list();
}

ListSql appointmentMonthList(ListKind, int choice, int month, const ListContext& context) {
    AppointmentQuery query = appointmentsNow(choice, context);
    appointmentMonth(query, choice, month, context);
    return query.list();
}

QList<ColumnSpec> appointmentColumnList(ListKind, int, const ListContext&) {
    return {column("Tag", "t2_wotag", 400, centred),     column("Datum", "t2", 1200, centred),
            column("Zeit", "t3", 800, centred),          column("Termin-Stichwort", "t1", 3600),
            column("Adress-Name", "ad_name1", 2050),     column("Adress-Ort", "ad_ort", 1300),
            column("Adress-Straße", "ad_strasse", 1700), column("beendet", "t5", 1050, centred),
            column("Memo", "t_memo_jn", 600, centred),   column("F/P", "t6", 400, centred)};
}

// tasks

QList<SortChoice> taskSortChoices(ListKind) {
    // Indexes 0 to 2 match taskChoiceList's cases and the column bound in taskColumns.
    return {{QStringLiteral("Aufgabe"), ButtonRow::Letters, true, QStringLiteral("a1")},
            {QStringLiteral("gestellt"), ButtonRow::Months, false, QStringLiteral("a2")},
            {QStringLiteral("beendet"), ButtonRow::Months, false, QStringLiteral("a3")}};
}

// Choice 1 sorts by set date, and choice 2 lists only done tasks by done date. Every other choice
// sorts by keyword. The checked date column follows the date the list uses.
ListSql taskChoiceList(ListKind, int choice, const ListContext& context) {
    ListSql sql;
    if (choice == 1)
        sql = ownedList("aufgaben", "a_password", {},
                        {SqlDialect::dayNumber(QStringLiteral("a2")), sortKey(QStringLiteral("a1")),
                         QStringLiteral("a_nummer")},
                        context);
    else if (choice == 2)
        sql = ownedList("aufgaben", "a_password", {{QStringLiteral("trim(coalesce(a3, '')) <> ''"), {}}},
                        {SqlDialect::dayNumber(QStringLiteral("a3")), sortKey(QStringLiteral("a1")),
                         QStringLiteral("a_nummer")},
                        context);
    else
        sql = ownedList("aufgaben", "a_password", {},
                        {sortKey(QStringLiteral("a1")), SqlDialect::dayNumber(QStringLiteral("a2")),
                         QStringLiteral("a_nummer")},
                        context);
    sql.checkedDates = {choice == 2 ? QStringLiteral("a3") : QStringLiteral("a2")};
    return sql;
}

// Ignores the choice: the prefix always narrows the keyword, in keyword order.
ListSql taskPrefixList(ListKind, int, const QString& prefix, PrefixFrom from, const ListContext& context) {
    return ownedList("aufgaben", "a_password", {keyedPrefix(QStringLiteral("a1"), prefix, from)}, taskOrder,
                     context);
}

// Uses a plain owner clause without shares. Choice 2 compares the month text in a3 and sets no
// order; every other choice uses month(a2), ordered by cdate(a2).
ListSql taskMonthList(ListKind, int choice, int month, const ListContext& context) {
    const SqlPiece owner = ownerClause(QStringLiteral("a_password"), context);
    if (choice == 2)
        return list(QStringLiteral("aufgaben"),
                    {{QStringLiteral("mid(a3, 4, 2) = ?"), {twoDigits(month)}}, owner}, QString());
    return list(QStringLiteral("aufgaben"), {{QStringLiteral("month(a2) = ?"), {month}}, owner},
                QStringLiteral("cdate(a2)"));
}

// Clamps the choice to the three task columns that can lead.
QList<ColumnSpec> taskColumns(ListKind, int choice, const ListContext&) {
    return firstIs({column("Aufgabe", "a1", 9300), column("gestellt", "a2", 1400, centred),
                    column("beendet", "a3", 1400, centred), column("Memo", "a_memo_jn", 600, centred),
                    column("F/P", "a4", 400, centred)},
                   qBound(0, choice, 2));
}

// phone numbers and notes: two text columns, each a sort choice with the other and the number after it

struct PairList {
    const char* table;
    const char* owner;
    const char* fields[2];
    const char* key;
};

// Telefon gets the phone table, and every other kind the notes.
const PairList& pairList(ListKind kind) {
    static const PairList phones{"tel_firma", "f_password", {"f1", "f2"}, "f_nummer"};
    static const PairList notes{"notizen", "n_password", {"n_stichwort", "n_notiz"}, "n_nummer"};
    return kind == ListKind::Telefon ? phones : notes;
}

// Choice 1 leads with the second field: for phones that is the key of f2, then of f1, then
// f_nummer.
QStringList pairListOrder(const PairList& p, int choice) {
    const int first = choice == 1 ? 1 : 0;
    return pairOrder(p.fields[first], p.fields[1 - first], p.key);
}

ListSql pairChoiceList(ListKind kind, int choice, const ListContext& context) {
    const PairList& p = pairList(kind);
    return ownedList(p.table, p.owner, {}, pairListOrder(p, choice), context);
}

// The chosen field's key leads the order, so its prefix narrows by key range.
ListSql pairPrefixList(ListKind kind, int choice, const QString& prefix, PrefixFrom from,
                       const ListContext& context) {
    const PairList& p = pairList(kind);
    const QString field = QString::fromLatin1(p.fields[choice == 1 ? 1 : 0]);
    return ownedList(p.table, p.owner, {keyedPrefix(field, prefix, from)}, pairListOrder(p, choice), context);
}

QList<SortChoice> phoneSortChoices(ListKind) {
    return {{QStringLiteral("Name"), ButtonRow::Letters, true, QStringLiteral("f1")},
            {QStringLiteral("Nummer"), ButtonRow::Digits, false, QStringLiteral("f2")}};
}

QList<ColumnSpec> phoneColumns(ListKind, int choice, const ListContext&) {
    return firstIs({column("Name", "f1", 6800), column("Nummer", "f2", 5300),
                    column("Memo", "f_memo_jn", 600, centred), column("F/P", "f3", 400, centred)},
                   qBound(0, choice, 1));
}

QList<SortChoice> noteSortChoices(ListKind) {
    return {{QStringLiteral("Stichwort"), ButtonRow::Letters, true, QStringLiteral("n_stichwort")},
            {QStringLiteral("Notiz"), ButtonRow::Letters, true, QStringLiteral("n_notiz")}};
}

QList<ColumnSpec> noteColumns(ListKind, int choice, const ListContext&) {
    return firstIs({column("Stichwort", "n_stichwort", 4100), column("Notiz", "n_notiz", 8000),
                    column("Memo", "n_memo_jn", 600, centred), column("F/P", "n_firma_privat", 400, centred)},
                   qBound(0, choice, 1));
}

// query results

ListSql queryResultChoiceList(ListKind, int, const ListContext&) {
    return queryResultList();
}

ListSql queryResultPrefixList(ListKind, int, const QString&, PrefixFrom, const ListContext&) {
    return queryResultList();
}

// The StandardMemo layout never reads caption or field, so the empty ones here go unused.
QList<ColumnSpec> queryResultColumnList(ListKind, int, const ListContext&) {
    return addressColumns(
        AddressChoice{"", ButtonRow::Unchanged, false, "", {}, AddressColumns::StandardMemo});
}

} // namespace

// --- the table of lists
// -----------------------------------------------------------------------------------------

const QList<ListDefinition>& listDefinitions() {
    using K = ListKind;
    // Catalogue entries share their builders. They have no owner columns and no month builder, so
    // monthList falls back to the choice list and firmPrivateList shows addresses.
    const auto catalogueList = [](K kind, const char* call, const char* counted, const char* keyField,
                                  auto columns) {
        return ListDefinition{kind,
                              {QString::fromLatin1(call)},
                              QString::fromUtf8(counted),
                              QString::fromLatin1(keyField),
                              {},
                              catalogueSortChoices,
                              catalogueChoiceList,
                              cataloguePrefixList,
                              nullptr,
                              columns};
    };
    // Built once. Each entry holds the kind, its call names, count caption and key field, then
    // owner table, owner column and flag column (empty where absent). Last come the sort-choice,
    // choice, prefix and month builders (null where months are not offered) and the column
    // builder. Adressen must stay first, because listDefinition falls back to the first entry.
    static const QList<ListDefinition> definitions{
        {K::Adressen,
         {QStringLiteral("adressen")},
         QStringLiteral("  Adressen ausgewählt"),
         QStringLiteral("ad_nummer"),
         {"adressen", "ad_password", "ad_firma_privat"},
         addressSortChoices,
         addressChoiceList,
         addressPrefixList,
         addressMonthList,
         addressListColumns},
        catalogueList(K::Material, "material", "  Artikel ausgewählt", "mat_nr", articleColumns),
        catalogueList(K::Leistung, "leistung", "  Leistungen ausgewählt", "l_nr", serviceColumns),
        catalogueList(K::Vortext, "vortext", "  Texte ausgewählt", "t_nr", textColumns),
        catalogueList(K::Text, "text", "  Texte ausgewählt", "t_nr", textColumns),
        {K::Ereignisse,
         {QStringLiteral("ereignisse")},
         QStringLiteral("  Rechnungen ausgewählt"),
         QStringLiteral("r_nr"),
         {},
         documentSortChoices,
         documentChoiceList,
         documentPrefixList,
         documentMonthList,
         documentListColumns},
        {K::Termine,
         {QStringLiteral("termine"), QStringLiteral("adressen-termine")},
         QStringLiteral("  Termine ausgewählt"),
         QStringLiteral("t_nummer"),
         {},
         appointmentSortChoices,
         appointmentChoiceList,
         appointmentPrefixList,
         appointmentMonthList,
         appointmentColumnList},
        {K::Aufgaben,
         {QStringLiteral("aufgaben")},
         QStringLiteral("  Aufgaben ausgewählt"),
         QStringLiteral("a_nummer"),
         {},
         taskSortChoices,
         taskChoiceList,
         taskPrefixList,
         taskMonthList,
         taskColumns},
        {K::Telefon,
         {QStringLiteral("telefon")},
         QStringLiteral("  Telefonnummern ausgewählt"),
         QStringLiteral("f_nummer"),
         {"tel_firma", "f_password", "f3"},
         phoneSortChoices,
         pairChoiceList,
         pairPrefixList,
         nullptr,
         phoneColumns},
        {K::Notizen,
         {QStringLiteral("notizen")},
         QStringLiteral("  Notizen ausgewählt"),
         QStringLiteral("n_nummer"),
         {"notizen", "n_password", "n_firma_privat"},
         noteSortChoices,
         pairChoiceList,
         pairPrefixList,
         nullptr,
         noteColumns},
        {K::Abfragen,
         {QStringLiteral("abfragen")},
         QStringLiteral("  Abfrage-Ergebnisse ausgewählt"),
         QStringLiteral("abfrage_key"),
         {},
         noSortChoices,
         queryResultChoiceList,
         queryResultPrefixList,
         nullptr,
         queryResultColumnList},
    };
    return definitions;
}

// An unknown kind gets the first entry, the addresses.
const ListDefinition& listDefinition(ListKind kind) {
    for (const ListDefinition& definition : listDefinitions())
        if (definition.kind == kind)
            return definition;
    return listDefinitions().first();
}

// Matches the call name against each entry's list, so Termine answers to two names; an unknown
// name gives nothing.
std::optional<ListKind> listKind(const QString& aufruf) {
    for (const ListDefinition& definition : listDefinitions())
        if (definition.calls.contains(aufruf))
            return definition.kind;
    return std::nullopt;
}

QList<SortChoice> sortChoices(ListKind kind) {
    return listDefinition(kind).choices(kind);
}

ListSql choiceList(ListKind kind, int choice, const ListContext& context) {
    return listDefinition(kind).choice(kind, choice, context);
}

ListSql prefixList(ListKind kind, int choice, const QString& prefix, PrefixFrom from,
                   const ListContext& context) {
    return listDefinition(kind).prefix(kind, choice, prefix, from, context);
}

// Lists without a month builder give their choice list instead.
ListSql monthList(ListKind kind, int choice, int month, const ListContext& context) {
    const ListDefinition& definition = listDefinition(kind);
    return definition.month ? definition.month(kind, choice, month, context)
                            : definition.choice(kind, choice, context);
}

// The flag is written into the text, not bound, and only when exactly one box is ticked; both
// boxes or none list all owned rows. Telefon with Firma alone gives "f3 = 'F'", in the phone order
// of choice 0.
ListSql firmPrivateList(ListKind kind, bool firmaBox, bool privatBox, const ListContext& context) {
    // Lists without an owner show the customers, as the customers' tab does.
    const ListKind shown = listDefinition(kind).owned.table ? kind : ListKind::Adressen;
    const ListDefinition::Owned& owned = listDefinition(shown).owned;
    SqlPiece flag;
    if (firmaBox != privatBox)
        flag = {QStringLiteral("%1 = '%2'")
                    .arg(QLatin1String(owned.flag), firmaBox ? QStringLiteral("F") : QStringLiteral("P")),
                {}};
    return ownedList(owned.table, owned.owner, {flag}, choiceList(shown, 0, context).order, context);
}

QList<ColumnSpec> listColumns(ListKind kind, int choice, const ListContext& context) {
    return listDefinition(kind).columns(kind, choice, context);
}

QString countText(ListKind kind) {
    return listDefinition(kind).countText;
}
