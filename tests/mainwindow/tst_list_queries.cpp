// The lists of the main window run against a small data file: which rows each sort choice, search, button and
// filter box brings, in which order, and that the count agrees with the rows.
#include "AppError.h"
#include "Database.h"
#include "Decimal.h"
#include "DocumentStore.h"
#include "DocumentSumsWalk.h"
#include "LazyTableModel.h"
#include "ListQueries.h"
#include "SortKeys.h"
#include "Sql.h"
#include "TempProgramDir.h"

#include <QSqlRecord>
#include <QtTest>

// Registering these types lets list statements, list kinds, button rows and optional kinds travel
// through QTest data columns and come back out of QFETCH and QTEST.
Q_DECLARE_METATYPE(ListSql)
Q_DECLARE_METATYPE(ListKind)
Q_DECLARE_METATYPE(ButtonRow)
Q_DECLARE_METATYPE(std::optional<ListKind>)

using namespace Qt::StringLiterals;

namespace {

// Owner keys of two users. Rows stored with "firma" as owner belong to the firm, and the expected
// lists show those rows to both users.
const QString kA = QStringLiteral("kA");
const QString kB = QStringLiteral("kB");
// A fixed "now" is passed to every appointment call, so the today, tomorrow, due and future rows
// stay the same whatever the clock says. On 15.03.2024, today9 at 09:00 lies before it, today11 at
// 11:00 after it, and todayDone at 08:00 is finished.
const QDateTime now(QDate(2024, 3, 15), QTime(10, 0));

// Builds the context that every list builder takes: owner key, year, document kind and whether
// invoices show their external number. The defaults give user kA, 2024, invoices and internal
// numbers.
ListContext context(const QString& owner = kA, int year = 2024,
                    const QString& belegart = QStringLiteral("rechnung"), bool externeRnr = false) {
    ListContext c;
    c.ownerKey = owner;
    c.year = year;
    c.belegart = belegart;
    c.externeRnr = externeRnr;
    return c;
}

// Documents carry no owner, so only the year and the kind vary here. The owner stays kA and the
// external-number flag stays false.
ListContext docs(int year = 2024, const QString& belegart = QStringLiteral("rechnung")) {
    return context(kA, year, belegart);
}

// Builds one INSERT from the map: the keys become the column list and each value gets a "?"
// placeholder. QVariantMap returns keys() and values() in the same sorted key order, so each value
// binds to its own column. For example, {"b": 2, "a": 1} gives "(a,b) VALUES (?,?)" bound to 1, 2.
// The returned last insert id is what fillAddresses keeps in its ids map.
QVariant insert(QSqlDatabase& db, const QString& table, const QVariantMap& row) {
    const QStringList columns = row.keys();
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QLatin1Char(',')),
                                 QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    return Sql::exec(db, sql, row.values()).lastInsertId();
}

// The tags of a list's rows in order, or "#<number>" when the engine refuses the list. A count that disagrees
// with the rows read is appended, so the comparison shows it.
QStringList rows(QSqlDatabase& db, const ListSql& list, const QString& tagColumn) {
    QStringList tags;
    // Any AppError raised while paging, counting or running the count statement ends up here. The
    // whole result then becomes the single entry "#<number>", which is what invalidDatesFail
    // compares against.
    try {
        // Read as the grid reads it: first page, the count's walk, then every page after its known tuple.
        LazyTableModel model;
        // completeCount runs the count walk to its end before rowCount is read. Without it the
        // loop below would only visit the rows the model has counted so far.
        model.setQuery(db, list);
        model.completeCount();
        for (int row = 0; row < model.rowCount(); ++row)
            tags << model.value(row, tagColumn).toString();
        // The list's own count statement runs beside the model, so a count that drifts from the
        // rows shows up in the comparison. Five tags and a count of 6 give the five tags followed
        // by "count 6".
        const ListSql::Statement countSql = list.count();
        const int count = Sql::scalar(db, countSql.text, countSql.values).toInt();
        if (count != tags.size())
            tags << QStringLiteral("count %1").arg(count);
    } catch (const AppError& error) {
        return {QStringLiteral("#%1").arg(error.number)};
    }
    return tags;
}

// Rows that tie in a list's order may come back in any order: an expected entry "a|b" stands for such a
// group. Both sides are brought to the same form: each group sorted.
QString sortedGroup(QStringList members) {
    // QStringList::sort compares case-sensitively by default, so "MUELLER.firm" sorts before
    // "mueller.kA". Because expected and actual both pass through here, the form only has to be
    // consistent on both sides.
    members.sort();
    return members.join(QLatin1Char('|'));
}

// An entry without "|" splits into itself and passes through unchanged, so plain expected rows
// stay as written.
QStringList normalised(const QStringList& expected) {
    QStringList result;
    for (const QString& entry : expected)
        result << sortedGroup(entry.split(QLatin1Char('|')));
    return result;
}

// Cuts the actual rows into runs as long as the expected entries: an entry "r3|r6" takes two rows.
// For example, expected {"r5","r2","r1","r3|r6"} and actual r5, r2, r1, r6, r3 give r5, r2, r1,
// "r3|r6", which equals the normalised expectation.
QStringList grouped(const QStringList& actual, const QStringList& expected) {
    QStringList result;
    qsizetype at = 0;
    for (const QString& entry : expected) {
        // When fewer rows came back than the expected entries cover, the loop stops early. The
        // shorter result then fails the comparison on its size.
        if (at >= actual.size())
            break;
        // The number of bars plus one is the size of the group; "a|b|c" consumes three actual
        // rows.
        const qsizetype size = entry.count(QLatin1Char('|')) + 1;
        result << sortedGroup(actual.mid(at, size));
        at += size;
    }
    // Rows beyond those the expectation covers, including a trailing "count N" entry, are appended
    // ungrouped. They make the comparison fail and show up in its output.
    return result + actual.mid(at);
}

// One letter per box, matched case-sensitively: F Firma, P Privat, E erledigte, U unerledigte, Z
// zukünftige, O überfällige, H HEUTE, M morgen. A missing letter leaves its box unticked, so
// "FPEU" ticks the first four and no date box.
AppointmentBoxes boxes(QStringView ticked) {
    AppointmentBoxes b;
    b.firma = ticked.contains(QLatin1Char('F'));
    b.privat = ticked.contains(QLatin1Char('P'));
    b.erledigte = ticked.contains(QLatin1Char('E'));
    b.unerledigte = ticked.contains(QLatin1Char('U'));
    b.zukuenftige = ticked.contains(QLatin1Char('Z'));
    b.ueberfaellige = ticked.contains(QLatin1Char('O'));
    b.heute = ticked.contains(QLatin1Char('H'));
    b.morgen = ticked.contains(QLatin1Char('M'));
    return b;
}

// Firma, Privat, erledigte, unerledigte, zukünftige, überfällige, HEUTE, morgen; '-' for an unticked box.
QString boxText(const AppointmentBoxes& b) {
    QString text;
    // The array has to follow the order of the letter string below, position by position. The
    // boxes of "FPE" read back as "FPE-----".
    const bool ticked[] = {b.firma,       b.privat,        b.erledigte, b.unerledigte,
                           b.zukuenftige, b.ueberfaellige, b.heute,     b.morgen};
    for (int i = 0; i < 8; ++i)
        text += ticked[i] ? QLatin1Char("FPEUZOHM"[i]) : QLatin1Char('-');
    return text;
}

// One digit per box, in the order of the array, with 1 for an enabled box. The expectation
// "00000011" therefore enables only the last two, HEUTE and morgen.
QString enabledText(const std::array<bool, 8>& enabled) {
    QString text;
    for (bool on : enabled)
        text += on ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

} // namespace

// Builds one temporary program directory with a data file and a query file in initTestCase and
// fills them once. Every test function then reads from those shared files. Functions that need
// rows of their own either create a separate file in the same directory or remove their rows
// before returning.
class ListQueriesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> m_dir;
    // Data file with the address, catalogue, document and organiser tables, created as
    // FileKind::Data.
    std::unique_ptr<Database> m_data;
    // Query file created as FileKind::Query. It holds only the "abfrage" rows that the Abfragen
    // kind lists.
    std::unique_ptr<Database> m_query;

    QSqlDatabase& data() { return m_data->db(); }

    // Both sides pass through the group form. A tie group then matches whatever order the engine
    // returns its members in, while every row outside a group must sit exactly where it is
    // expected.
    void compareRows(QSqlDatabase& db, const ListSql& list, const QString& tagColumn,
                     const QStringList& expected) {
        const QStringList want = normalised(expected);
        QCOMPARE(grouped(rows(db, list, tagColumn), want), want);
    }

    // Rows are told apart by the tag written into ad_bemerkung, the column the tests read back.
    // The owner goes into ad_password and the firm/private flag into ad_firma_privat. Extra
    // columns arrive in more, which is taken by value so the fixed columns can be added to the
    // copy.
    QVariant address(const char* tag, const QString& name, const QVariant& town, const char* flag,
                     const QVariant& owner, QVariantMap more = {}) {
        more.insert(QStringLiteral("ad_bemerkung"), QString::fromLatin1(tag));
        more.insert(QStringLiteral("ad_name1"), name);
        more.insert(QStringLiteral("ad_ort"), town);
        more.insert(QStringLiteral("ad_firma_privat"), QString::fromLatin1(flag));
        more.insert(QStringLiteral("ad_password"), owner);
        return insert(data(), QStringLiteral("adressen"), more);
    }

    // The inserted ids are kept under each tag so that documents and appointments can point at
    // these addresses through rk_nr and ta_nummer. This is why initTestCase fills addresses before
    // documents and the organiser.
    void fillAddresses(QMap<QString, QVariant>& ids) {
        // Three spellings of one name and one without the umlaut, owners kA, kB and the firm, a quote, a
        // percent sign and a backslash in names, birthdays in February of different years.
        ids["mueller.kA"] = address("mueller.kA", u"Müller"_s, u"München"_s, "P", kA,
                                    {{"ad_vorname", "Anna"},
                                     {"ad_strasse", "Bahnhofstr. 1"},
                                     {"ad_plz", "80331"},
                                     {"ad_telefon1", "089 1234"},
                                     {"ad_geschlecht", "weiblich"},
                                     {"ad_name2", "Zweig"},
                                     {"ad_abteilung", "Einkauf"},
                                     {"ad_titel", "Dr."},
                                     {"ad_geburt", "14.02.1980"},
                                     {"ad_ansprech", "Frau Berg"},
                                     {"ad_kundengruppe", "Handel"},
                                     {"ad_kundenart", "Stamm"},
                                     {"ad_kategorie", "B"},
                                     {"ad_knralt", "K-17"}});
        // Same name as mueller.kA, written in capitals and owned by the firm, so it appears for
        // both users. Its town Münster puts it after München when Name1 ties are broken by town.
        ids["MUELLER.firm"] = address("MUELLER.firm", u"MÜLLER"_s, u"Münster"_s, "F", u"firma"_s,
                                      {{"ad_vorname", "bernd"},
                                       {"ad_plz", "48143"},
                                       {"ad_telefon1", "0251 99"},
                                       {"ad_geschlecht", u"männlich"_s},
                                       {"ad_abteilung", "Vertrieb"},
                                       {"ad_geburt", "03.02.1999"},
                                       {"ad_kategorie", "a"}});
        // Lowercase spelling of the same name. Its town MÜHLDORF sorts before München and Münster,
        // so it leads the three spellings in the Name1 order.
        ids["mueller.lower"] =
            address("mueller.lower", u"müller"_s, u"MÜHLDORF"_s, "P", kA,
                    {{"ad_vorname", "Carla"}, {"ad_plz", "94032"}, {"ad_geburt", "28.02.1940"}});
        // Written without the umlaut. The expectations treat it as a different name: it lists
        // before the Müller group, is not found by "mü", and is the only match for "mu".
        ids["muller"] = address(
            "muller", u"Muller"_s, u"Murnau"_s, "F", u"firma"_s,
            {{"ad_strasse", "Bergweg 3"}, {"ad_geschlecht", u"männlich"_s}, {"ad_geburt", "01.03.1980"}});
        // Expected after O'Neill in the Name1 order. Its lowercase town mülheim is still found by
        // the searches "Mü" and "mÜ".
        ids["oezdemir"] = address("oezdemir", u"Özdemir"_s, u"mülheim"_s, "P", kA,
                                  {{"ad_vorname", "Ahmet"},
                                   {"ad_plz", "45468"},
                                   {"ad_geschlecht", u"männlich"_s},
                                   {"ad_titel", "Prof."},
                                   {"ad_geburt", "05.12.1970"},
                                   {"ad_kundenart", "Neu"}});
        // The empty birthday text keeps this row out of the Geburtsdatum order. Its first name
        // Anna ties with mueller.kA, and the expected list orders that pair by name.
        ids["ahrens"] = address("ahrens", u"Ahrens"_s, u"Augsburg"_s, "F", u"firma"_s,
                                {{"ad_vorname", "Anna"},
                                 {"ad_strasse", "am Markt 2"},
                                 {"ad_plz", "86150"},
                                 {"ad_geschlecht", "weiblich"},
                                 {"ad_name3", "zentral"},
                                 {"ad_abteilung", "Einkauf"},
                                 {"ad_geburt", ""},
                                 {"ad_kundengruppe", "Handwerk"},
                                 {"ad_knralt", "K-2"}});
        // The apostrophe in the name lets the search "o'N" show whether a quote inside a search
        // term still finds the row.
        ids["quote"] = address("quote", u"O'Neill"_s, u"Köln"_s, "F", u"firma"_s,
                               {{"ad_strasse", "Zeil 5"},
                                {"ad_name2", "ABC"},
                                {"ad_geburt", "24.12.1950"},
                                {"ad_ansprech", "Herr Kurz"}});
        // Percent sign in the name. The search "100%" must find this row, while "%" alone and
        // "100_" must find nothing, so neither sign may act as a wildcard.
        ids["percent"] = address("percent", u"100% Bau"_s, u"Hamburg"_s, "F", u"firma"_s,
                                 {{"ad_telefon1", "040 555"}, {"ad_ansprech", "frau berg"}});
        // Null town, unlike backslash's empty town text. Neither of the two appears in the Ort
        // order. Its external number "10" is the only one that starts with a digit.
        ids["watt"] = address("watt", u"1000 Watt"_s, QVariant(), "F", u"firma"_s,
                              {{"ad_name3", "Ausbau"}, {"ad_kundengruppe", "handel"}, {"ad_knralt", "10"}});
        // Backslash in the name. The search "bau\t" (a backslash followed by t) must find it, so
        // the backslash is matched as an ordinary character.
        ids["backslash"] = address("backslash", u"Bau\\Technik"_s, u""_s, "F", u"firma"_s);
        // Empty name. It is left out of the Name1 order, but Kunden-Nr, Ort and the firm/private
        // lists keep it; in the firm/private lists it comes first.
        ids["noName"] = address("noName", u""_s, u"Zell"_s, "F", u"firma"_s);
        // Another user's private address carries a value in nearly every searched column.
        ids["mueller.kB"] = address("mueller.kB", u"Müller"_s, u"München"_s, "P", kB,
                                    {{"ad_vorname", "Berta"},
                                     {"ad_plz", "80333"},
                                     {"ad_telefon1", "089 999"},
                                     {"ad_geschlecht", "weiblich"},
                                     {"ad_name2", "Zweig"},
                                     {"ad_geburt", "10.02.1960"},
                                     {"ad_kategorie", "A"},
                                     {"ad_knralt", "K-1"}});
        // A record without owner key is listed for nobody.
        ids["nullOwner"] = address("nullOwner", u"Nullmann"_s, u"Mühlhausen"_s, "F", QVariant(),
                                   {{"ad_geburt", "01.02.1990"}, {"ad_geschlecht", "weiblich"}});
    }

    void fillCatalogues() {
        // A fourth VAT class whose rate lies between the others, so class order and rate order differ.
        insert(data(), QStringLiteral("aw_mwst"),
               {{"mw_nr", 4},
                {"mw_bezeichnung", "alt"},
                {"mw_satz", 16.0},
                {"mw_satz_ab", "01.01.1900"},
                {"mw_satz_alt", 16.0}});
        // Stores one article. m_name holds the tag that the tests read back, m_mwst the VAT class
        // number and m_wg the product group number.
        const auto article = [&](const char* tag, const QString& name, const char* number,
                                 const QString& supplier, const char* unit, double price, int vat,
                                 int group) {
            insert(data(), QStringLiteral("mat"),
                   {{"m_name", tag},
                    {"m_bezeich", name},
                    {"m_artikelnr", number},
                    {"m_lieferant", supplier},
                    {"m_me", unit},
                    {"m_ep", price},
                    {"m_mwst", vat},
                    {"m_wg", group}});
        };
        article("schraube", u"Schraube M6"_s, "200-1", u"Würth"_s, "Stk", 0.10, 1, 3);
        // Lowercase name starting with an umlaut. The search "DÜ" must find it regardless of case,
        // and its class 4 is the one inserted above.
        article("duebel", u"dübel 8mm"_s, "100-5", u"fischer"_s, "Pck", 4.50, 4, 2);
        // Shares the number "100-5" with duebel. The Artikelnummer search and the digit button
        // have to order or group this pair.
        article("buch", u"Buch Elektrik"_s, "100-5", u"Verlag"_s, "Stk", 25.0, 2, 7);
        // "3000" sorts before "500" in the expected Artikelnummer order, so numbers are compared
        // as text there.
        article("kabel", u"Kabel NYM"_s, "3000", u"Würth"_s, "m", 1.20, 3, 2);
        article("ohneGruppe", u"Altteil"_s, "999", u"Verlag"_s, "Stk", 1.0, 1, 0);
        // A VAT class that was deleted from the table.
        article("ohneKlasse", u"Zange"_s, "500", u"Würth"_s, "Stk", 2.0, 9, 3);

        // Stores one service with the same shape as an article, in table leistung with the l_
        // columns.
        const auto service = [&](const char* tag, const char* name, const char* unit, double price, int vat,
                                 int group) {
            insert(data(), QStringLiteral("leistung"),
                   {{"l_name", tag},
                    {"l_bezeich", name},
                    {"l_me", unit},
                    {"l_ep", price},
                    {"l_mwst", vat},
                    {"l_wg", group}});
        };
        service("montage", "Montage", "Std", 45.0, 1, 4);
        service("anfahrt", "anfahrt", "Pausch", 30.0, 2, 6);
        service("entsorgung", "Entsorgung", "Pausch", 80.0, 3, 5);
        // Product group 99 has no entry in the group table.
        service("beratung", "Beratung", "Std", 60.0, 1, 99);

        // Before-texts and after-texts live in two separate tables, vortexte and texte, each
        // listed by its own kind.
        insert(data(), QStringLiteral("vortexte"), {{"t_name", "zahlbar"}, {"t_bezeich", "Zahlbar sofort"}});
        insert(data(), QStringLiteral("vortexte"),
               {{"t_name", "gueltig"}, {"t_bezeich", u"angebot gültig"_s}});
        insert(data(), QStringLiteral("texte"), {{"t_name", "danke"}, {"t_bezeich", "Danke"}});
    }

    void fillDocuments(const QMap<QString, QVariant>& ids) {
        // Stores one document. The sums are read by position as mat, lohn, netto and gesamt.
        // QList::value returns 0.0 past the end, so the empty list given for quotes and orders
        // stores zeros. The customer tag is turned into an address id through ids.
        const auto document = [&](const char* table, const char* tag, int number, const char* external,
                                  const char* customer, const char* date, int printed, const QVariant& paid,
                                  QList<double> sums) {
            insert(data(), QString::fromLatin1(table),
                   {{"r_betreff", tag},
                    {"r_nr", number},
                    {"rechnungs_nr", external},
                    {"rk_nr", ids.value(QString::fromLatin1(customer))},
                    {"r_datum", date},
                    {"r_gedruckt", printed},
                    {"r_bezahlt_jn", paid},
                    {"mat", sums.value(0)},
                    {"lohn", sums.value(1)},
                    {"netto", sums.value(2)},
                    {"gesamt", sums.value(3)}});
        };
        // Dated so that date order and text order differ; the last one belongs to another user's private
        // customer, which does not hide it: documents carry no owner.
        document("rechnung", "r1", 1, "R-9", "muller", "15.01.2024", 1, u"Ja"_s, {100, 50, 150, 178.5});
        // Not printed and paid is Null. Dated 02.03.2024, it is the newest 2024 invoice and leads
        // the date order.
        document("rechnung", "r2", 2, "R-10", "ahrens", "02.03.2024", 0, QVariant(), {10, 0, 10, 12.5});
        // A printed value of 2 counts as printed just like 1. This invoice lies between r5 and r2
        // by date.
        document("rechnung", "r3", 3, "R-11", "mueller.kB", "28.02.2024", 2, u"TB"_s, {0, 200, 200, 238});
        // Dated 2023, so it appears only in the 2023 lists.
        document("rechnung", "r4", 4, "R-5", "quote", "30.12.2023", 1, u"Ja"_s, {1, 1, 2, 2.5});
        // Internal numbers 10 and 11 (here and on the next line) follow 3 in the expected numeric
        // order. Their external numbers "R-8" and "R-12" do not follow that order as text.
        document("rechnung", "r5", 10, "R-8", "percent", "05.02.2024", 0, u"  "_s, {20, 30, 50, 59.5});
        document("rechnung", "r6", 11, "R-12", "mueller.kB", "10.01.2024", 1, u""_s, {5, 5, 10, 12});
        // Two 2024 quotes and one from 2023 (ang3). The quote lists expect only the 2024 ones.
        document("angebot", "ang1", 1, "", "ahrens", "12.06.2024", 0, QVariant(), {});
        document("angebot", "ang2", 2, "", "muller", "01.02.2024", 1, QVariant(), {});
        document("angebot", "ang3", 3, "", "ahrens", "05.05.2023", 0, QVariant(), {});
        // The only order document. Its customer quote is also linked to invoice r4.
        document("auftrag", "auf1", 1, "", "quote", "20.03.2024", 0, QVariant(), {});
    }

    void fillOrganiser(const QMap<QString, QVariant>& ids) {
        // Stores one task: a1 text, a2 date set, a3 date done, a4 firm/private flag, a_password
        // owner.
        const auto task = [&](const char* tag, const QString& text, const char* set, const QVariant& done,
                              const char* flag, const QString& owner) {
            insert(data(), QStringLiteral("aufgaben"),
                   {{"a_name", tag},
                    {"a1", text},
                    {"a2", set},
                    {"a3", done},
                    {"a4", flag},
                    {"a_password", owner}});
        };
        // Open tasks as the editor writes them (empty), as older records have them (a blank) and Null.
        task("open.empty", u"Angebot schreiben"_s, "10.01.2024", u""_s, "F", u"firma"_s);
        // Open task whose done date is a single blank.
        task("open.blank", u"Büro aufräumen"_s, "05.02.2024", u" "_s, "P", kA);
        // Open task with a Null done date, set in 2023. The "gestellt" order still lists it first,
        // so that order is not limited to one year.
        task("open.null", u"Rechnung prüfen"_s, "20.02.2023", QVariant(), "F", u"firma"_s);
        // Finished firm task. Its done date in February puts it in the "beendet" February list.
        task("done.F", u"Lager zählen"_s, "02.01.2024", u"15.02.2024"_s, "F", u"firma"_s);
        task("done.P", u"Zahnarzt"_s, "28.12.2023", u"03.01.2024"_s, "P", kA);
        // Private task of kB, listed only for kB.
        task("kB", u"Geheim"_s, "01.02.2024", u""_s, "P", kB);

        const auto appointment = [&](const char* tag, const QString& keyword, const char* date,
                                     const char* time, const char* done, const char* flag,
                                     const QString& owner, const QString& linked) {
            // Stores one appointment: t1 keyword, t2 date, t3 time, t5 done date, t6 flag,
            // t_password owner. ta_nummer is 0 when no address is linked, otherwise the id of the
            // tagged address.
            insert(data(), QStringLiteral("termine"),
                   {{"t_name", tag},
                    {"t1", keyword},
                    {"t2", date},
                    {"t3", time},
                    {"t5", done},
                    {"t6", flag},
                    {"t_password", owner},
                    {"ta_nummer", linked.isEmpty() ? QVariant(0) : ids.value(linked)}});
        };
        // "now" is 15.03.2024 10:00.
        appointment("jan24", u"Besprechung"_s, "02.01.2024", "09:00", "", "F", u"firma"_s, u"muller"_s);
        appointment("jan23", u"Abnahme"_s, "10.01.2023", "14:00", "11.01.2023", "F", u"firma"_s, u"ahrens"_s);
        // Private birthday entry of kA, linked to kA's Müller address. Table-view choices leave it
        // out; the week view and the überfällige filter list it.
        appointment("bday", u"Geburtstag von Anna Müller"_s, "14.02.2024", "00:00", "", "P", kA,
                    u"mueller.kA"_s);
        appointment("today9", u"Zahnarzt"_s, "15.03.2024", "09:00", "", "P", kA, {});
        // Firm appointment today after now, linked to the firm's MÜLLER address. It is the only
        // today row that zukünftige lists.
        appointment("today11", u"kundentermin"_s, "15.03.2024", "11:00", "", "F", u"firma"_s,
                    u"MUELLER.firm"_s);
        appointment("tomorrow", u"Lieferung"_s, "16.03.2024", "08:00", "", "F", u"firma"_s, u"quote"_s);
        appointment("doneP", u"Friseur"_s, "01.03.2024", "10:00", "01.03.2024", "P", kA, {});
        // Private appointment of kB today at 12:00, listed only for kB.
        appointment("kBprivate", u"Arzt B"_s, "15.03.2024", "12:00", "", "P", kB, u"MUELLER.firm"_s);
        // Finished earlier today. HEUTE leaves it out because erledigte is unticked by the date
        // filters.
        appointment("todayDone", u"Telefonat"_s, "15.03.2024", "08:00", "15.03.2024", "F", u"firma"_s, {});
        // Firm appointment linked to kA's private Özdemir address.
        // appointmentsHideOtherUsersPrivateAddresses checks what kB sees of that address.
        appointment("nextWeek", u"Messe"_s, "22.03.2024", "10:00", "", "F", u"firma"_s, u"oezdemir"_s);

        // Stores one phone entry: f1 name, f2 number, f3 flag, f_password owner.
        const auto phone = [&](const char* tag, const QString& name, const char* number, const char* flag,
                               const QString& owner) {
            insert(data(), QStringLiteral("tel_firma"),
                   {{"f_name", tag}, {"f1", name}, {"f2", number}, {"f3", flag}, {"f_password", owner}});
        };
        phone("zahnarzt", u"Zahnarzt Dr. Öz"_s, "089 555", "P", kA);
        phone("apotheke", u"apotheke"_s, "0800 11", "F", u"firma"_s);
        phone("bank", u"Bank"_s, "030 12", "F", u"firma"_s);
        phone("kB", u"Anwalt"_s, "01 22", "P", kB);

        // Stores one note: keyword, text, flag and owner.
        const auto note = [&](const char* tag, const QString& keyword, const char* text, const char* flag,
                              const QString& owner) {
            insert(data(), QStringLiteral("notizen"),
                   {{"n_name", tag},
                    {"n_stichwort", keyword},
                    {"n_notiz", text},
                    {"n_firma_privat", flag},
                    {"n_password", owner}});
        };
        note("urlaub", u"Urlaub"_s, "Mallorca", "P", kA);
        note("oeffnung", u"öffnungszeiten"_s, "Mo-Fr", "F", u"firma"_s);
        note("alarm", u"Alarmcode"_s, "1234", "F", u"firma"_s);
        note("kB", u"Alarm B"_s, "0000", "P", kB);
    }

    void fillQueryResults() {
        // Query results go into the query file's abfrage table. The owner is stored, but
        // queryResults expects the rows of every owner.
        const auto result = [&](const char* tag, const QVariant& name, const char* town, const char* owner) {
            insert(m_query->db(), QStringLiteral("abfrage"),
                   {{"ad_bemerkung", tag}, {"ad_name1", name}, {"ad_ort", town}, {"ad_password", owner}});
        };
        result("q1", u"Zeller"_s, "Bonn", "kB");
        result("q2", u"adler"_s, "Köln", "firma");
        // Empty name here and Null name on q5. Both are missing from the expected query results.
        result("q3", u""_s, "Xanten", "firma");
        result("q4", u"Zeller"_s, "Aachen", "kA");
        result("q5", QVariant(), "Yach", "kA");
    }

private Q_SLOTS:
    // Each Database is created inside the temporary directory. Addresses come first because the
    // later fills look up their ids.
    void initTestCase() {
        m_dir = std::make_unique<TempProgramDir>();
        m_data = std::make_unique<Database>(Database::create(m_dir->file(u"daten.mdb"_s), FileKind::Data));
        m_query =
            std::make_unique<Database>(Database::create(m_dir->file(u"abfrage.mdb"_s), FileKind::Query));
        QMap<QString, QVariant> ids;
        fillAddresses(ids);
        fillCatalogues();
        fillDocuments(ids);
        fillOrganiser(ids);
        fillQueryResults();
    }
    // The databases are released before the directory that holds their files.
    void cleanupTestCase() {
        m_query.reset();
        m_data.reset();
        m_dir.reset();
    }

    // --- addresses -----------------------------------------------------------------------------------------

    void addressSortChoices_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QStringList>("expected");
        // Name ties (Müller, MÜLLER, müller) are broken by the town; "Muller" is not the same name.
        QTest::newRow("Name1") << 0 << kA
                               << QStringList{"percent", "watt",          "ahrens",     "backslash",
                                              "muller",  "mueller.lower", "mueller.kA", "MUELLER.firm",
                                              "quote",   "oezdemir"};
        // kB sees its own Müller in place of kA's two private spellings, and kA's private Özdemir
        // drops out.
        QTest::newRow("Name1 for kB")
            << 0 << kB << QStringList{"percent", "watt",       "ahrens",       "backslash",
                                      "muller",  "mueller.kB", "MUELLER.firm", "quote"};
        // First names, ordered without regard to case: "bernd" falls between Anna and Carla.
        QTest::newRow("Vorname") << 1 << kA
                                 << QStringList{"oezdemir", "ahrens", "mueller.kA", "MUELLER.firm",
                                                "mueller.lower"};
        // Towns, where ö and ü order like o and u: mülheim comes before München, and Murnau after
        // Münster. The rows with an empty or Null town are missing.
        QTest::newRow("Ort") << 2 << kA << QStringList{"ahrens",        "percent",  "quote",
                                                       "mueller.lower", "oezdemir", "mueller.kA",
                                                       "MUELLER.firm",  "muller",   "noName"};
        QTest::newRow("Straße") << 3 << kA << QStringList{"ahrens", "mueller.kA", "muller", "quote"};
        // Postcodes as text, lowest first. Addresses without a postcode are left out.
        QTest::newRow("PLZ") << 4 << kA
                             << QStringList{"oezdemir", "MUELLER.firm", "mueller.kA", "ahrens",
                                            "mueller.lower"};
        QTest::newRow("Telefon") << 5 << kA << QStringList{"MUELLER.firm", "percent", "mueller.kA"};
        // "männlich" sorts before "weiblich". Within each value the expected rows follow the name
        // order.
        QTest::newRow("Geschlecht") << 6 << kA
                                    << QStringList{"muller", "MUELLER.firm", "oezdemir", "ahrens",
                                                   "mueller.kA"};
        // Only the addresses with a Name2 are listed: "ABC" before "Zweig".
        QTest::newRow("Name2") << 7 << kA << QStringList{"quote", "mueller.kA"};
        QTest::newRow("Name3") << 8 << kA << QStringList{"watt", "ahrens"};
        QTest::newRow("Abteilung") << 9 << kA << QStringList{"ahrens", "mueller.kA", "MUELLER.firm"};
        QTest::newRow("Titel") << 10 << kA << QStringList{"mueller.kA", "oezdemir"};
        // Birthdays by month and day, whatever the year.
        QTest::newRow("Geburtsdatum")
            << 11 << kA
            << QStringList{"MUELLER.firm", "mueller.kA", "mueller.lower", "muller", "oezdemir", "quote"};
        QTest::newRow("Ansprechpartner") << 12 << kA << QStringList{"percent", "mueller.kA", "quote"};
        // "handel" and "Handel" tie without regard to case. The tie is broken by name, so "1000
        // Watt" comes before "Müller".
        QTest::newRow("Kundengruppe") << 13 << kA << QStringList{"watt", "mueller.kA", "ahrens"};
        QTest::newRow("Kundenart") << 14 << kA << QStringList{"oezdemir", "mueller.kA"};
        // "a" comes before "B", so case does not decide the order.
        QTest::newRow("Kategorie") << 15 << kA << QStringList{"MUELLER.firm", "mueller.kA"};
        // External numbers as text: "10", then "K-17" before "K-2".
        QTest::newRow("Externe K-Nr") << 16 << kA << QStringList{"watt", "mueller.kA", "ahrens"};
        // No condition: the address without a name is listed too.
        QTest::newRow("Kunden-Nr") << 17 << kA
                                   << QStringList{"mueller.kA", "MUELLER.firm", "mueller.lower", "muller",
                                                  "oezdemir",   "ahrens",       "quote",         "percent",
                                                  "watt",       "backslash",    "noName"};
    }
    // Runs one sort choice of the address list for the given owner and reads the rows back by
    // their tag.
    void addressSortChoices() {
        QFETCH(int, choice);
        QFETCH(QString, owner);
        QFETCH(QStringList, expected);
        // Pins the number of address choices, so that the indices of the data rows still name the
        // intended choices.
        QCOMPARE(sortChoices(ListKind::Adressen).size(), 18);
        compareRows(data(), choiceList(ListKind::Adressen, choice, context(owner)), u"ad_bemerkung"_s,
                    expected);
    }

    void addressFilters_data() {
        QTest::addColumn<ListSql>("list");
        QTest::addColumn<QStringList>("expected");
        // A search term typed by the user, for a given owner.
        const auto search = [](int choice, const QString& prefix, const QString& owner = kA) {
            return prefixList(ListKind::Adressen, choice, prefix, PrefixFrom::SearchTerm, context(owner));
        };
        // A prefix given by a letter or digit button, always for kA.
        const auto button = [](int choice, const QString& prefix) {
            return prefixList(ListKind::Adressen, choice, prefix, PrefixFrom::Button, context());
        };
        // Umlaut search without regard to case. Murnau is left out, so "Mü" does not match "Mu".
        QTest::newRow("search Mü by Ort")
            << search(2, u"Mü"_s) << QStringList{"mueller.lower", "oezdemir", "mueller.kA", "MUELLER.firm"};
        QTest::newRow("search mÜ by Ort")
            << search(2, u"mÜ"_s) << QStringList{"mueller.lower", "oezdemir", "mueller.kA", "MUELLER.firm"};
        // For kB, kA's private addresses disappear, while kB's own München and the firm's Münster
        // remain.
        QTest::newRow("search Mü by Ort for kB")
            << search(2, u"Mü"_s, kB) << QStringList{"mueller.kB", "MUELLER.firm"};
        // The letter button M takes every town starting with M, with or without umlaut, and keeps
        // the Ort order.
        QTest::newRow("letter M by Ort")
            << button(2, u"M"_s)
            << QStringList{"mueller.lower", "oezdemir", "mueller.kA", "MUELLER.firm", "muller"};
        // The three spellings come back as one tie group for the search.
        QTest::newRow("search mü by Name1")
            << search(0, u"mü"_s) << QStringList{"MUELLER.firm|mueller.kA|mueller.lower"};
        QTest::newRow("search mu by Name1") << search(0, u"mu"_s) << QStringList{"muller"};
        QTest::newRow("search with quote") << search(0, u"o'N"_s) << QStringList{"quote"};
        QTest::newRow("search with percent sign") << search(0, u"100%"_s) << QStringList{"percent"};
        // Nothing begins with "%", so the sign is not taken as a wildcard. Likewise "100_" does
        // not match "1000 Watt".
        QTest::newRow("percent sign alone") << search(0, u"%"_s) << QStringList{};
        QTest::newRow("search with underscore") << search(0, u"100_"_s) << QStringList{};
        QTest::newRow("search with backslash") << search(0, u"bau\\t"_s) << QStringList{"backslash"};
        QTest::newRow("search longer than every name") << search(0, u"Müller und Söhne"_s) << QStringList{};
        // Equal first names are ordered by name.
        QTest::newRow("search an by Vorname") << search(1, u"an"_s) << QStringList{"ahrens", "mueller.kA"};
        // Postcodes by digit are ordered by name, not by postcode.
        QTest::newRow("digit 8 by PLZ") << button(4, u"8"_s) << QStringList{"ahrens", "mueller.kA"};
        QTest::newRow("letter F by Ansprechpartner")
            << button(12, u"F"_s) << QStringList{"percent", "mueller.kA"};
        QTest::newRow("search K-1 by Externe K-Nr") << search(16, u"K-1"_s) << QStringList{"mueller.kA"};
        // Only "10" begins with the digit 1. The "K-" numbers do not.
        QTest::newRow("digit 1 by Externe K-Nr") << button(16, u"1"_s) << QStringList{"watt"};

        // Birthday month across all years, February births of 1940, 1980 and 1999 together. kB's
        // own private birthday and the ownerless one are missing.
        QTest::newRow("month Feb") << monthList(ListKind::Adressen, 11, 2, context())
                                   << QStringList{"MUELLER.firm|mueller.kA|mueller.lower"};
        QTest::newRow("month Feb for kB")
            << monthList(ListKind::Adressen, 11, 2, context(kB)) << QStringList{"MUELLER.firm|mueller.kB"};
        QTest::newRow("month Mär") << monthList(ListKind::Adressen, 11, 3, context())
                                   << QStringList{"muller"};
        QTest::newRow("month Dez") << monthList(ListKind::Adressen, 11, 12, context())
                                   << QStringList{"oezdemir|quote"};
        // No January birthday is stored, so the list is empty.
        QTest::newRow("month Jan") << monthList(ListKind::Adressen, 11, 1, context()) << QStringList{};

        // The ownerless address is also female and is not listed.
        QTest::newRow("weiblich") << genderList(u"weiblich"_s, context())
                                  << QStringList{"ahrens", "mueller.kA"};
        QTest::newRow("männlich") << genderList(u"männlich"_s, context())
                                  << QStringList{"muller", "MUELLER.firm", "oezdemir"};

        // The firm and private boxes together list every address kA may see, including the
        // nameless one, which sorts first.
        QTest::newRow("Firma and Privat") << firmPrivateList(ListKind::Adressen, true, true, context())
                                          << QStringList{"noName",
                                                         "percent",
                                                         "watt",
                                                         "ahrens",
                                                         "backslash",
                                                         "muller",
                                                         "MUELLER.firm|mueller.kA|mueller.lower",
                                                         "quote",
                                                         "oezdemir"};
        // Only firm addresses. The ownerless firm address still stays out.
        QTest::newRow("Firma only") << firmPrivateList(ListKind::Adressen, true, false, context())
                                    << QStringList{"noName",    "percent", "watt",         "ahrens",
                                                   "backslash", "muller",  "MUELLER.firm", "quote"};
        QTest::newRow("Privat only") << firmPrivateList(ListKind::Adressen, false, true, context())
                                     << QStringList{"mueller.kA|mueller.lower", "oezdemir"};
        QTest::newRow("Privat only for kB")
            << firmPrivateList(ListKind::Adressen, false, true, context(kB)) << QStringList{"mueller.kB"};
    }
    // Runs one prepared address list and compares its tags with the expected rows.
    void addressFilters() {
        QFETCH(ListSql, list);
        QFETCH(QStringList, expected);
        compareRows(data(), list, u"ad_bemerkung"_s, expected);
    }

    // --- catalogues ----------------------------------------------------------------------------------------

    void catalogues_data() {
        QTest::addColumn<ListSql>("list");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("expected");
        // One kA context serves every catalogue list. Catalogue rows have no owner in this file.
        const ListContext c = context();
        const auto articles = [&](int choice) { return choiceList(ListKind::Material, choice, c); };
        const auto services = [&](int choice) { return choiceList(ListKind::Leistung, choice, c); };
        const auto search = [&](ListKind kind, int choice, const QString& prefix) {
            return prefixList(kind, choice, prefix, PrefixFrom::SearchTerm, c);
        };
        const auto button = [&](ListKind kind, int choice, const QString& prefix) {
            return prefixList(kind, choice, prefix, PrefixFrom::Button, c);
        };
        const QString m = u"m_name"_s;
        const QString l = u"l_name"_s;
        const QString t = u"t_name"_s;
        // The article without a product group and the one whose VAT class is gone are listed like any
        // other; their missing group name is empty and sorts first.
        QTest::newRow("articles Bezeichnung")
            << articles(0) << m
            << QStringList{"ohneGruppe", "buch", "duebel", "kabel", "schraube", "ohneKlasse"};
        // By class number 1 to 4. The article whose class 9 has no entry sorts last.
        QTest::newRow("articles MwSt by class")
            << articles(1) << m
            << QStringList{"schraube", "ohneGruppe", "buch", "kabel", "duebel", "ohneKlasse"};
        // Prices as numbers: 0.10, 1.0, 1.20, 2.0, 4.50, 25.0, so 25.0 comes after 4.50.
        QTest::newRow("articles Preis")
            << articles(2) << m
            << QStringList{"schraube", "ohneGruppe", "kabel", "ohneKlasse", "duebel", "buch"};
        // Units without regard to case: "m", "Pck", then the four "Stk" articles in name order.
        QTest::newRow("articles Mengeneinheit")
            << articles(3) << m
            << QStringList{"kabel", "duebel", "ohneGruppe", "buch", "schraube", "ohneKlasse"};
        QTest::newRow("articles Warengruppe")
            << articles(4) << m
            << QStringList{"ohneGruppe", "schraube", "ohneKlasse", "duebel", "kabel", "buch"};
        // Article numbers as text: "100-5" twice, "200-1", "3000", "500", "999".
        QTest::newRow("articles Artikelnummer")
            << articles(5) << m
            << QStringList{"buch", "duebel", "schraube", "kabel", "ohneKlasse", "ohneGruppe"};
        // Suppliers without regard to case: "fischer", "Verlag", "Würth". Within one supplier the
        // expected rows follow the name order.
        QTest::newRow("articles Lieferant")
            << articles(6) << m
            << QStringList{"duebel", "ohneGruppe", "buch", "kabel", "schraube", "ohneKlasse"};
        // An uppercase umlaut search finds the lowercase "dübel".
        QTest::newRow("articles search DÜ")
            << search(ListKind::Material, 0, u"DÜ"_s) << m << QStringList{"duebel"};
        // The only name starting with A is Altteil. The missing product group does not keep it
        // out.
        QTest::newRow("articles letter A, the article without group")
            << button(ListKind::Material, 0, u"A"_s) << m << QStringList{"ohneGruppe"};
        // The digit compares the rate, and the rates order the list.
        QTest::newRow("articles MwSt digit 1")
            << button(ListKind::Material, 1, u"1"_s) << m << QStringList{"duebel", "ohneGruppe|schraube"};
        // Prices 1.0 and 1.20 begin with 1. The price 0.10 does not.
        QTest::newRow("articles Preis digit 1")
            << button(ListKind::Material, 2, u"1"_s) << m << QStringList{"ohneGruppe", "kabel"};
        QTest::newRow("articles Artikelnummer search 100")
            << search(ListKind::Material, 5, u"100"_s) << m << QStringList{"buch", "duebel"};
        // The digit button returns both articles numbered "100-5" as one tie group.
        QTest::newRow("articles Artikelnummer digit 1")
            << button(ListKind::Material, 5, u"1"_s) << m << QStringList{"buch|duebel"};
        QTest::newRow("articles Warengruppe search mat")
            << search(ListKind::Material, 4, u"mat"_s) << m << QStringList{"duebel", "kabel"};
        // All three "Würth" articles, in name order.
        QTest::newRow("articles Lieferant search wü")
            << search(ListKind::Material, 6, u"wü"_s) << m << QStringList{"kabel", "schraube", "ohneKlasse"};

        // The service of a product group that is gone is listed too.
        QTest::newRow("services Bezeichnung")
            << services(0) << l << QStringList{"anfahrt", "beratung", "entsorgung", "montage"};
        // Class 1 (montage, beratung) first, then class 2 and class 3.
        QTest::newRow("services MwSt")
            << services(1) << l << QStringList{"montage", "beratung", "anfahrt", "entsorgung"};
        // Prices as numbers: 30, 45, 60, 80.
        QTest::newRow("services Preis")
            << services(2) << l << QStringList{"anfahrt", "montage", "beratung", "entsorgung"};
        QTest::newRow("services Mengeneinheit")
            << services(3) << l << QStringList{"anfahrt", "entsorgung", "beratung", "montage"};
        // The service whose group 99 has no entry comes first, as its missing group name is empty.
        QTest::newRow("services Warengruppe")
            << services(4) << l << QStringList{"beratung", "montage", "anfahrt", "entsorgung"};
        // The search "std" matches the unit "Std" without regard to case.
        QTest::newRow("services search std")
            << search(ListKind::Leistung, 3, u"std"_s) << l << QStringList{"beratung", "montage"};
        QTest::newRow("services MwSt digit 7")
            << button(ListKind::Leistung, 1, u"7"_s) << l << QStringList{"anfahrt"};

        // Before-texts by name; only the "zahlbar" text starts with z.
        QTest::newRow("before-texts")
            << choiceList(ListKind::Vortext, 0, c) << t << QStringList{"gueltig", "zahlbar"};
        QTest::newRow("before-texts search z")
            << search(ListKind::Vortext, 0, u"z"_s) << t << QStringList{"zahlbar"};
        QTest::newRow("after-texts") << choiceList(ListKind::Text, 0, c) << t << QStringList{"danke"};
    }
    // Same check as the address lists, with the tag column that belongs to each catalogue.
    void catalogues() {
        QFETCH(ListSql, list);
        QFETCH(QString, tag);
        QFETCH(QStringList, expected);
        compareRows(data(), list, tag, expected);
    }

    // Listing the entries without group or class keeps the catalogue table first: every keyed order walks
    // an index of that table, with no scan and sort of the whole table.
    void catalogueListsReadPagesFromIndexes() {
        const ListContext c = context();
        // Runs EXPLAIN QUERY PLAN on a statement and keeps the detail text of each plan step.
        // Column 3 of that output is the readable step, such as "SCAN mat USING INDEX ...".
        const auto plan = [&](const ListSql::Statement& statement) {
            QSqlQuery query =
                Sql::exec(data(), QStringLiteral("EXPLAIN QUERY PLAN ") + statement.text, statement.values);
            QStringList steps;
            while (query.next())
                steps << query.value(3).toString();
            return steps.join(QLatin1Char('\n'));
        };
        // Only the choices listed here are checked; article choice 4 and service choice 4
        // (Warengruppe) are not.
        const QList<std::pair<ListKind, QList<int>>> keyedChoices{{ListKind::Material, {0, 1, 2, 3, 5, 6}},
                                                                  {ListKind::Leistung, {0, 1, 2, 3}}};
        for (const auto& [kind, choices] : keyedChoices) {
            const QString table = kind == ListKind::Material ? u"mat"_s : u"leistung"_s;
            QList<ListSql> lists;
            for (int choice : choices)
                lists << choiceList(kind, choice, c);
            // A name search is checked together with the plain choices.
            lists << prefixList(kind, 0, u"Sch"_s, PrefixFrom::SearchTerm, c);
            for (const ListSql& list : lists) {
                // The walk over the order tuples reads the index in order; a page sorts only its own rows.
                const QString walk = plan(list.orderTuples({}, 50));
                QVERIFY2(!walk.contains(u"TEMP B-TREE"_s), qPrintable(walk));
                for (const QString& steps : {walk, plan(list.page({}, 50))}) {
                    // A bare "SCAN mat" line is a scan of the whole table. The step has to say
                    // USING, which shows an index is read.
                    QVERIFY2(!steps.split(QLatin1Char('\n')).contains(u"SCAN "_s + table), qPrintable(steps));
                    QVERIFY2(steps.contains(u"SCAN "_s + table + u" USING"_s) ||
                                 steps.contains(u"SEARCH "_s + table + u" USING"_s),
                             qPrintable(steps));
                }
            }
        }
    }

    // --- documents -----------------------------------------------------------------------------------------

    void documents_data() {
        QTest::addColumn<ListSql>("list");
        QTest::addColumn<QStringList>("expected");
        // The four booleans are printed, not printed, paid and not paid. The kind defaults to
        // invoices of 2024.
        const auto filtered = [](bool printed, bool notPrinted, bool paid, bool notPaid,
                                 const QString& kind = u"rechnung"_s) {
            return documentList({printed, notPrinted, paid, notPaid}, docs(2024, kind));
        };
        // Every 2024 invoice, newest first by date. This order is the base for the filtered rows
        // below.
        const QStringList all2024{"r2", "r3", "r5", "r1", "r6"};
        // Newest first by date, not by date text.
        QTest::newRow("Rechn.-Datum 2024") << choiceList(ListKind::Ereignisse, 0, docs()) << all2024;
        // Only r4 is dated in 2023. No document is dated 2025.
        QTest::newRow("Rechn.-Datum 2023")
            << choiceList(ListKind::Ereignisse, 0, docs(2023)) << QStringList{"r4"};
        QTest::newRow("Rechn.-Datum 2025")
            << choiceList(ListKind::Ereignisse, 0, docs(2025)) << QStringList{};
        // Numbers as numbers: 11 and 10 come before 3.
        QTest::newRow("Rechn.-Nummer")
            << choiceList(ListKind::Ereignisse, 1, docs()) << QStringList{"r6", "r5", "r3", "r2", "r1"};
        // External numbers descend as text: "R-9", "R-8", "R-12", "R-11", "R-10". The 2023 invoice
        // "R-5" is outside the year.
        QTest::newRow("Rechn.-Nummer external")
            << choiceList(ListKind::Ereignisse, 1, context(kA, 2024, u"rechnung"_s, true))
            << QStringList{"r1", "r5", "r6", "r3", "r2"};
        // Customer names: "100% Bau", Ahrens, Muller, then kB's private Müller, who owns two
        // invoices that tie.
        QTest::newRow("Kunden-Name") << choiceList(ListKind::Ereignisse, 2, docs())
                                     << QStringList{"r5", "r2", "r1", "r3|r6"};

        QTest::newRow("no filter box") << filtered(false, false, false, false) << all2024;
        // Printed values 1 and 2 both count; the rows keep the date order.
        QTest::newRow("gedruckte") << filtered(true, false, false, false) << QStringList{"r3", "r1", "r6"};
        QTest::newRow("nicht gedruckte") << filtered(false, true, false, false) << QStringList{"r2", "r5"};
        QTest::newRow("both print boxes") << filtered(true, true, false, false) << all2024;
        // Only the text "Ja" counts as paid.
        QTest::newRow("bezahlte") << filtered(false, false, true, false) << QStringList{"r1"};
        // Null, a part payment, blanks and the empty text all count as not paid.
        QTest::newRow("nicht bezahlte")
            << filtered(false, false, false, true) << QStringList{"r2", "r3", "r5", "r6"};
        QTest::newRow("both payment boxes") << filtered(false, false, true, true) << all2024;

        // Quotes of 2024 only; ang3 from 2023 is missing.
        QTest::newRow("quotes") << filtered(false, false, false, false, u"angebot"_s)
                                << QStringList{"ang1", "ang2"};
        QTest::newRow("quotes gedruckte")
            << filtered(true, false, false, false, u"angebot"_s) << QStringList{"ang2"};
        // With only the not-paid box ticked, quotes still list both 2024 entries.
        QTest::newRow("quotes ignore the payment boxes")
            << filtered(false, false, false, true, u"angebot"_s) << QStringList{"ang1", "ang2"};
        QTest::newRow("orders") << choiceList(ListKind::Ereignisse, 0, docs(2024, u"auftrag"_s))
                                << QStringList{"auf1"};
        // A kind that is not one of the known kinds falls back to the invoice list and returns its
        // rows unchanged.
        QTest::newRow("unknown kind lists invoices")
            << choiceList(ListKind::Ereignisse, 0, docs(2024, u"rechnung; DROP TABLE rechnung"_s)) << all2024;

        // Months of the context's year, newest first.
        QTest::newRow("month Feb") << monthList(ListKind::Ereignisse, 0, 2, docs())
                                   << QStringList{"r3", "r5"};
        QTest::newRow("month Jan") << monthList(ListKind::Ereignisse, 0, 1, docs())
                                   << QStringList{"r1", "r6"};
        QTest::newRow("month Dez of 2023")
            << monthList(ListKind::Ereignisse, 0, 12, docs(2023)) << QStringList{"r4"};
        QTest::newRow("month Dez of 2024") << monthList(ListKind::Ereignisse, 0, 12, docs()) << QStringList{};

        // One customer's documents oldest first.
        QTest::newRow("Kunden-Name search mü")
            << prefixList(ListKind::Ereignisse, 2, u"mü"_s, PrefixFrom::SearchTerm, docs())
            << QStringList{"r6", "r3"};
        // Only Ahrens starts with A among this year's customers.
        QTest::newRow("Kunden-Name letter A")
            << prefixList(ListKind::Ereignisse, 2, u"A"_s, PrefixFrom::Button, docs()) << QStringList{"r2"};
        // Internal numbers starting with 1 (1, 10, 11) in ascending order. r3 and r2 are left out.
        QTest::newRow("Rechn.-Nummer digit 1")
            << prefixList(ListKind::Ereignisse, 1, u"1"_s, PrefixFrom::Button, docs())
            << QStringList{"r1", "r5", "r6"};
    }
    // Runs one document list and reads the invoice or quote by its r_betreff tag.
    void documents() {
        QFETCH(ListSql, list);
        QFETCH(QStringList, expected);
        compareRows(data(), list, u"r_betreff"_s, expected);
    }

    void documentSums_data() {
        QTest::addColumn<ListSql>("list");
        QTest::addColumn<QList<double>>("sums"); // mat, lohn, netto, gesamt
        // Sums of the five 2024 invoices: mat 100+10+0+20+5 = 135, lohn 50+0+200+30+5 = 285, netto
        // 150+10+200+50+10 = 420, gesamt 178.5+12.5+238+59.5+12 = 500.5.
        QTest::newRow("2024") << documentList({}, docs()) << QList<double>{135, 285, 420, 500.5};
        // Unpaid r2, r3, r5 and r6: mat 10+0+20+5 = 35, lohn 0+200+30+5 = 235, netto 10+200+50+10
        // = 270, gesamt 12.5+238+59.5+12 = 322.
        QTest::newRow("nicht bezahlte")
            << documentList({false, false, false, true}, docs()) << QList<double>{35, 235, 270, 322};
        // Only r6 and r3 belong to a customer found by "mü": mat 5+0, lohn 5+200, netto 10+200,
        // gesamt 12+238.
        QTest::newRow("search") << prefixList(ListKind::Ereignisse, 2, u"mü"_s, PrefixFrom::SearchTerm,
                                              docs())
                                << QList<double>{5, 205, 210, 250};
        // An empty list gives zeros rather than Null sums.
        QTest::newRow("empty year gives zeros") << documentList({}, docs(2025)) << QList<double>{0, 0, 0, 0};
    }
    void documentSums() {
        QFETCH(ListSql, list);
        QFETCH(QList<double>, sums);
        // The one-shot totals are the reference for the stepped sums below.
        const DocumentStore::Totals totals = DocumentStore::totals(data(), list);
        const QList<Decimal> actual{totals.mat, totals.lohn, totals.netto, totals.gesamt};
        QList<Decimal> expected;
        // The expected values go through Decimal::fromStored, so the comparison is done in the
        // decimal type, not in floating point.
        for (double sum : sums)
            expected << Decimal::fromStored(sum);
        QCOMPARE(actual, expected);

        // Read in steps along the list, the sums stay exact.
        for (const int step : {1, 2, 500}) {
            DocumentStore::Totals stepped;
            QVariantList after;
            // addTotals adds up to step rows after the position in after and returns how many it
            // read. A short read ends the loop. With step 1 and five invoices it reads 1 five
            // times, then 0; with step 500 the first call returns 5 and stops.
            while (DocumentStore::addTotals(data(), list, after, step, stepped) == step) {
            }
            QCOMPARE(stepped.count, totals.count);
            QCOMPARE((QList<Decimal>{stepped.mat, stepped.lohn, stepped.netto, stepped.gesamt}), expected);
        }
    }

    void documentSumsWalk() {
        QList<DocumentStore::Totals> reported;
        // One header per slice: the first list is still being summed when the second replaces it.
        DocumentSumsWalk walk(nullptr, 1, 0);
        // Every summed signal is recorded, so the number of reports can be checked as well as
        // their values.
        connect(&walk, &DocumentSumsWalk::summed, this,
                [&](const DocumentStore::Totals& sums) { reported << sums; });
        const ListSql all = documentList({}, docs());
        const ListSql unpaid = documentList({false, false, false, true}, docs());

        // A walk left alone runs to its end and reports exactly once, with the same total and
        // count as the one-shot sum.
        walk.start(data(), all, 0);
        QTRY_VERIFY(!walk.running());
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.first().gesamt, DocumentStore::totals(data(), all).gesamt);
        QCOMPARE(reported.first().count, DocumentStore::totals(data(), all).count);

        reported.clear();
        walk.start(data(), all, 0);
        // One pass of the event loop is not enough to finish the list, so the walk is still
        // running and nothing has been reported yet.
        QCoreApplication::processEvents();
        QVERIFY(walk.running());
        QVERIFY(reported.isEmpty());
        // Starting again with another list replaces the running walk. Only the second list's
        // totals are reported, once.
        walk.start(data(), unpaid, 0);
        QTRY_VERIFY(!walk.running());
        QCOMPARE(reported.size(), 1);
        const DocumentStore::Totals exact = DocumentStore::totals(data(), unpaid);
        QCOMPARE(reported.first().count, exact.count);
        QCOMPARE((QList<Decimal>{reported.first().mat, reported.first().netto, reported.first().gesamt}),
                 (QList<Decimal>{exact.mat, exact.netto, exact.gesamt}));

        // A list left for another kind reports nothing.
        reported.clear();
        walk.start(data(), all, 0);
        // A cancelled walk stays silent; the short wait gives any queued report time to arrive.
        walk.cancel();
        QTest::qWait(20);
        QVERIFY(reported.isEmpty());
    }

    // --- tasks, phone numbers, notes, query results --------------------------------------------------------

    void tasks_data() {
        QTest::addColumn<ListSql>("list");
        QTest::addColumn<QStringList>("expected");
        // Letters F, P, E and U tick Firma, Privat, erledigte and unerledigte for kA.
        const auto boxes = [](const char* ticked) {
            const QByteArrayView t(ticked);
            return taskList(t.contains('F'), t.contains('P'), t.contains('E'), t.contains('U'), context());
        };
        // Every task kA may see, in the order of their text. kB's task is missing.
        const QStringList all{"open.empty", "open.blank", "done.F", "open.null", "done.P"};
        QTest::newRow("F P E U") << boxes("FPEU") << all;
        QTest::newRow("F P E -") << boxes("FPE") << QStringList{"done.F", "done.P"};
        // Empty, blank and Null done dates all mean open.
        QTest::newRow("F P - U") << boxes("FPU") << QStringList{"open.empty", "open.blank", "open.null"};
        // Firm tasks, open and finished. kA's private ones are left out.
        QTest::newRow("F - E U") << boxes("FEU") << QStringList{"open.empty", "done.F", "open.null"};
        QTest::newRow("F - E -") << boxes("FE") << QStringList{"done.F"};
        QTest::newRow("F - - U") << boxes("FU") << QStringList{"open.empty", "open.null"};
        QTest::newRow("- P E U") << boxes("PEU") << QStringList{"open.blank", "done.P"};
        QTest::newRow("- P E -") << boxes("PE") << QStringList{"done.P"};
        QTest::newRow("- P - U") << boxes("PU") << QStringList{"open.blank"};
        // Without Firma and Privat nothing is listed, whatever the state boxes say.
        QTest::newRow("- - E U") << boxes("EU") << QStringList{};
        // Without erledigte and unerledigte nothing is listed either.
        QTest::newRow("F P - -") << boxes("FP") << QStringList{};
        // For kB, its own private task takes the place of kA's two private ones.
        QTest::newRow("F P E U for kB") << taskList(true, true, true, true, context(kB))
                                        << QStringList{"open.empty", "kB", "done.F", "open.null"};

        QTest::newRow("Aufgabe") << choiceList(ListKind::Aufgaben, 0, context()) << all;
        // By date set, across all years: 20.02.2023, 28.12.2023, 02.01.2024, 10.01.2024,
        // 05.02.2024.
        QTest::newRow("gestellt") << choiceList(ListKind::Aufgaben, 1, context())
                                  << QStringList{"open.null", "done.P", "done.F", "open.empty", "open.blank"};
        // By done date: 03.01.2024, then 15.02.2024. The open tasks are missing.
        QTest::newRow("beendet") << choiceList(ListKind::Aufgaben, 2, context())
                                 << QStringList{"done.P", "done.F"};
        // Tasks set in February of any year, in date order.
        QTest::newRow("gestellt month Feb")
            << monthList(ListKind::Aufgaben, 1, 2, context()) << QStringList{"open.null", "open.blank"};
        QTest::newRow("gestellt month Jan")
            << monthList(ListKind::Aufgaben, 1, 1, context()) << QStringList{"done.F", "open.empty"};
        // Finished in February: only done.F. The open tasks do not match any month.
        QTest::newRow("beendet month Feb")
            << monthList(ListKind::Aufgaben, 2, 2, context()) << QStringList{"done.F"};
        QTest::newRow("beendet month Jan")
            << monthList(ListKind::Aufgaben, 2, 1, context()) << QStringList{"done.P"};
        QTest::newRow("search bü") << prefixList(ListKind::Aufgaben, 0, u"bü"_s, PrefixFrom::SearchTerm,
                                                 context())
                                   << QStringList{"open.blank"};
        QTest::newRow("letter R") << prefixList(ListKind::Aufgaben, 0, u"R"_s, PrefixFrom::Button, context())
                                  << QStringList{"open.null"};
        // "Geheim" starts with g but belongs to kB, so kA gets nothing.
        QTest::newRow("another user's task")
            << prefixList(ListKind::Aufgaben, 0, u"g"_s, PrefixFrom::Button, context()) << QStringList{};
    }
    void tasks() {
        QFETCH(ListSql, list);
        QFETCH(QStringList, expected);
        // Older records mark an open task with a blank done date; "beendet" must leave it out rather than
        // fail to convert the blank for its order.
        compareRows(data(), list, u"a_name"_s, expected);
    }

    void phoneNumbersAndNotes_data() {
        QTest::addColumn<ListSql>("list");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("expected");
        const ListContext c = context();
        // Phone rows are read by f_name and note rows by n_name.
        const QString f = u"f_name"_s;
        const QString n = u"n_name"_s;
        // Names without regard to case: apotheke, Bank, Zahnarzt.
        QTest::newRow("phone Name") << choiceList(ListKind::Telefon, 0, c) << f
                                    << QStringList{"apotheke", "bank", "zahnarzt"};
        // Numbers as text: "030 12", "0800 11", "089 555".
        QTest::newRow("phone Nummer")
            << choiceList(ListKind::Telefon, 1, c) << f << QStringList{"bank", "apotheke", "zahnarzt"};
        QTest::newRow("phone Firma and Privat") << firmPrivateList(ListKind::Telefon, true, true, c) << f
                                                << QStringList{"apotheke", "bank", "zahnarzt"};
        QTest::newRow("phone Firma") << firmPrivateList(ListKind::Telefon, true, false, c) << f
                                     << QStringList{"apotheke", "bank"};
        QTest::newRow("phone Privat")
            << firmPrivateList(ListKind::Telefon, false, true, c) << f << QStringList{"zahnarzt"};
        // kB sees only its own private entry.
        QTest::newRow("phone Privat for kB")
            << firmPrivateList(ListKind::Telefon, false, true, context(kB)) << f << QStringList{"kB"};
        // An uppercase search finds the lowercase name.
        QTest::newRow("phone search AP")
            << prefixList(ListKind::Telefon, 0, u"AP"_s, PrefixFrom::SearchTerm, c) << f
            << QStringList{"apotheke"};
        // All three of kA's numbers start with 0, in number order. kB's "01 22" stays out.
        QTest::newRow("phone digit 0") << prefixList(ListKind::Telefon, 1, u"0"_s, PrefixFrom::Button, c) << f
                                       << QStringList{"bank", "apotheke", "zahnarzt"};

        // Keywords where ö orders like o: Alarmcode, öffnungszeiten, Urlaub.
        QTest::newRow("notes Stichwort")
            << choiceList(ListKind::Notizen, 0, c) << n << QStringList{"alarm", "oeffnung", "urlaub"};
        // Note texts: "1234", "Mallorca", "Mo-Fr".
        QTest::newRow("notes Notiz") << choiceList(ListKind::Notizen, 1, c) << n
                                     << QStringList{"alarm", "urlaub", "oeffnung"};
        QTest::newRow("notes Firma") << firmPrivateList(ListKind::Notizen, true, false, c) << n
                                     << QStringList{"alarm", "oeffnung"};
        QTest::newRow("notes Privat")
            << firmPrivateList(ListKind::Notizen, false, true, c) << n << QStringList{"urlaub"};
        // The letter button Ö finds the keyword written with a lowercase ö.
        QTest::newRow("notes letter Ö") << prefixList(ListKind::Notizen, 0, u"Ö"_s, PrefixFrom::Button, c)
                                        << n << QStringList{"oeffnung"};
        QTest::newRow("notes search mo in Notiz")
            << prefixList(ListKind::Notizen, 1, u"mo"_s, PrefixFrom::SearchTerm, c) << n
            << QStringList{"oeffnung"};
        // kB's "Alarm B" also starts with A but is not listed for kA.
        QTest::newRow("notes letter A")
            << prefixList(ListKind::Notizen, 0, u"A"_s, PrefixFrom::Button, c) << n << QStringList{"alarm"};
    }
    void phoneNumbersAndNotes() {
        QFETCH(ListSql, list);
        QFETCH(QString, tag);
        QFETCH(QStringList, expected);
        compareRows(data(), list, tag, expected);
    }

    // Both ways of asking for query results must give the same rows: adler, then the two Zellers
    // ordered by town (Aachen before Bonn).
    void queryResults() {
        // Every owner's rows, nameless ones left out, by name and town.
        const QStringList expected{"q2", "q4", "q1"};
        compareRows(m_query->db(), queryResultList(), u"ad_bemerkung"_s, expected);
        compareRows(m_query->db(), choiceList(ListKind::Abfragen, 0, context()), u"ad_bemerkung"_s, expected);
    }

    // --- appointments --------------------------------------------------------------------------------------

    void appointmentChoices_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<bool>("weekView");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("boxesAfter");
        // Table view: birthdays never, other users' private appointments never; dates ordered as dates.
        QTest::newRow("Termin-Datum")
            << 0 << u"FPEU"_s << false << kA << QStringList{"jan23",  "jan24",   "doneP",    "todayDone",
                                                            "today9", "today11", "tomorrow", "nextWeek"}
            << u"FPEU----"_s;
        // kB loses kA's private doneP and today9, and gains its own appointment at 12:00 today.
        QTest::newRow("Termin-Datum for kB")
            << 0 << u"FPEU"_s << false << kB
            << QStringList{"jan23", "jan24", "todayDone", "today11", "kBprivate", "tomorrow", "nextWeek"}
            << u"FPEU----"_s;
        // Keywords without regard to case: Abnahme, Besprechung, Friseur, kundentermin, Lieferung,
        // Messe, Telefonat, Zahnarzt.
        QTest::newRow("Termin-Stichwort")
            << 1 << u"FPEU"_s << false << kA << QStringList{"jan23",    "jan24",    "doneP",     "today11",
                                                            "tomorrow", "nextWeek", "todayDone", "today9"}
            << u"FPEU----"_s;
        // "beendet" ticks erledigte and unticks unerledigte.
        QTest::newRow("beendet") << 2 << u"FPEU"_s << false << kA
                                 << QStringList{"jan23", "doneP", "todayDone"} << u"FPE-----"_s;
        // Only appointments with a linked address are listed, by that address's name. The unlinked
        // ones and the birthday entry are missing.
        QTest::newRow("Adress-Name") << 3 << u"FPEU"_s << false << kA
                                     << QStringList{"jan23", "jan24", "today11", "tomorrow", "nextWeek"}
                                     << u"FPEU----"_s;
        // By the linked address's town: Augsburg, Köln, mülheim, Münster, Murnau.
        QTest::newRow("Adress-Ort") << 4 << u"FPEU"_s << false << kA
                                    << QStringList{"jan23", "tomorrow", "nextWeek", "today11", "jan24"}
                                    << u"FPEU----"_s;
        // Only the linked addresses with a street remain: am Markt, Bergweg, Zeil.
        QTest::newRow("Adress-Straße")
            << 5 << u"FPEU"_s << false << kA << QStringList{"jan23", "jan24", "tomorrow"} << u"FPEU----"_s;

        QTest::newRow("F P E -") << 0 << u"FPE"_s << false << kA << QStringList{"jan23", "doneP", "todayDone"}
                                 << u"FPE-----"_s;
        // Open appointments only. jan24 is still listed although its date has passed.
        QTest::newRow("F P - U") << 0 << u"FPU"_s << false << kA
                                 << QStringList{"jan24", "today9", "today11", "tomorrow", "nextWeek"}
                                 << u"FP-U----"_s;
        QTest::newRow("- P E -") << 0 << u"PE"_s << false << kA << QStringList{"doneP"} << u"-PE-----"_s;
        // kA's only open private appointment.
        QTest::newRow("- P - U") << 0 << u"PU"_s << false << kA << QStringList{"today9"} << u"-P-U----"_s;
        QTest::newRow("- P E U") << 0 << u"PEU"_s << false << kA << QStringList{"doneP", "today9"}
                                 << u"-PEU----"_s;
        QTest::newRow("F - E -") << 0 << u"FE"_s << false << kA << QStringList{"jan23", "todayDone"}
                                 << u"F-E-----"_s;
        QTest::newRow("F - - U") << 0 << u"FU"_s << false << kA
                                 << QStringList{"jan24", "today11", "tomorrow", "nextWeek"} << u"F--U----"_s;
        QTest::newRow("F - E U") << 0 << u"FEU"_s << false << kA
                                 << QStringList{"jan23",   "jan24",    "todayDone",
                                                "today11", "tomorrow", "nextWeek"}
                                 << u"F-EU----"_s;

        // The week view counts the yearly birthdays among the finished appointments.
        QTest::newRow("week F P E -") << 0 << u"FPE"_s << true << kA
                                      << QStringList{"jan23", "bday", "doneP", "todayDone"} << u"FPE-----"_s;
        QTest::newRow("week - P E -")
            << 0 << u"PE"_s << true << kA << QStringList{"bday", "doneP"} << u"-PE-----"_s;
        QTest::newRow("week F - E -")
            << 0 << u"FE"_s << true << kA << QStringList{"jan23", "todayDone"} << u"F-E-----"_s;
    }
    // Every box stays enabled for these choices. boxesAfter shows how the choice ticked or
    // unticked the boxes it was given.
    void appointmentChoices() {
        QFETCH(int, choice);
        QFETCH(QString, ticked);
        QFETCH(bool, weekView);
        QFETCH(QString, owner);
        QFETCH(QStringList, expected);
        QFETCH(QString, boxesAfter);
        const AppointmentChoice result =
            appointmentChoice(choice, boxes(ticked), weekView, now, context(owner));
        QCOMPARE(boxText(result.boxes), boxesAfter);
        QCOMPARE(enabledText(result.enabled), u"11111111"_s);
        compareRows(data(), result.query.list(), u"t_name"_s, expected);
    }

    // A firm appointment linked to another user's private address lists without that address's data: its
    // columns stay empty, and neither the address columns' choices nor their search find it by them.
    void appointmentsHideOtherUsersPrivateAddresses() {
        // Returns "name/town" of the linked address for the row with the given tag, or "not
        // listed" when that row is absent.
        const auto shown = [&](const ListSql& list, const QString& tag) -> QString {
            LazyTableModel model;
            model.setQuery(data(), list);
            model.completeCount();
            for (int row = 0; row < model.rowCount(); ++row)
                if (model.value(row, u"t_name"_s).toString() == tag)
                    return model.value(row, u"ad_name1"_s).toString() + u'/' +
                           model.value(row, u"ad_ort"_s).toString();
            return u"not listed"_s;
        };
        // kA owns the private Özdemir address and sees it; kB sees the same firm appointment with
        // both address columns empty, giving "/".
        for (const auto& [owner, address] : {std::pair{kA, u"Özdemir/mülheim"_s}, std::pair{kB, u"/"_s}}) {
            for (const bool weekView : {false, true})
                QCOMPARE(
                    shown(appointmentChoice(0, boxes(u"FPEU"_s), weekView, now, context(owner)).query.list(),
                          u"nextWeek"_s),
                    address);
            // The firm's own address stays shown to every user.
            QCOMPARE(shown(appointmentChoice(0, boxes(u"FPEU"_s), false, now, context(owner)).query.list(),
                           u"today11"_s),
                     u"MÜLLER/Münster"_s);
            // Only kB must lose nextWeek from the address choices and from their searches.
            const bool hidden = owner == kB;
            for (int choice : {3, 4}) {
                const ListSql byAddress =
                    appointmentChoice(choice, boxes(u"FPEU"_s), false, now, context(owner)).query.list();
                QCOMPARE(shown(byAddress, u"nextWeek"_s) == u"not listed"_s, hidden);
                // The choice is built with no boxes ticked. The search on the next line then adds
                // the prefix to that query in place.
                AppointmentQuery searched = appointmentChoice(choice, {}, false, now, context(owner)).query;
                // Choice 3 is searched by name ("Öz") and choice 4 by town ("mül"). Both terms
                // match the hidden address.
                appointmentPrefix(searched, choice, choice == 3 ? u"Öz"_s : u"mül"_s, PrefixFrom::SearchTerm,
                                  context(owner));
                QCOMPARE(shown(searched.list(), u"nextWeek"_s) == u"not listed"_s, hidden);
            }
        }
    }

    void birthdayEntries() {
        // Only a keyword that begins with "Geburtstag von" exactly is a yearly birthday entry; an appointment
        // without keyword is in neither group, as the text test leaves it out of both.
        const QString owner = u"kC"_s;
        // Spellings around the 14 characters of "Geburtstag von": exact, bare and joined begin
        // with them; the others differ by case, length, a leading blank or an umlaut.
        const QList<std::pair<const char*, QVariant>> keywords{{"exact", u"Geburtstag von Eva"_s},
                                                               {"bare", u"Geburtstag von"_s},
                                                               {"joined", u"Geburtstag vonEva"_s},
                                                               {"lower", u"geburtstag von Eva"_s},
                                                               {"upper", u"GEBURTSTAG VON EVA"_s},
                                                               {"short", u"Geburtstag vo"_s},
                                                               {"blank", u" Geburtstag von Eva"_s},
                                                               {"umlaut", u"Geburtstag vön Eva"_s},
                                                               {"empty", u""_s},
                                                               {"null", QVariant()}};
        // The guard removes kC's rows even when a QCOMPARE returns early, so later functions find
        // the shared file as initTestCase filled it.
        const auto cleanup = qScopeGuard(
            [&] { Sql::exec(data(), QStringLiteral("DELETE FROM termine WHERE t_password = ?"), {owner}); });
        // Each keyword gets its own April day, 01 to 10, so the date order follows the list order.
        int day = 1;
        for (const auto& [tag, keyword] : keywords)
            insert(data(), QStringLiteral("termine"),
                   {{"t_name", tag},
                    {"t1", keyword},
                    {"t2", QStringLiteral("%1.04.2024").arg(day++, 2, 10, QLatin1Char('0'))},
                    {"t3", "09:00"},
                    {"t5", ""},
                    {"t6", "P"},
                    {"t_password", owner},
                    {"ta_nummer", 0}});
        // IS NOT also compares Null with Null. A count of zero means that the stored birthday
        // column agrees with the case-sensitive 14-character prefix test in every row, including
        // those with an empty or Null keyword.
        QCOMPARE(Sql::scalar(data(), QStringLiteral("SELECT count(*) FROM termine WHERE t1_birthday IS NOT "
                                                    "(\"left\"(t1, 14) = 'Geburtstag von')"))
                     .toInt(),
                 0);
        // kC sees all of the firm's appointments, just as kA does.
        const QStringList firm{"jan23", "jan24", "todayDone", "today11", "tomorrow", "nextWeek"};
        // Table view for kC: the six keywords that are not birthday entries, in date order. The
        // three birthday rows and the Null keyword are missing.
        compareRows(data(), appointmentChoice(0, boxes(u"FPEU"_s), false, now, context(owner)).query.list(),
                    u"t_name"_s, firm + QStringList{"lower", "upper", "short", "blank", "umlaut", "empty"});
        // By keyword: the empty text, then the leading blank, then the shorter "Geburtstag vo",
        // and "vön" last.
        compareRows(data(), appointmentChoice(1, boxes(u"PU"_s), false, now, context(owner)).query.list(),
                    u"t_name"_s, {"empty", "blank", "short", "lower", "upper", "umlaut"});
        // In the week view, kA's private bday and doneP are also listed for kC, next to kC's three
        // birthday entries. appointmentPieces shows that the week view carries no owner values.
        compareRows(data(), appointmentChoice(0, boxes(u"PE"_s), true, now, context(owner)).query.list(),
                    u"t_name"_s, {"bday", "doneP", "exact", "bare", "joined"});
    }

    // The firm's and the user's appointments on the same days at the same times (written alike or not), more
    // than a page of them: read page by page from the index, they are the rows of the plain query in its
    // order; rows that tie in every member of that order may change places.
    void appointmentsAtEqualTimesFollowThePlainQuery() {
        // A separate file, so the many rows here do not change what the other functions list.
        Database db = Database::create(m_dir->file(u"gleichzeitig.mdb"_s), FileKind::Data);
        // The spellings differ in case and umlaut while the streets repeat, so address-based
        // orders get rows that tie.
        const QStringList names{u"Müller"_s, u"MÜLLER"_s, u"Muller"_s, u"Ahrens"_s};
        const QStringList towns{u"München"_s, u"MÜNCHEN"_s, u"Munchen"_s, u"Augsburg"_s};
        const QStringList streets{u"Hauptstr. 1"_s, u"hauptstr. 1"_s, u"Weg 2"_s, u"Weg 2"_s};
        for (int i = 0; i < names.size(); ++i)
            insert(db.db(), u"adressen"_s,
                   {{"ad_nummer", i + 1},
                    {"ad_name1", names.at(i)},
                    {"ad_ort", towns.at(i)},
                    {"ad_strasse", streets.at(i)},
                    {"ad_password", "firma"}});
        // "02.01.2024" and "2.1.2024" are the same day written differently, as are "09:00" and
        // "9:00" on the next line.
        const QStringList days{u"02.01.2024"_s, u"2.1.2024"_s, u"01.01.2024"_s};
        const QStringList times{u"09:00"_s, u"9:00"_s, u"10:00"_s, u"09:00:30"_s, u"8:05"_s};
        const QStringList keywords{u"Besprechung"_s, u"besprechung"_s, u"Ärger"_s, u"Aerger"_s, QString()};
        // The transaction groups the inserts into one commit.
        Sql::Transaction t(db.db());
        // Three pages of rows. Day, time and keyword cycle with different periods, every fourth
        // row has a done date, the flag alternates, every third row belongs to kB, and ta_nummer 0
        // to 4 links no address or one of the four.
        for (int i = 0; i < 3 * LazyTableModel::pageSize; ++i)
            insert(db.db(), u"termine"_s,
                   {{"t1", keywords.at(i % keywords.size())},
                    {"t2", days.at(i % days.size())},
                    {"t3", times.at((i / 3) % times.size())},
                    {"t5", i % 4 ? u""_s : days.at(i % 7 % days.size())},
                    {"t6", i % 2 ? "F" : "P"},
                    {"t_password", i % 3 == 2 ? kB : (i % 2 ? u"firma"_s : kA)},
                    {"ta_nummer", i % 5}});
        t.commit();

        for (int choice = 0; choice < 6; ++choice) {
            // Each of the six appointment choices is built for kA with no boxes ticked.
            const AppointmentQuery query = appointmentChoice(choice, {}, false, now, context(kA)).query;
            // The plain query, with the members of its order beside each row.
            const SqlPiece plain = query.datenquelle();
            // Ten is the length of " order by ", so order holds the text of the order clause.
            const QString order = plain.text.mid(plain.text.indexOf(u" order by "_s) + 10);
            QString text = plain.text;
            // Seven is the length of "select ". The number and the order members are placed in
            // front of the other columns, so that they are columns 0 to memberCount.
            text.replace(text.indexOf(u"select "_s), 7, u"select t_nummer AS tie_nr, "_s + order + u", "_s);
            QSqlQuery read = Sql::exec(db.db(), text, plain.values);
            // One member for each comma-separated item of the order clause.
            const int memberCount = int(order.count(u',') + 1);
            QStringList expected;
            QString tie;
            // Consecutive rows whose members give the same sort keys are joined into one group
            // "n1|n2". compareRows then accepts them in any order.
            while (read.next()) {
                QString members;
                for (int i = 1; i <= memberCount; ++i)
                    members += SortKeys::keyOf(read.value(i)).toHex() + u'/';
                const QString number = read.value(0).toString();
                if (!expected.isEmpty() && members == tie)
                    expected.last() += u'|' + number;
                else
                    expected << number;
                tie = members;
            }
            QVERIFY(expected.join(u'|').count(u'|') > LazyTableModel::pageSize / 4);
            // The list must bring the plain query's rows, page after page, in its order.
            compareRows(db.db(), query.list(), u"t_nummer"_s, expected);
        }
    }

    void appointmentDateFilters_data() {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("boxesAfter");
        QTest::addColumn<QString>("enabled");
        // now is 15.03.2024 10:00; done ones and kB's appointment at 12:00 today are never listed.
        QTest::newRow("HEUTE") << u"FPEUH"_s << QStringList{"today9", "today11"} << u"FP-U--H-"_s
                               << u"00000011"_s;
        // morgen leaves erledigte unticked and enables only the two day boxes.
        QTest::newRow("morgen") << u"FPEUM"_s << QStringList{"tomorrow"} << u"FP-U---M"_s << u"00000011"_s;
        QTest::newRow("HEUTE and morgen")
            << u"FPEUHM"_s << QStringList{"today9", "today11", "tomorrow"} << u"FP-U--HM"_s << u"00000011"_s;
        // Future rows after 10:00 today: today11, tomorrow and nextWeek. todayDone is finished and
        // so missing.
        QTest::newRow("zukünftige") << u"FPEUZ"_s << QStringList{"today11", "tomorrow", "nextWeek"}
                                    << u"FP-UZ---"_s << u"00001100"_s;
        // Open appointments before now, including kA's birthday entry and this morning's 09:00.
        QTest::newRow("überfällige") << u"FPEUO"_s << QStringList{"jan24", "bday", "today9"} << u"FP-U-O--"_s
                                     << u"00001100"_s;
        QTest::newRow("zukünftige and überfällige")
            << u"FPEUZO"_s << QStringList{"jan24", "bday", "today9", "today11", "tomorrow", "nextWeek"}
            << u"FP-UZO--"_s << u"00001100"_s;
        // A day box unticks the time boxes before they are looked at.
        QTest::newRow("HEUTE with zukünftige")
            << u"FPEUZH"_s << QStringList{"today9", "today11"} << u"FP-U--H-"_s << u"00000011"_s;
        // The date filter replaces the box filter and ticks the boxes to match.
        QTest::newRow("HEUTE with Privat and erledigte only")
            << u"PEH"_s << QStringList{"today9", "today11"} << u"FP-U--H-"_s << u"00000011"_s;
    }
    // Unlike appointmentChoices, the enabled boxes are compared too: the date filters leave only
    // their own pair enabled.
    void appointmentDateFilters() {
        QFETCH(QString, ticked);
        QFETCH(QStringList, expected);
        QFETCH(QString, boxesAfter);
        QFETCH(QString, enabled);
        const AppointmentChoice result = appointmentChoice(0, boxes(ticked), false, now, context());
        QCOMPARE(boxText(result.boxes), boxesAfter);
        QCOMPARE(enabledText(result.enabled), enabled);
        compareRows(data(), result.query.list(), u"t_name"_s, expected);
    }

    void appointmentSearches_data() {
        QTest::addColumn<ListSql>("list");
        QTest::addColumn<QStringList>("expected");
        // Builds a choice with no boxes ticked and applies the prefix through appointmentPrefix
        // before reading the list.
        const auto searched = [](int choice, const QString& prefix, PrefixFrom from,
                                 const QString& owner = kA) {
            AppointmentQuery query = appointmentChoice(choice, {}, false, now, context(owner)).query;
            appointmentPrefix(query, choice, prefix, from, context(owner));
            return query.list();
        };
        // Builds a choice with no boxes ticked and restricts it to one month through
        // appointmentMonth.
        const auto month = [](int choice, int m, const QString& owner = kA) {
            AppointmentQuery query = appointmentChoice(choice, {}, false, now, context(owner)).query;
            appointmentMonth(query, choice, m, context(owner));
            return query.list();
        };
        // The search keeps the owner clause: kB's appointment with MÜLLER is not shown to kA.
        QTest::newRow("Adress-Name search mü")
            << searched(3, u"mü"_s, PrefixFrom::SearchTerm) << QStringList{"today11"};
        QTest::newRow("Adress-Name search mü for kB")
            << searched(3, u"mü"_s, PrefixFrom::SearchTerm, kB) << QStringList{"today11", "kBprivate"};
        // Abnahme is the only keyword kA has that starts with A.
        QTest::newRow("Termin-Stichwort letter A")
            << searched(1, u"A"_s, PrefixFrom::Button) << QStringList{"jan23"};
        QTest::newRow("Termin-Stichwort letter A for kB")
            << searched(1, u"A"_s, PrefixFrom::Button, kB) << QStringList{"jan23", "kBprivate"};
        // Towns starting with m in the town order: mülheim, Münster, Murnau.
        QTest::newRow("Adress-Ort search m")
            << searched(4, u"m"_s, PrefixFrom::SearchTerm) << QStringList{"nextWeek", "today11", "jan24"};
        // prefixList for the Termine kind gives the same kind of list as appointmentPrefix:
        // "Zahnarzt" matches z.
        QTest::newRow("through prefixList")
            << prefixList(ListKind::Termine, 1, u"z"_s, PrefixFrom::SearchTerm, context())
            << QStringList{"today9"};

        // March of any year, in the date order, including the finished doneP and todayDone.
        QTest::newRow("Termin-Datum month Mär")
            << month(0, 3) << QStringList{"doneP", "todayDone", "today9", "today11", "tomorrow", "nextWeek"};
        QTest::newRow("Termin-Datum month Mär for kB")
            << month(0, 3, kB) << QStringList{"todayDone", "today11", "kBprivate", "tomorrow", "nextWeek"};
        // January rows of 2023 and 2024 both match.
        QTest::newRow("Termin-Datum month Jan of every year") << month(0, 1) << QStringList{"jan23", "jan24"};
        QTest::newRow("beendet month Mär") << month(2, 3) << QStringList{"doneP", "todayDone"};
        // monthList with the "beendet" choice uses the done date, so only jan23, finished on
        // 11.01.2023, is listed.
        QTest::newRow("beendet month Jan")
            << monthList(ListKind::Termine, 2, 1, context()) << QStringList{"jan23"};
    }
    void appointmentSearches() {
        QFETCH(ListSql, list);
        QFETCH(QStringList, expected);
        compareRows(data(), list, u"t_name"_s, expected);
    }

    void appointmentPieces_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<bool>("weekView");
        QTest::addColumn<QString>("verbinder1");
        QTest::addColumn<QString>("verbinder2");
        // With a box filter and no search, verbinder1 is a blank and verbinder2 joins the owner
        // clause with " and ".
        QTest::newRow("table view, filter, no search") << 0 << u"FPEU"_s << false << u" "_s << u" and "_s;
        QTest::newRow("table view, filter and search") << 3 << u"FPEU"_s << false << u" and "_s << u" and "_s;
        // Choice 3 without boxes still fills the search piece, so " where " opens it.
        QTest::newRow("table view, search, no filter") << 3 << u""_s << false << u" where "_s << u" and "_s;
        QTest::newRow("table view, neither") << 0 << u""_s << false << u" "_s << u" where "_s;
        // The week view leaves both joins blank and carries no owner values.
        QTest::newRow("week view") << 0 << u"FPEU"_s << true << u" "_s << u" "_s;
    }
    void appointmentPieces() {
        QFETCH(int, choice);
        QFETCH(QString, ticked);
        QFETCH(bool, weekView);
        QFETCH(QString, verbinder1);
        QFETCH(QString, verbinder2);
        const AppointmentQuery query =
            appointmentChoice(choice, boxes(ticked), weekView, now, context()).query;
        QCOMPARE(query.g_sql_verbinder1.text, verbinder1);
        QCOMPARE(query.g_sql_verbinder2.text, verbinder2);
        // The owner piece has values exactly when the view is not the week view.
        QCOMPARE(query.g_sql_besitzer.values.isEmpty(), weekView);

        const SqlPiece whole = query.datenquelle();
        QString joined;
        QVariantList values;
        // The pieces in this order must form the whole query text, and their values must line up
        // with it.
        for (const SqlPiece* piece :
             {&query.g_sql_grund, &query.g_sql_filter, &query.g_sql_verbinder1, &query.g_sql_suche,
              &query.g_sql_verbinder2, &query.g_sql_besitzer, &query.g_sql_sortierung}) {
            joined += piece->text;
            values += piece->values;
        }
        QCOMPARE(whole.text, joined);
        QCOMPARE(whole.values, values);
        // Each "?" in the text needs one value; a mismatch would bind values to the wrong places.
        QCOMPARE(whole.text.count(QLatin1Char('?')), whole.values.size());

        // The whole query runs by itself and lists what the list parts list.
        QStringList fromWhole;
        try {
            QSqlQuery run = Sql::exec(data(), whole.text, whole.values);
            while (run.next())
                fromWhole << run.value(u"t_name"_s).toString();
            // Errors the engine reports only after the rows have been read surface here as well.
            Sql::checkAfterRead(run);
        } catch (const AppError& error) {
            // Number and description go into the single entry, so a failing run shows its message
            // in the comparison output.
            fromWhole = QStringList{QStringLiteral("#%1 %2").arg(error.number).arg(error.description)};
        }
        // The pieces must join into one query that selects the same rows as the list.
        QCOMPARE(fromWhole.join(QLatin1Char(',')),
                 rows(data(), query.list(), u"t_name"_s).join(QLatin1Char(',')));
    }

    // --- columns, choices, failures ------------------------------------------------------------------------

    void columns_data() {
        QTest::addColumn<ListKind>("kind");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("externeRnr");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("currency");
        // Alignments are compared as ints, since QTEST compares them after the column's alignment
        // is cast.
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const int centred = Qt::AlignCenter;
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        using K = ListKind;
        QTest::newRow("address standard")
            << K::Adressen << 0 << false << 9 << 0 << u"Name"_s << u"ad_name1"_s << 3000 << left << false;
        // In the standard address list, column 7 is captioned "Notiz".
        QTest::newRow("address Notiz") << K::Adressen << 0 << false << 9 << 7 << u"Notiz"_s << u"ad_memo_jn"_s
                                       << 600 << centred << false;
        // The Name2 choice keeps the field ad_memo_jn in column 7 but captions it "Memo".
        QTest::newRow("address Memo by Name2")
            << K::Adressen << 7 << false << 9 << 7 << u"Memo"_s << u"ad_memo_jn"_s << 600 << centred << false;
        // The choice's own column moves to the front. Externe K-Nr is 2350 twips wide.
        QTest::newRow("address key column") << K::Adressen << 16 << false << 9 << 0 << u"Externe K-Nr"_s
                                            << u"ad_knralt"_s << 2350 << left << false;
        // After the moved Geburtsdatum column, Name is second and narrower than in the standard
        // list (2600 against 3000).
        QTest::newRow("address after key column")
            << K::Adressen << 11 << false << 9 << 1 << u"Name"_s << u"ad_name1"_s << 2600 << left << false;
        QTest::newRow("address numbers")
            << K::Adressen << 17 << false << 9 << 0 << u"K-Nr"_s << u"ad_nummer"_s << 900 << centred << false;
        QTest::newRow("address numbers memo") << K::Adressen << 17 << false << 9 << 7 << u"Memo"_s
                                              << u"ad_memo_jn"_s << 600 << centred << false;
        QTest::newRow("documents internal number")
            << K::Ereignisse << 0 << false << 10 << 1 << u"interne Nr"_s << u"r_nr"_s << 1250 << centred
            << false;
        // The external-number flag replaces r_nr by rechnungs_nr in the same column, with the
        // caption "externe Nr".
        QTest::newRow("documents external number") << K::Ereignisse << 0 << true << 10 << 1 << u"externe Nr"_s
                                                   << u"rechnungs_nr"_s << 1250 << centred << false;
        // The gross sum is right-aligned and marked as currency.
        QTest::newRow("documents Brutto")
            << K::Ereignisse << 0 << false << 10 << 6 << u"Brutto"_s << u"gesamt"_s << 1500 << right << true;
        QTest::newRow("articles price")
            << K::Material << 0 << false << 7 << 6 << u"Einzelpreis"_s << u"m_ep"_s << 1500 << right << true;
        QTest::newRow("articles rate")
            << K::Material << 0 << false << 7 << 4 << u"MwSt %"_s << u"mw_satz"_s << 800 << centred << false;
        QTest::newRow("services price")
            << K::Leistung << 0 << false << 5 << 4 << u"Einzelpreis"_s << u"l_ep"_s << 1800 << right << true;
        QTest::newRow("texts") << K::Text << 0 << false << 1 << 0 << u"Bezeichnung"_s << u"t_bezeich"_s
                               << 13000 << left << false;
        QTest::newRow("appointments keyword") << K::Termine << 0 << false << 10 << 3 << u"Termin-Stichwort"_s
                                              << u"t1"_s << 3600 << left << false;
        // Choosing "beendet" puts the done date first and moves Aufgabe to index 1.
        QTest::newRow("tasks beendet first")
            << K::Aufgaben << 2 << false << 5 << 0 << u"beendet"_s << u"a3"_s << 1400 << centred << false;
        QTest::newRow("tasks beendet moves Aufgabe")
            << K::Aufgaben << 2 << false << 5 << 1 << u"Aufgabe"_s << u"a1"_s << 9300 << left << false;
        QTest::newRow("phone Nummer first")
            << K::Telefon << 1 << false << 4 << 0 << u"Nummer"_s << u"f2"_s << 5300 << left << false;
        QTest::newRow("notes Notiz first")
            << K::Notizen << 1 << false << 4 << 0 << u"Notiz"_s << u"n_notiz"_s << 8000 << left << false;
        QTest::newRow("query results memo")
            << K::Abfragen << 0 << false << 9 << 7 << u"Memo"_s << u"ad_memo_jn"_s << 600 << centred << false;
    }
    void columns() {
        QFETCH(ListKind, kind);
        QFETCH(int, choice);
        QFETCH(bool, externeRnr);
        QFETCH(int, count);
        QFETCH(int, index);
        // The context only varies the external-number flag. Columns do not depend on the owner
        // here.
        const QList<ColumnSpec> columns =
            listColumns(kind, choice, context(kA, 2024, u"rechnung"_s, externeRnr));
        QCOMPARE(columns.size(), count);
        const ColumnSpec& column = columns.at(index);
        QTEST(column.caption, "caption");
        QTEST(column.field, "field");
        QTEST(column.twips, "twips");
        QTEST(int(column.alignment), "alignment");
        QTEST(column.currency, "currency");
    }

    // Every grid column names a field that its list delivers.
    // Each list is one entry of the table: every kind once with all its builders, calls that name only it, a
    // key field its rows carry, and for owned lists a table with the owner and flag columns, read by owner.
    void listDefinitionsAreComplete() {
        QList<ListKind> kinds;
        QStringList calls;
        // Each definition describes one kind, and no kind may appear twice.
        for (const ListDefinition& d : listDefinitions()) {
            QVERIFY(!kinds.contains(d.kind));
            kinds << d.kind;
            // The choices, choice, prefix and columns builders all have to be present.
            QVERIFY(d.choices && d.choice && d.prefix && d.columns);
            QVERIFY(!d.countText.isEmpty() && !d.calls.isEmpty());
            for (const QString& call : d.calls) {
                QVERIFY(!calls.contains(call));
                calls << call;
                // Every call name maps back to the kind that lists it, and no two definitions
                // share a call name.
                QCOMPARE(listKind(call), std::optional<ListKind>(d.kind));
            }
            // Query results live in the query file. Every other kind lives in the data file.
            QSqlDatabase& db = d.kind == ListKind::Abfragen ? m_query->db() : data();
            // A one-row first page of choice 0 is enough to read the column names its rows carry.
            const ListSql::Statement page = choiceList(d.kind, 0, context()).page({}, 1);
            QVERIFY2(Sql::exec(db, page.text, page.values).record().indexOf(d.keyField) >= 0,
                     qPrintable(d.keyField));
            if (!d.owned.table)
                continue;
            for (const char* column : {d.owned.owner, d.owned.flag})
                QCOMPARE(Sql::scalar(data(), u"SELECT count(*) FROM pragma_table_info(?) WHERE name = ?"_s,
                                     {QString::fromLatin1(d.owned.table), QString::fromLatin1(column)})
                             .toInt(),
                         1);
            // The firm filter must read from the owned table; two shares are expected.
            const ListSql firm = firmPrivateList(d.kind, true, false, context());
            QCOMPARE(firm.from, QString::fromLatin1(d.owned.table));
            QCOMPARE(firm.shares.size(), 2);
        }
        // The enum values have to run from 0 without gaps to Abfragen, which is the last one, for
        // this count to prove that every kind has a definition.
        QCOMPARE(kinds.size(), int(ListKind::Abfragen) + 1);
    }

    void columnFieldsExistInTheirList() {
        for (const ListKind kind :
             {ListKind::Adressen, ListKind::Material, ListKind::Leistung, ListKind::Vortext, ListKind::Text,
              ListKind::Ereignisse, ListKind::Termine, ListKind::Aufgaben, ListKind::Telefon,
              ListKind::Notizen, ListKind::Abfragen}) {
            QSqlDatabase& db = kind == ListKind::Abfragen ? m_query->db() : data();
            // Query results have no sort choices, yet one pass with choice 0 still checks their
            // columns.
            const qsizetype choices = qMax<qsizetype>(1, sortChoices(kind).size());
            for (int choice = 0; choice < choices; ++choice) {
                for (const bool external : {false, true}) {
                    const ListContext c = context(kA, 2024, u"rechnung"_s, external);
                    // Unordered: only the delivered columns matter here, not whether every row converts.
                    ListSql list = choiceList(kind, choice, c);
                    // With the order removed, record() only reports the columns; no row's sort
                    // value has to convert.
                    list.orderBy.clear();
                    list.order.clear();
                    const ListSql::Statement plain = list.select();
                    const QSqlRecord record = Sql::exec(db, plain.text, plain.values).record();
                    for (const ColumnSpec& column : listColumns(kind, choice, c))
                        QVERIFY2(record.indexOf(column.field) >= 0,
                                 qPrintable(QStringLiteral("%1 in list %2, choice %3")
                                                .arg(column.field)
                                                .arg(int(kind))
                                                .arg(choice)));
                }
            }
        }
    }

    void sortChoicesAndCountTexts_data() {
        QTest::addColumn<ListKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<ButtonRow>("row");
        QTest::addColumn<bool>("search");
        QTest::addColumn<QString>("countText");
        using K = ListKind;
        using R = ButtonRow;
        // The count texts begin with two blanks; the expected strings keep them.
        QTest::newRow("address Name1")
            << K::Adressen << 18 << 0 << u"Name1"_s << R::Letters << true << u"  Adressen ausgewählt"_s;
        QTest::newRow("address PLZ") << K::Adressen << 18 << 4 << u"PLZ"_s << R::Digits << false
                                     << u"  Adressen ausgewählt"_s;
        QTest::newRow("address Geschlecht")
            << K::Adressen << 18 << 6 << u"Geschlecht"_s << R::Gender << false << u"  Adressen ausgewählt"_s;
        QTest::newRow("address Geburtsdatum") << K::Adressen << 18 << 11 << u"Geburtsdatum"_s << R::Months
                                              << false << u"  Adressen ausgewählt"_s;
        // The Kundengruppe choice leaves the button row as it is.
        QTest::newRow("address Kundengruppe keeps the row")
            << K::Adressen << 18 << 13 << u"Kundengruppe"_s << R::Unchanged << false
            << u"  Adressen ausgewählt"_s;
        QTest::newRow("address Externe K-Nr") << K::Adressen << 18 << 16 << u"Externe K-Nr"_s << R::Digits
                                              << true << u"  Adressen ausgewählt"_s;
        QTest::newRow("articles Artikelnummer")
            << K::Material << 7 << 5 << u"Artikelnummer"_s << R::Digits << true << u"  Artikel ausgewählt"_s;
        QTest::newRow("services Warengruppe") << K::Leistung << 5 << 4 << u"Warengruppe"_s << R::Letters
                                              << true << u"  Leistungen ausgewählt"_s;
        QTest::newRow("texts") << K::Vortext << 1 << 0 << u"Bezeichnung"_s << R::Letters << true
                               << u"  Texte ausgewählt"_s;
        QTest::newRow("documents Kunden-Name") << K::Ereignisse << 3 << 2 << u"Kunden-Name"_s << R::Letters
                                               << true << u"  Rechnungen ausgewählt"_s;
        QTest::newRow("appointments beendet")
            << K::Termine << 6 << 2 << u"beendet"_s << R::Months << false << u"  Termine ausgewählt"_s;
        QTest::newRow("tasks gestellt")
            << K::Aufgaben << 3 << 1 << u"gestellt"_s << R::Months << false << u"  Aufgaben ausgewählt"_s;
        QTest::newRow("phone Nummer")
            << K::Telefon << 2 << 1 << u"Nummer"_s << R::Digits << false << u"  Telefonnummern ausgewählt"_s;
        QTest::newRow("notes Notiz") << K::Notizen << 2 << 1 << u"Notiz"_s << R::Letters << true
                                     << u"  Notizen ausgewählt"_s;
    }
    void sortChoicesAndCountTexts() {
        QFETCH(ListKind, kind);
        QFETCH(int, count);
        QFETCH(int, index);
        const QList<SortChoice> choices = sortChoices(kind);
        QCOMPARE(choices.size(), count);
        QTEST(choices.at(index).caption, "caption");
        QTEST(choices.at(index).row, "row");
        QTEST(choices.at(index).searchEnabled, "search");
        QTEST(countText(kind), "countText");
    }

    void queryResultsHaveNoSortChoices() {
        QVERIFY(sortChoices(ListKind::Abfragen).isEmpty());
        QCOMPARE(countText(ListKind::Abfragen), u"  Abfrage-Ergebnisse ausgewählt"_s);
    }

    void listKinds_data() {
        QTest::addColumn<QString>("aufruf");
        QTest::addColumn<std::optional<ListKind>>("kind");
        QTest::newRow("adressen") << u"adressen"_s << std::optional(ListKind::Adressen);
        QTest::newRow("adressen-termine") << u"adressen-termine"_s << std::optional(ListKind::Termine);
        QTest::newRow("ereignisse") << u"ereignisse"_s << std::optional(ListKind::Ereignisse);
        // Call names are matched case-sensitively: "Adressen" is no kind.
        QTest::newRow("unknown") << u"Adressen"_s << std::optional<ListKind>();
    }
    void listKinds() {
        QFETCH(QString, aufruf);
        QFETCH(std::optional<ListKind>, kind);
        QVERIFY(listKind(aufruf) == kind);
    }

    // A stored date that is no date makes the list fail with the engine's error instead of listing anything.
    void invalidDatesFail_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<ListSql>("list");
        // Invoice number 1 for customer 1, the address each file receives before the bad row.
        const QVariantMap invoice{{"r_nr", 1}, {"rk_nr", 1}, {"r_betreff", "bad"}};
        // Copies the row and adds the given column and date text.
        const auto withDate = [](QVariantMap row, const char* column, const char* date) {
            row.insert(QString::fromLatin1(column), date);
            return row;
        };
        QTest::newRow("r_datum 31.02.") << u"rechnung"_s << withDate(invoice, "r_datum", "31.02.2024")
                                        << choiceList(ListKind::Ereignisse, 0, docs());
        QTest::newRow("r_datum word, by number") << u"rechnung"_s << withDate(invoice, "r_datum", "gestern")
                                                 << choiceList(ListKind::Ereignisse, 1, docs());
        // Month 13 also fails when the list is filtered by the printed box.
        QTest::newRow("r_datum, filtered") << u"rechnung"_s << withDate(invoice, "r_datum", "1.13.2024")
                                           << documentList({true, false, false, false}, docs());
        QTest::newRow("t2 32.01.") << u"termine"_s
                                   << QVariantMap{{"t1", "x"}, {"t2", "32.01.2024"}, {"t3", "10:00"},
                                                  {"t5", ""},  {"t6", "F"},          {"t_password", "firma"}}
                                   << choiceList(ListKind::Termine, 0, context());
        QTest::newRow("t2 word, by keyword")
            << u"termine"_s << QVariantMap{{"t1", "x"}, {"t2", "bald"}, {"t3", "10:00"},
                                           {"t5", ""},  {"t6", "F"},    {"t_password", "firma"}}
            << choiceList(ListKind::Termine, 1, context());
        QTest::newRow("t3 25:00") << u"termine"_s
                                  << QVariantMap{{"t1", "x"}, {"t2", "01.02.2024"}, {"t3", "25:00"},
                                                 {"t5", ""},  {"t6", "F"},          {"t_password", "firma"}}
                                  << choiceList(ListKind::Termine, 0, context());
        QTest::newRow("t3 word, by keyword")
            << u"termine"_s << QVariantMap{{"t1", "x"}, {"t2", "01.02.2024"}, {"t3", "spät"},
                                           {"t5", ""},  {"t6", "F"},          {"t_password", "firma"}}
            << choiceList(ListKind::Termine, 1, context());
    }
    void invalidDatesFail() {
        QFETCH(QString, table);
        QFETCH(QVariantMap, row);
        QFETCH(ListSql, list);
        // Each data row gets its own file, named after its tag, so a bad date never reaches the
        // shared data file.
        Database db = Database::create(m_dir->file(QString::fromLatin1(QTest::currentDataTag()) + u".mdb"_s),
                                       FileKind::Data);
        // Address 1 is the customer that the invoice row names through rk_nr.
        insert(db.db(), u"adressen"_s, {{"ad_nummer", 1}, {"ad_name1", "Kunde"}, {"ad_password", "firma"}});
        insert(db.db(), table, row);
        // The list must fail as a whole. rows() then returns only the engine's error number,
        // whatever column is named as the tag.
        QCOMPARE(rows(db.db(), list, u"ad_name1"_s), QStringList{u"#3464"_s});
    }
};

// Runs the tests with a QCoreApplication and no GUI. That application is enough for the event
// processing and waits of the sums walk.
QTEST_GUILESS_MAIN(ListQueriesTest)
#include "tst_list_queries.moc"
