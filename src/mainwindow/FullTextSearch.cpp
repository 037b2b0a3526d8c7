/*
 * Searches the records of a list, in list order, for the first one after a starting order tuple
 * whose record text holds one or two terms, with or without case. Matcher tests one record text.
 * walk reads a list query row by row until a match, the end or a deadline. Pass runs one search as
 * a series of slices, one per next call, and keeps its place between slices in m_after, m_lastKey,
 * m_nextFew and m_phase. Its phase comes from whether SearchIndex::lookup names records and
 * whether there are few of them. The phase changes only in next and scanSlice.
 */
#include "FullTextSearch.h"

#include "RawRows.h"

#include <algorithm>
#include <cstring>

namespace FullTextSearch {

namespace {

// Reading the clock on every row would cost more than the test itself, so walk and scanSlice read
// it at the 1st, 65th, 129th record of a slice, and so on.
constexpr int checkEvery = 64;

// Of many records the index names, the list is walked in its order this long before only they are read.
constexpr int manyInOrderMs = 1;
// The named records read at a time: at first few, as the first is often the match.
constexpr int firstBatch = 16;
// The batch doubles after each batch tested without a match: 16, 32, 64, 128, then 256 from there
// on.
constexpr int largestBatch = 256;

// Tests each byte for the high bit; UTF-8 sets it on every byte of a multi-byte character, so a
// clear text is pure ASCII.
bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// A byte search with memmem: the term must appear as the same UTF-8 bytes. Empty terms never reach
// this point, because occurs handles them first.
bool contains(std::string_view text, const QByteArray& term) {
    return memmem(text.data(), text.size(), term.constData(), size_t(term.size())) != nullptr;
}

} // namespace

// The terms are lowered once here rather than on every record. The QString copies serve the
// Unicode path and the UTF-8 copies serve the byte search.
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

// An empty or Null text never matches, even when both terms are empty. With m_either the terms are
// joined by OR, otherwise by AND.
bool Matcher::matches(std::string_view utf8, bool isNull) const {
    if (isNull || utf8.empty())
        return false;
    if (m_matchCase) {
        const bool first = occurs(utf8, m_first);
        return m_either ? first || occurs(utf8, m_second) : first && occurs(utf8, m_second);
    }
    // ASCII texts are lowered byte by byte, which is cheaper than building a QString; for these
    // texts the result equals toLower.
    if (isAscii(utf8)) {
        // Small letters of plain ASCII are the ASCII ones.
        thread_local std::string lowered;
        // The buffer is thread_local, so it keeps its capacity from record to record instead of
        // allocating again each time.
        lowered.assign(utf8);
        for (char& c : lowered)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        const bool first = occurs(lowered, m_first);
        return m_either ? first || occurs(lowered, m_second) : first && occurs(lowered, m_second);
    }
    // Other texts are decoded and lowered with QString::toLower, then searched against the lowered
    // QString terms, because lowered UTF-8 bytes could differ in length.
    const QString lowered = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toLower();
    const auto has = [&](const QString& term) { return term.isEmpty() || lowered.contains(term); };
    return m_either ? has(m_firstText) || has(m_secondText) : has(m_firstText) && has(m_secondText);
}

// Each row carries the record text in column 0 and the list's order members in columns 1 onwards,
// as rowsAfter builds them from recordText(aufruf).
Step walk(const QSqlDatabase& db, const ListSql& list, const QString& aufruf, const QVariantList& after,
          const Matcher& matcher, const QDeadlineTimer& deadline) {
    const int members = int(list.orderMembers().size());
    const ListSql::Statement rowsAfter = list.rowsAfter(SearchIndex::recordText(aufruf), after);
    RawRows rows(db, rowsAfter.text, rowsAfter.values);
    Step step;
    // Starts as `after`, so a slice that ends without a match or a timeout reports the tuple it
    // started from.
    step.tuple = after;
    // Copies the order members of the current row, columns 1 to members, into step.tuple so that
    // the caller can resume after this record.
    const auto keepTuple = [&] {
        step.tuple.clear();
        for (int i = 0; i < members; ++i)
            step.tuple << rows.value(1 + i);
    };
    while (rows.next()) {
        ++step.visited;
        if (matcher.matches(rows.text(0), rows.isNull(0))) {
            keepTuple();
            step.found = true;
            return step;
        }
        // The clock is read now and then; the next slice goes on after the last record visited.
        if (step.visited % checkEvery == 1 && deadline.hasExpired()) {
            // keepTuple stores this record's tuple, so the next slice begins after the last record
            // already tested and no record is tested twice.
            keepTuple();
            return step;
        }
    }
    // Reached only when the rows run out with no match before the deadline.
    step.ended = true;
    return step;
}

// Selects the order members of the record whose last order member equals `key`. The first row
// gives the tuple. members.last() needs at least one order member.
QVariantList tupleOf(const QSqlDatabase& db, const ListSql& list, const QVariant& key) {
    const QStringList members = list.orderMembers();
    const ListSql::Statement select = list.orderTupleOf(members.last(), key);
    RawRows rows(db, select.text, select.values);
    QVariantList tuple;
    if (rows.next())
        for (int i = 0; i < members.size(); ++i)
            tuple << rows.value(i);
    return tuple;
}

Pass::Pass(const QSqlDatabase& db, const ListSql& list, const QString& aufruf, const QVariantList& after,
           const Terms& terms)
    : m_db(db)
    , m_list(list)
    , m_aufruf(aufruf)
    , m_start(after)
    , m_matcher(terms)
    , m_after(after)
    , m_lookup(SearchIndex::lookup(db, aufruf, list, terms))
    , m_inOrderUntil(manyInOrderMs) {
    // Without a lookup the phase stays at its default, InOrder. With one, few named records are
    // sorted all at once; many are first walked in list order.
    if (m_lookup)
        m_phase = m_lookup->few() ? Phase::Few : Phase::ManyInOrder;
}

// Dispatches on m_phase. Each slice returns at a match, at the end, or once the deadline passes,
// and keeps where it stopped so that the next call resumes there.
Step Pass::next(const QDeadlineTimer& deadline) {
    switch (m_phase) {
    case Phase::Few:
        return fewSlice(deadline);
    case Phase::Named:
        return namedSlice(deadline);
    case Phase::Scanning:
        return scanSlice(deadline);
    case Phase::ManyInOrder: {
        Step step = walk(m_db, m_list, m_aufruf, m_after, m_matcher,
                         m_inOrderUntil < deadline ? m_inOrderUntil : deadline);
        m_after = step.tuple;
        // The pass moves to the named walk only once the in-order budget itself has run out. A
        // slice that stopped on the caller's deadline before that stays in ManyInOrder.
        if (!step.found && !step.ended && m_inOrderUntil.hasExpired())
            m_phase = Phase::Named;
        return step;
    }
    case Phase::InOrder:
    case Phase::InOrderToTheEnd:
        break;
    }
    // The first slice walks in list order; a search that goes on longer reads the list in table order.
    Step step = walk(m_db, m_list, m_aufruf, m_after, m_matcher, deadline);
    m_after = step.tuple;
    // InOrder gets a single slice. InOrderToTheEnd keeps walking in list order until a match or
    // the end.
    if (m_phase == Phase::InOrder && !step.found && !step.ended)
        m_phase = Phase::Scanning;
    return step;
}

// The keys restrict the list, and the walk starts after m_after. Because the keys were taken in
// list order, these records are exactly the next ones due.
Step Pass::tested(const QVariantList& keys) {
    // A batch is read whole at its first row: it is tested to its end, however late.
    return walk(m_db, SearchIndex::withKeys(m_list, keys), m_aufruf, m_after, m_matcher,
                QDeadlineTimer(QDeadlineTimer::Forever));
}

// On the first call it reads the tuples of all named records after m_start. Each call then tests
// them in growing batches from m_nextFew on.
Step Pass::fewSlice(const QDeadlineTimer& deadline) {
    const int members = int(m_list.orderMembers().size());
    if (!m_fewRead) {
        // Only their order tuples are read and sorted; their record texts are built as they are tested.
        const ListSql::Statement inOrder =
            SearchIndex::named(m_list, *m_lookup).rowsAfter(QStringLiteral("0"), m_start);
        RawRows rows(m_db, inOrder.text, inOrder.values);
        while (rows.next()) {
            QVariantList tuple;
            for (int i = 0; i < members; ++i)
                tuple << rows.value(1 + i);
            m_few.push_back(std::move(tuple));
        }
        m_fewRead = true;
    }
    Step step;
    step.tuple = m_after;
    size_t batch = firstBatch;
    // For example, with 100 tuples the batches cover indexes 0 to 15, 16 to 47, then 48 to 99,
    // because the batch of 64 is cut at the end of the list.
    while (m_nextFew < m_few.size()) {
        const size_t end = qMin(m_nextFew + batch, m_few.size());
        QVariantList keys;
        for (size_t i = m_nextFew; i < end; ++i)
            keys << m_few.at(i).last();
        Step part = tested(keys);
        step.visited += part.visited;
        if (part.found) {
            // The match reports the records visited across all batches of this slice, not only
            // those of its own batch.
            part.visited = step.visited;
            return part;
        }
        m_nextFew = end;
        // The last tuple of the batch becomes both the resume point and the reported tuple.
        m_after = step.tuple = m_few.at(end - 1);
        batch = qMin(batch * 2, size_t(largestBatch));
        // The deadline is checked only between batches, since a batch once started is tested to
        // its end.
        if (deadline.hasExpired())
            return step;
    }
    step.ended = true;
    return step;
}

Step Pass::namedSlice(const QDeadlineTimer& deadline) {
    if (!m_named) {
        // The key set is read once, at the first named slice, and the restricted list is kept for
        // all later slices.
        m_named = std::make_unique<KeySet>(SearchIndex::namedKeys(m_db, *m_lookup));
        m_namedList = m_named->restricted(m_list);
    }
    // Along the list's index, reading only the named records.
    Step step = walk(m_db, m_namedList, m_aufruf, m_after, m_matcher, deadline);
    m_after = step.tuple;
    return step;
}

// Reads every listed row in table order and collects the keys of matching records in m_hits. At
// the end, firstCollected picks the earliest of them in list order.
Step Pass::scanSlice(const QDeadlineTimer& deadline) {
    const QString key = m_list.orderMembers().last();
    ListSql scan = m_list;
    // The first table is read in its own order, no index: that is the quick way through all its rows.
    const qsizetype blank = scan.from.indexOf(QLatin1Char(' '));
    // NOT INDEXED goes after the first word of `from`, the first table. For example, "kunden k
    // JOIN x" becomes "kunden NOT INDEXED k JOIN x", and a bare "kunden" becomes "kunden NOT
    // INDEXED".
    scan.from = blank < 0
                    ? QString(scan.from + QStringLiteral(" NOT INDEXED"))
                    : QString(scan.from.left(blank) + QStringLiteral(" NOT INDEXED") + scan.from.mid(blank));
    // Only the record text and the key are read, which is all the collection needs.
    scan.columns = SearchIndex::recordText(m_aufruf) + QStringLiteral(", ") + key;
    scan.order.clear();
    scan.orderBy = key;
    // A later slice resumes after the key where the last one stopped. An existing filter is
    // wrapped in parentheses so that its ORs stay inside the AND.
    if (!m_lastKey.isNull()) {
        scan.where =
            (scan.where.isEmpty() ? QString() : QLatin1Char('(') + scan.where + QStringLiteral(") AND ")) +
            key + QStringLiteral(" > ?");
        scan.values << m_lastKey;
    }
    const ListSql::Statement select = scan.select();
    RawRows rows(m_db, select.text, select.values);
    Step step;
    while (rows.next()) {
        ++step.visited;
        if (m_matcher.matches(rows.text(0), rows.isNull(0))) {
            m_hits << rows.value(1);
            // Past 20000 hits the scan stops, and the following slices walk in list order from
            // m_after, which the InOrder slice left behind.
            if (m_hits.size() > mostCollected) {
                // So many matches that the next one in list order is near: walk there instead.
                m_phase = Phase::InOrderToTheEnd;
                return step;
            }
        }
        if (step.visited % checkEvery == 1 && deadline.hasExpired()) {
            // This row has already been tested and, if it matched, collected, so resuming with key
            // > m_lastKey counts nothing twice.
            m_lastKey = rows.value(1);
            return step;
        }
    }
    // The scan has reached the table's end. visited reports this slice's rows, not the rows
    // firstCollected reads.
    Step picked = firstCollected();
    picked.visited = step.visited;
    return picked;
}

// Reads the hits in list order after m_start and returns the first that still matches. With no
// hits, or none left, it reports the list as ended.
Step Pass::firstCollected() {
    Step step;
    step.ended = true;
    if (m_hits.isEmpty())
        return step;
    ListSql hits = m_list;
    // One placeholder per hit: three hits give "?, ?, ?" and so "key IN (?, ?, ?)".
    const QString marks = QStringList(m_hits.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    hits.where =
        (hits.where.isEmpty() ? QString() : QLatin1Char('(') + hits.where + QStringLiteral(") AND ")) +
        m_list.orderMembers().last() + QStringLiteral(" IN (") + marks + QLatin1Char(')');
    hits.values += m_hits;
    // The matcher decides again, on the record as it is now.
    const ListSql::Statement first = hits.rowsAfter(SearchIndex::recordText(m_aufruf), m_start);
    RawRows rows(m_db, first.text, first.values);
    while (rows.next()) {
        if (!m_matcher.matches(rows.text(0), rows.isNull(0)))
            continue;
        // A match clears ended, so the caller sees a found record and not the end of the list.
        step.ended = false;
        step.found = true;
        for (int i = 0; i < int(m_list.orderMembers().size()); ++i)
            step.tuple << rows.value(1 + i);
        return step;
    }
    return step;
}

} // namespace FullTextSearch
