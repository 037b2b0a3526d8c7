#pragma once

#include "KeySet.h"
#include "ListSql.h"
#include "SearchIndex.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QSqlDatabase;

// The full-text search over the main window's list: every record's fields joined into one text, searched
// for one or two terms, record by record in list order.
namespace FullTextSearch {

using Terms = SearchIndex::Terms;

// Tests record texts for the terms. An empty term occurs in every text that is not itself empty.
class Matcher {
public:
    explicit Matcher(const Terms& terms);
    // `utf8` is the record text; a Null text (`isNull`) never matches.
    bool matches(std::string_view utf8, bool isNull) const;

private:
    bool occurs(std::string_view text, const QByteArray& term) const;

    QByteArray m_first, m_second; // in small letters unless the case counts
    QString m_firstText, m_secondText;
    bool m_either, m_matchCase;
};

struct Step {
    int visited = 0;    // records looked at
    bool found = false; // the last record visited matches
    bool ended = false; // the list ended without a further match
    QVariantList tuple; // order tuple of the last record visited (the match, if found)
};

// Visits the records of the list after the order tuple `after` (empty: from the first) until one matches,
// the list ends, or the deadline passes.
Step walk(const QSqlDatabase& db, const ListSql& list, const QString& aufruf, const QVariantList& after,
          const Matcher& matcher, const QDeadlineTimer& deadline);

// The order tuple of the listed record whose key (the list's last order member) is `key`; empty when the list
// does not hold it.
QVariantList tupleOf(const QSqlDatabase& db, const ListSql& list, const QVariant& key);

// One search from a record on, run in slices. Where the list has a search index and the terms can be looked
// up in it, only the records the index names are read, in list order: few of them are put in list order at
// once; of many, the list is walked in its order for a while, where they are met soon, and then along its
// index, reading only the records among them. Otherwise it walks the list in its order for a while, where a
// frequent term is found at once; then it reads the rest of the list in the table's own order, which is much
// quicker than going from record to record in list order, keeps the records that match, and takes the first
// of them in list order after the record it started from.
class Pass {
public:
    Pass(const QSqlDatabase& db, const ListSql& list, const QString& aufruf, const QVariantList& after,
         const Terms& terms);
    // Goes on until a match, the end of the list or the deadline; `visited` counts this slice's records.
    Step next(const QDeadlineTimer& deadline);

    // More matches than this are not collected: the walk in list order goes on instead.
    static constexpr int mostCollected = 20000;

private:
    Step scanSlice(const QDeadlineTimer& deadline);
    Step firstCollected();
    Step fewSlice(const QDeadlineTimer& deadline);
    Step namedSlice(const QDeadlineTimer& deadline);
    // Reads the records with these keys, which follow the walk's place in list order, until one matches.
    Step tested(const QVariantList& keys);

    QSqlDatabase m_db;
    ListSql m_list;
    QString m_aufruf;
    QVariantList m_start; // the order tuple the search started after
    Matcher m_matcher;
    enum class Phase {
        Few,             // the records the index names, put in list order
        ManyInOrder,     // many named: the list walked in its order for a while
        Named,           // many named: the list's index walked, the named records read
        InOrder,         // no index: the list walked in its order for a while
        Scanning,        // no index: the table read in its own order
        InOrderToTheEnd, // no index: too many matches to collect
    } m_phase = Phase::InOrder;
    QVariantList m_after; // of the walk in list order
    QVariant m_lastKey;   // of the scan in table order
    QVariantList m_hits;
    std::optional<SearchIndex::Lookup> m_lookup;
    std::vector<QVariantList>
        m_few; // the order tuples of the few named records after the start, in list order
    bool m_fewRead = false;
    size_t m_nextFew = 0;
    std::unique_ptr<KeySet> m_named; // the many named records
    ListSql m_namedList;             // the list restricted to them
    QDeadlineTimer m_inOrderUntil;
};

} // namespace FullTextSearch
