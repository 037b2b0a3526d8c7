#include "SearchIndex.h"

#include "RawRows.h"
#include "Sql.h"

#include <QSqlQuery>

#include <algorithm>

namespace SearchIndex {

namespace {

// Qualifies the columns of one record text.
struct Row {
    QString prefix;
    QString operator()(const char* column) const { return prefix + QLatin1String(column); }
    QStringList operator()(std::initializer_list<const char*> columns) const {
        QStringList result;
        for (const char* column : columns)
            result << (*this)(column);
        return result;
    }
};

// A number as text, whole numbers without decimals.
QString number(const QString& column) {
    return QStringLiteral(
               "iif(%1 = CAST(%1 AS INTEGER), CAST(CAST(%1 AS INTEGER) AS TEXT), CAST(%1 AS TEXT))")
        .arg(column);
}

QString blankNumber(const QString& column) {
    return QStringLiteral("' ' || ") + number(column);
}

// Fields of the fixed part joined with || (so one Null makes the text Null), then the optional ones.
QString joined(const QStringList& fixed, const QStringList& optional = {}) {
    QStringList parts = fixed;
    for (const QString& o : optional)
        parts << QStringLiteral("ifnull(%1, '')").arg(o);
    return QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

// The fields of an address's record text after its number.
constexpr std::initializer_list<const char*> addressFields{
    "ad_name1",        "ad_name2",     "ad_name3",       "ad_vorname",
    "ad_anrede",       "ad_titel",     "ad_briefanrede", "ad_ansprech",
    "ad_position",     "ad_abteilung", "ad_ort",         "ad_strasse",
    "ad_plz",          "ad_postfach",  "ad_land",        "ad_telefon1",
    "ad_telefon2",     "ad_direkt",    "ad_mobil",       "ad_privat",
    "ad_fax",          "ad_email",     "ad_internet",    "ad_kundengruppe",
    "ad_kategorie",    "ad_kundenart", "ad_zahlweise",   "ad_zahlungstext",
    "ad_zahlungsziel", "ad_konto1",    "ad_blz1",        "ad_bank1",
    "ad_konto2",       "ad_blz2",      "ad_bank2",       "ad_ansprechdurchwahl",
    "ad_knralt"};
constexpr std::initializer_list<const char*> addressOptional{"ad_geburt", "ad_memo"};

// A list whose record texts are indexed: the table they come from (keyed by an integer primary key, so the
// engine never renumbers its rows) and the index table beside it.
struct Indexed {
    const char* aufruf;
    const char* table;
    const char* key;
    QStringList textColumns;
};

const QList<Indexed>& indexedLists() {
    static const QList<Indexed> lists = [] {
        QStringList address{QStringLiteral("ad_nummer")};
        for (const char* c : addressFields)
            address << QLatin1String(c);
        for (const char* c : addressOptional)
            address << QLatin1String(c);
        return QList<Indexed>{{"adressen", "adressen", "ad_nummer", address}};
    }();
    return lists;
}

const Indexed* indexedList(const QString& aufruf) {
    for (const Indexed& list : indexedLists())
        if (aufruf == QLatin1String(list.aufruf))
            return &list;
    return nullptr;
}

QString indexTable(const Indexed& list) {
    return QStringLiteral("search_") + QLatin1String(list.table);
}

// The index's characters in small letters agree with the search's in this range, one for one, apart from the
// capital dotted I, which the search writes as "i" and a combining dot: so a term is looked up without a
// final "i" (which might stand for it); every other character of a term must lie here.
constexpr char16_t foldedAlike = 0x250;

// The term as the index looks it up, or nothing when the index cannot be trusted with it.
std::optional<QList<uint>> lookedUp(const QString& term, bool matchCase) {
    QString text = term;
    if (!matchCase) {
        text = term.toLower();
        for (const QChar c : text)
            if (c.unicode() >= foldedAlike)
                return std::nullopt;
        while (text.endsWith(QLatin1Char('i')))
            text.chop(1);
    }
    const QList<uint> points = text.toUcs4();
    if (points.size() < 3)
        return std::nullopt;
    return points;
}

// The term's distinct three-character pieces.
QStringList piecesOf(const QList<uint>& points) {
    QStringList pieces;
    for (qsizetype i = 0; i + 3 <= points.size(); ++i) {
        const QString piece = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData() + i), 3);
        if (!pieces.contains(piece))
            pieces << piece;
    }
    return pieces;
}

// Records that hold a term hold every piece of it; a few of the rarest pieces name almost only those
// records and are read much quicker than all of them. A piece the index's word list does not show as written
// (it may fold it otherwise) is always kept.
QStringList rarest(const QSqlDatabase& db, const QString& index, const QStringList& all) {
    constexpr int kept = 3;
    if (all.size() <= kept)
        return all;
    // Of a long term, pieces spread over it are counted: enough to pick rare ones.
    constexpr qsizetype sampled = 8;
    QStringList pieces;
    for (qsizetype i = 0; i < qMin(sampled, all.size()); ++i)
        pieces << all.at(all.size() <= sampled ? i : i * (all.size() - 1) / (sampled - 1));
    const QString words = QStringLiteral("temp.%1_pieces").arg(index);
    Sql::exec(db, QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5vocab(main, %2, row)")
                      .arg(words, index));
    QVariantList values;
    for (const QString& piece : pieces)
        values << piece;
    QSqlQuery counted =
        Sql::exec(db,
                  QStringLiteral("SELECT term FROM %1 WHERE term IN (%2) ORDER BY doc")
                      .arg(words, QStringList(pieces.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                  values);
    QStringList listed;
    while (counted.next())
        listed << counted.value(0).toString();
    QStringList chosen;
    for (const QString& piece : pieces)
        if (!listed.contains(piece))
            chosen << piece;
    return chosen + listed.mid(0, kept);
}

// The pieces joined by AND, each quoted as a string of the index's query language.
QString allOf(const QStringList& pieces) {
    QStringList quoted;
    for (QString piece : pieces)
        quoted << QLatin1Char('"') + piece.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                      QLatin1Char('"');
    return QLatin1Char('(') + quoted.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// The list with its first table read by key or in the table's order, never along an index.
ListSql notIndexed(const ListSql& list) {
    ListSql result = list;
    const qsizetype blank = result.from.indexOf(QLatin1Char(' '));
    result.from =
        blank < 0
            ? QString(result.from + QStringLiteral(" NOT INDEXED"))
            : QString(result.from.left(blank) + QStringLiteral(" NOT INDEXED") + result.from.mid(blank));
    return result;
}

// The list's own conditions and one more.
ListSql alsoWhere(const ListSql& list, const QString& condition, const QVariantList& values) {
    ListSql result = list;
    result.where =
        (list.where.isEmpty() ? QString() : QLatin1Char('(') + list.where + QStringLiteral(") AND ")) +
        condition;
    result.values += values;
    return result;
}

} // namespace

QString recordText(const QString& aufruf, const QString& row) {
    const Row c{row.isEmpty() ? QString() : row + QLatin1Char('.')};
    const auto is = [&](const char* name) { return aufruf == QLatin1String(name); };
    if (is("adressen"))
        return joined(QStringList{QStringLiteral("' ' || ") + c("ad_nummer")} + c(addressFields),
                      c(addressOptional));
    if (is("aufgaben"))
        return joined(c({"a1", "a2", "a3"}), c({"a_memo"}));
    if (is("telefon"))
        return joined(c({"f1", "f2"}), c({"f_memo"}));
    if (is("notizen"))
        return joined(c({"n_stichwort", "n_notiz"}), c({"n_memo"}));
    if (is("material"))
        return joined(c({"m_bezeich", "m_me"}), {blankNumber(c("m_ep"))});
    if (is("leistung"))
        return joined(c({"l_bezeich"}), {number(c("l_ep"))});
    if (is("text"))
        return joined(c({"t_bezeich"}));
    if (is("termine"))
        return joined(c({"t1", "t2", "t3", "t4", "t5", "t7"}), c({"t_memo"}));
    if (is("ereignisse"))
        return joined(QStringList{number(c("r_nr"))} +
                          c({"rechnungs_nr", "r_datum", "r_betreff", "ad_name1", "r_bezahlt_jn"}) +
                          QStringList{blankNumber(c("mat")), blankNumber(c("lohn")), blankNumber(c("mwst")),
                                      blankNumber(c("netto")), blankNumber(c("gesamt"))},
                      c({"r_memo"}));
    return QStringLiteral("NULL");
}

QStringList createdBy(FileKind kind, int step) {
    if (kind != FileKind::Data || step != 7)
        return {};
    QStringList statements;
    for (const Indexed& list : indexedLists()) {
        const QString index = indexTable(list);
        const QString table = QLatin1String(list.table);
        const QString key = QLatin1String(list.key);
        const QString aufruf = QLatin1String(list.aufruf);
        // Only the pieces and the rows holding them are kept: no copy of the texts, no positions.
        statements << QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(record_text, content='', "
                                     "columnsize=0, detail=none, tokenize='trigram case_sensitive 0')")
                          .arg(index);
        statements << QStringLiteral("INSERT INTO %1 (rowid, record_text) SELECT %2, %3 FROM %4")
                          .arg(index, key, recordText(aufruf), table);
        // The index forgets a text by being given it again, exactly as it was added.
        const QString add = QStringLiteral("INSERT INTO %1 (rowid, record_text) VALUES (new.%2, %3);")
                                .arg(index, key, recordText(aufruf, QStringLiteral("new")));
        const QString forget =
            QStringLiteral("INSERT INTO %1 (%1, rowid, record_text) VALUES ('delete', old.%2, %3);")
                .arg(index, key, recordText(aufruf, QStringLiteral("old")));
        statements << QStringLiteral("CREATE TRIGGER %1_insert AFTER INSERT ON %2 BEGIN %3 END")
                          .arg(index, table, add);
        statements << QStringLiteral("CREATE TRIGGER %1_delete AFTER DELETE ON %2 BEGIN %3 END")
                          .arg(index, table, forget);
        statements << QStringLiteral("CREATE TRIGGER %1_update AFTER UPDATE OF %2 ON %3 BEGIN %4 %5 END")
                          .arg(index, list.textColumns.join(QStringLiteral(", ")), table, forget, add);
    }
    return statements;
}

namespace {
std::optional<Lookup> lookedUpIn(const QSqlDatabase& db, const Indexed& indexed, const ListSql& list,
                                 const Terms& terms);
} // namespace

std::optional<Lookup> lookup(const QSqlDatabase& db, const QString& aufruf, const ListSql& list,
                             const Terms& terms) {
    const Indexed* indexed = indexedList(aufruf);
    if (!indexed)
        return std::nullopt;
    // "Weitersuchen" asks again for the same terms. The index's query of the last ones is kept: any of a
    // term's pieces are held by every record that holds the term, whatever was written since, and the count
    // only chooses how the records are read.
    struct Last {
        QString connection, aufruf, first, second;
        bool either, matchCase;
        std::optional<Lookup> found;
    };
    static std::optional<Last> last;
    const Last asked{db.connectionName(), aufruf,          terms.first, terms.second,
                     terms.either,        terms.matchCase, {}};
    const auto same = [&](const Last& l) {
        return l.connection == asked.connection && l.aufruf == asked.aufruf && l.first == asked.first &&
               l.second == asked.second && l.either == asked.either && l.matchCase == asked.matchCase;
    };
    if (last && same(*last) && (!last->found || last->found->keyColumn == list.orderMembers().last()))
        return last->found;
    last = asked;
    last->found = lookedUpIn(db, *indexed, list, terms);
    return last->found;
}

namespace {

std::optional<Lookup> lookedUpIn(const QSqlDatabase& db, const Indexed& indexed, const ListSql& list,
                                 const Terms& terms) {
    const std::optional<QList<uint>> first = lookedUp(terms.first, terms.matchCase);
    const std::optional<QList<uint>> second = lookedUp(terms.second, terms.matchCase);
    const QString index = indexTable(indexed);
    const auto allPieces = [&](const QList<uint>& points) {
        return allOf(rarest(db, index, piecesOf(points)));
    };
    QString query;
    if (terms.either) {
        // Either term is enough: both must be looked up (an empty one matches every text).
        if (!first || !second)
            return std::nullopt;
        query = allPieces(*first) + QStringLiteral(" OR ") + allPieces(*second);
    } else if (first && second) {
        query = allPieces(*first) + QStringLiteral(" AND ") + allPieces(*second);
    } else if (first || second) {
        // Both must occur: the one that can be looked up narrows the records down enough.
        query = allPieces(first ? *first : *second);
    } else {
        return std::nullopt;
    }
    Lookup found;
    found.keys = QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ? ORDER BY rowid").arg(index);
    found.query = query;
    found.keyColumn = list.orderMembers().last();
    found.counted =
        Sql::scalar(
            db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %1 MATCH ? LIMIT ?)").arg(index),
            {query, Lookup::fewRecords})
            .toInt();
    return found;
}

} // namespace

ListSql named(const ListSql& list, const Lookup& lookup) {
    // The list's own conditions stay; the index only leaves out records that cannot match.
    return notIndexed(
        alsoWhere(list, QStringLiteral("%1 IN (%2)").arg(lookup.keyColumn, lookup.keys), {lookup.query}));
}

std::vector<qint64> namedKeys(const QSqlDatabase& db, const Lookup& lookup) {
    RawRows rows(db, lookup.keys, {lookup.query});
    std::vector<qint64> keys;
    while (rows.next())
        keys.push_back(rows.value(0).toLongLong());
    if (!std::is_sorted(keys.begin(), keys.end()))
        std::sort(keys.begin(), keys.end());
    return keys;
}

ListSql withKeys(const ListSql& list, const QVariantList& keys) {
    const QString marks = QStringList(keys.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    return notIndexed(
        alsoWhere(list, QStringLiteral("%1 IN (%2)").arg(list.orderMembers().last(), marks), keys));
}

} // namespace SearchIndex
