#pragma once

#include "ListSql.h"

#include <QString>
#include <QVariantList>
#include <vector>

struct sqlite3_context;
struct sqlite3_value;

// A set of integer keys that statements test rows against while they walk an index, without building a
// table of them: the test needs only the key, which every index holds, so rows outside the set are passed
// over without being read. The condition holds for as long as the set lives.
class KeySet {
public:
    explicit KeySet(std::vector<qint64> keys);
    ~KeySet();
    KeySet(const KeySet&) = delete;
    KeySet& operator=(const KeySet&) = delete;

    // The list restricted to the rows whose key (the last member of its order) is in the set. The test comes
    // before the list's own conditions, so the rows outside the set are passed over on the index alone.
    ListSql restricted(const ListSql& list) const;
    bool contains(qint64 key) const;

    // The engine function behind the condition, key_in_set(key, set), registered on every connection.
    static void engineFunction(sqlite3_context* context, int count, sqlite3_value** arguments);

private:
    std::vector<qint64> m_keys; // ascending
    qint64 m_id;
};
