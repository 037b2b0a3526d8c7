#include "FullTextSearch.h"

#include "RawRows.h"

#include <QStringList>
#include <cstring>

namespace FullTextSearch {

namespace {

constexpr int stepRows = 512;

// A number as text, whole numbers without decimals.
QString number(const char* column) {
    return QStringLiteral(
               "iif(%1 = CAST(%1 AS INTEGER), CAST(CAST(%1 AS INTEGER) AS TEXT), CAST(%1 AS TEXT))")
        .arg(QLatin1String(column));
}

QString blankNumber(const char* column) {
    return QStringLiteral("' ' || ") + number(column);
}

// Fields of the fixed part joined with || (so one Null makes the text Null), then the optional ones.
QString joined(const QStringList& fixed, const QStringList& optional = {}) {
    QStringList parts = fixed;
    for (const QString& o : optional)
        parts << QStringLiteral("ifnull(%1, '')").arg(o);
    return QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

QStringList columns(std::initializer_list<const char*> names) {
    QStringList result;
    for (const char* name : names)
        result << QString::fromLatin1(name);
    return result;
}

bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool contains(std::string_view text, const QByteArray& term) {
    return memmem(text.data(), text.size(), term.constData(), size_t(term.size())) != nullptr;
}

} // namespace

QString recordText(const QString& aufruf) {
    const auto is = [&](const char* name) { return aufruf == QLatin1String(name); };
    if (is("adressen"))
        return joined(
            QStringList{QStringLiteral("' ' || ad_nummer")} +
                columns({"ad_name1",        "ad_name2",     "ad_name3",       "ad_vorname",
                         "ad_anrede",       "ad_titel",     "ad_briefanrede", "ad_ansprech",
                         "ad_position",     "ad_abteilung", "ad_ort",         "ad_strasse",
                         "ad_plz",          "ad_postfach",  "ad_land",        "ad_telefon1",
                         "ad_telefon2",     "ad_direkt",    "ad_mobil",       "ad_privat",
                         "ad_fax",          "ad_email",     "ad_internet",    "ad_kundengruppe",
                         "ad_kategorie",    "ad_kundenart", "ad_zahlweise",   "ad_zahlungstext",
                         "ad_zahlungsziel", "ad_konto1",    "ad_blz1",        "ad_bank1",
                         "ad_konto2",       "ad_blz2",      "ad_bank2",       "ad_ansprechdurchwahl",
                         "ad_knralt"}),
            columns({"ad_geburt", "ad_memo"}));
    if (is("aufgaben"))
        return joined(columns({"a1", "a2", "a3"}), columns({"a_memo"}));
    if (is("telefon"))
        return joined(columns({"f1", "f2"}), columns({"f_memo"}));
    if (is("notizen"))
        return joined(columns({"n_stichwort", "n_notiz"}), columns({"n_memo"}));
    if (is("material"))
        return joined(columns({"m_bezeich", "m_me"}), {blankNumber("m_ep")});
    if (is("leistung"))
        return joined(columns({"l_bezeich"}), {number("l_ep")});
    if (is("text"))
        return joined(columns({"t_bezeich"}));
    if (is("termine"))
        return joined(columns({"t1", "t2", "t3", "t4", "t5", "t7"}), columns({"t_memo"}));
    if (is("ereignisse"))
        return joined(QStringList{number("r_nr")} +
                          columns({"rechnungs_nr", "r_datum", "r_betreff", "ad_name1", "r_bezahlt_jn"}) +
                          QStringList{blankNumber("mat"), blankNumber("lohn"), blankNumber("mwst"),
                                      blankNumber("netto"), blankNumber("gesamt")},
                      columns({"r_memo"}));
    return QStringLiteral("NULL");
}

Matcher::Matcher(const Terms& terms)
    : m_firstText(terms.matchCase ? terms.first : terms.first.toLower())
    , m_secondText(terms.matchCase ? terms.second : terms.second.toLower())
    , m_either(terms.either)
    , m_matchCase(terms.matchCase) {
    m_first = m_firstText.toUtf8();
    m_second = m_secondText.toUtf8();
}

bool Matcher::occurs(std::string_view text, const QByteArray& term) const {
    return term.isEmpty() || contains(text, term);
}

bool Matcher::matches(std::string_view utf8, bool isNull) const {
    if (isNull || utf8.empty())
        return false;
    if (m_matchCase) {
        const bool first = occurs(utf8, m_first);
        return m_either ? first || occurs(utf8, m_second) : first && occurs(utf8, m_second);
    }
    if (isAscii(utf8)) {
        // Small letters of plain ASCII are the ASCII ones.
        thread_local std::string lowered;
        lowered.assign(utf8);
        for (char& c : lowered)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        const bool first = occurs(lowered, m_first);
        return m_either ? first || occurs(lowered, m_second) : first && occurs(lowered, m_second);
    }
    const QString lowered = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toLower();
    const auto has = [&](const QString& term) { return term.isEmpty() || lowered.contains(term); };
    return m_either ? has(m_firstText) || has(m_secondText) : has(m_firstText) && has(m_secondText);
}

Step walk(const QSqlDatabase& db, const ListSql& list, const QString& aufruf, const QVariantList& after,
          const Matcher& matcher, const QDeadlineTimer& deadline) {
    ListSql texts = list;
    texts.columns = recordText(aufruf) + QStringLiteral(" AS record_text");
    const int members = int(list.orderMembers().size());
    Step step;
    step.tuple = after;
    do {
        const ListSql::Statement page = texts.page(step.tuple, stepRows);
        RawRows rows(db, page.text, page.values);
        int read = 0;
        while (rows.next()) {
            ++read;
            ++step.visited;
            const bool found = matcher.matches(rows.text(0), rows.isNull(0));
            // The next step goes on after the last record of this one, or the search after the match.
            if (found || read == stepRows) {
                step.tuple.clear();
                for (int i = 0; i < members; ++i)
                    step.tuple << rows.value(1 + i);
            }
            if (found) {
                step.found = true;
                return step;
            }
        }
        if (read < stepRows) {
            step.ended = true;
            return step;
        }
    } while (!deadline.hasExpired());
    return step;
}

} // namespace FullTextSearch
