/*
 * Maps each organiser list family to its table and column names and builds the SQL for one row,
 * addressed by its number. read selects eight columns in a fixed order and turns them into an
 * Entry. save gives RecordWrite::save the field list, the creation column with its stored value,
 * and the stamp. remove deletes by key. Every function first calls columnsOf, so the family alone
 * decides every table and column name.
 */
#include "OrganiserEntryStore.h"

#include "DateText.h"
#include "RecordWrite.h"
#include "Sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace OrganiserEntryStore {

namespace {

// Column names of one family's table, filled by position in columnsOf.
struct Columns {
    const char* table;
    const char* key;
    const char* first;
    const char* second;
    const char* done; // nullptr where the family has none
    const char* flag;
    const char* ownerKey;
    const char* name;
    const char* erfasst;
    const char* geaendert;
    const char* memo;
    const char* mark;
};

// Tasks and Notes have their own tables. Every other family falls through to the tel_firma
// columns.
Columns columnsOf(Family family) {
    switch (family) {
    case Family::Tasks:
        return {"aufgaben",   "a_nummer", "a1",        "a2",          "a3",     "a4",
                "a_password", "a_name",   "a_erfasst", "a_geaendert", "a_memo", "a_memo_jn"};
    case Family::Notes:
        return {"notizen",    "n_nummer", "n_stichwort", "n_notiz",     nullptr,  "n_firma_privat",
                "n_password", "n_name",   "n_erfasst",   "n_geaendert", "n_memo", "n_memo_jn"};
    default:
        break;
    }
    return {"tel_firma",  "f_nummer", "f1",        "f2",          nullptr,  "f3",
            "f_password", "f_name",   "f_erfasst", "f_geaendert", "f_memo", "f_memo_jn"};
}

QString column(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

QString keyField(Family family) {
    return column(columnsOf(family).key);
}

std::optional<Entry> read(QSqlDatabase& db, Family family, qint64 number) {
    const Columns c = columnsOf(family);
    // A family without a done column selects the second text twice, so positions stay fixed: 0
    // first, 1 second, 2 done, 3 flag, 4 erfasst, 5 geaendert, 6 name, 7 memo. The key column
    // needs a second arg call because the first one fills only %1 to %9.
    QSqlQuery row = Sql::exec(db,
                              QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9 WHERE %10 = ?")
                                  .arg(column(c.first), column(c.second), column(c.done ? c.done : c.second),
                                       column(c.flag), column(c.erfasst), column(c.geaendert), column(c.name),
                                       column(c.memo), column(c.table))
                                  .arg(column(c.key)),
                              {number});
    // A missing row gives nullopt after the query has gone through Sql::checkAfterRead.
    if (!row.next()) {
        Sql::checkAfterRead(row);
        return std::nullopt;
    }
    Entry entry;
    entry.number = number;
    entry.first = row.value(0).toString();
    entry.second = row.value(1).toString();
    // Only tasks read column 2; for the others it repeats the second text and is dropped. The flag
    // then makes an entry private only for "P" or "p", while "F", an empty value or anything else
    // counts as firm.
    if (c.done)
        entry.done = row.value(2).toString();
    // The flag is read in either case, as older rows may hold it in small letters.
    entry.firm = row.value(3).toString().compare(QLatin1String("P"), Qt::CaseInsensitive) != 0;
    entry.erfasst = row.value(4).toString();
    entry.geaendert = row.value(5).toString();
    entry.name = row.value(6).toString();
    entry.memo = row.value(7).toString();
    return entry;
}

qint64 save(QSqlDatabase& db, Family family, const Entry& entry, const QString& user,
            const QString& privateKey, const QDateTime& now, RecordWrite::IfDeleted ifDeleted) {
    const Columns c = columnsOf(family);
    // One stamp value serves as the change stamp here and is also handed to RecordWrite as the
    // creation stamp.
    const QString stamp = DateText::stampValue(now);
    // The mark column gets "Ja" exactly when the memo has text, and is empty otherwise. A firm
    // entry stores "firma" as owner key, and a private one stores privateKey.
    QList<std::pair<QString, QVariant>> fields{
        {column(c.first), entry.first},
        {column(c.second), entry.second},
        {column(c.flag), entry.firm ? QStringLiteral("F") : QStringLiteral("P")},
        {column(c.ownerKey), entry.firm ? QStringLiteral("firma") : privateKey},
        {column(c.name), user},
        {column(c.geaendert), stamp},
        {column(c.memo), entry.memo},
        {column(c.mark), entry.memo.isEmpty() ? QStringLiteral("") : QStringLiteral("Ja")}};
    // Only tasks have a done column, so no other family writes one.
    if (c.done)
        fields.append({column(c.done), entry.done});

    // An entry.number of 0 stands for a row not stored yet.
    return RecordWrite::save(db, column(c.table), column(c.key), entry.number, fields, column(c.erfasst),
                             entry.erfasst, stamp, ifDeleted);
}

// The row is deleted by key alone, with no check on owner or flag.
void remove(QSqlDatabase& db, Family family, qint64 number) {
    const Columns c = columnsOf(family);
    Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(column(c.table), column(c.key)),
              {number});
}

} // namespace OrganiserEntryStore
