#include "KeySet.h"

#include <algorithm>
#include <map>
#include <mutex>

#include <sqlite3.h>

namespace {

// The sets alive, by the number their conditions name.
std::mutex setsGuard;
std::map<qint64, const KeySet*> sets;
qint64 lastId = 0;

} // namespace

// 1 when the set holds the key; a set that is gone holds nothing. The set is looked up once per statement and
// kept with its bound number.
void KeySet::engineFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    auto* set = static_cast<const KeySet*>(sqlite3_get_auxdata(context, 1));
    if (!set) {
        {
            const std::lock_guard lock(setsGuard);
            const auto found = sets.find(sqlite3_value_int64(arguments[1]));
            set = found == sets.end() ? nullptr : found->second;
        }
        if (!set) {
            sqlite3_result_int(context, 0);
            return;
        }
        sqlite3_set_auxdata(context, 1, const_cast<KeySet*>(set), nullptr);
    }
    sqlite3_result_int(context, sqlite3_value_type(arguments[0]) == SQLITE_INTEGER &&
                                    set->contains(sqlite3_value_int64(arguments[0])));
}

KeySet::KeySet(std::vector<qint64> keys)
    : m_keys(std::move(keys)) {
    if (!std::is_sorted(m_keys.begin(), m_keys.end()))
        std::sort(m_keys.begin(), m_keys.end());
    const std::lock_guard lock(setsGuard);
    m_id = ++lastId;
    sets.emplace(m_id, this);
}

KeySet::~KeySet() {
    const std::lock_guard lock(setsGuard);
    sets.erase(m_id);
}

ListSql KeySet::restricted(const ListSql& list) const {
    ListSql result = list;
    result.where =
        QStringLiteral("key_in_set(%1, ?)").arg(list.orderMembers().last()) +
        (list.where.isEmpty() ? QString() : QStringLiteral(" AND (") + list.where + QLatin1Char(')'));
    result.values = QVariantList{m_id} + list.values;
    return result;
}

bool KeySet::contains(qint64 key) const {
    return std::binary_search(m_keys.begin(), m_keys.end(), key);
}
