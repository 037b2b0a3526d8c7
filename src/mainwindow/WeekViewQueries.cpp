#include "WeekViewQueries.h"

#include "SortKeys.h"
#include "SqlDialect.h"
#include "WeekView.h"

namespace {

// A yearly birthday entry and its "dd.mm", spelled as the expressions of the index that holds those entries
// with every column a day shows (the engine reads an index on expressions alone only when the query names
// the same expressions).
const QString birthdayEntry = QStringLiteral("substr(CAST(t1 AS TEXT), 1, 14) = 'Geburtstag von'");
const QString birthdayDayMonth = QStringLiteral("trim(substr(CAST(t2 AS TEXT), 1, 5))");

} // namespace

namespace WeekViewQueries {

ListSql weeks(int choice, const AppointmentBoxes& boxes, const QDateTime& now, const ListContext& context) {
    AppointmentQuery query = appointmentChoice(choice, boxes, true, now, context).query;
    query.g_sql_suche = {};
    // The owner clause of the table view, which the list reads as the firm's and the user's shares.
    query.g_sql_besitzer = appointmentChoice(choice, boxes, false, now, context).query.g_sql_besitzer;
    return query.list();
}

ListSql day(int choice, const AppointmentBoxes& boxes, const QDate& date, const QDateTime& now,
            const ListContext& context) {
    ListSql sql = weeks(choice, boxes, now, context);
    // The owners are tested on the day's few index entries in the same read, not merged from the owner's
    // index.
    QStringList owners;
    for (const ListSql::Statement& share : sql.shares) {
        owners << QString(share.text)
                      .replace(QStringLiteral("t_password"),
                               SqlDialect::notIndexed(QStringLiteral("t_password")));
        sql.values += share.values;
    }
    if (!owners.isEmpty())
        sql.where = sql.where.isEmpty()
                        ? owners.join(QStringLiteral(" OR "))
                        : QStringLiteral("(%1) AND (%2)").arg(sql.where, owners.join(QStringLiteral(" OR ")));
    // The day's appointments and the birthdays of other years on its day and month are two index ranges,
    // each in the order of the day list's index, so a screen of rows is read from each and merged, however
    // long the day.
    const QString dayColumn = SqlDialect::dayNumber(QStringLiteral("t2"));
    const int dayNumber = SortKeys::dayNumber(date.toString(QStringLiteral("dd.MM.yyyy")));
    sql.shares = {
        {QStringLiteral("%1 = ?").arg(dayColumn), {dayNumber}},
        {QStringLiteral("%1 AND %2 = ? AND %3 <> ?").arg(birthdayEntry, birthdayDayMonth, dayColumn),
         {WeekView::birthdayKey(date), dayNumber}}};
    // What the day grid shows, and the number a day's actions take: every field of the appointment and its
    // address is many times that much to read.
    sql.columns =
        QStringLiteral("termine.t_nummer, termine.t1, termine.t2, termine.t3, termine.t5, termine.t6, "
                       "termine.t_memo_jn, adressen.ad_name1, adressen.ad_ort");
    sql.countedTable.clear();
    sql.countedOwners.clear();
    sql.fewRows = true;
    // An appointment whose date is no date is in no day; the week reports it once for all seven days.
    sql.checkedDates.clear();
    sql.checkedTimes.clear();
    return sql;
}

ListSql appointment(int choice, qint64 number, const QDateTime& now, const ListContext& context) {
    AppointmentQuery query = appointmentChoice(choice, {}, true, now, context).query;
    query.g_sql_filter = {};
    query.g_sql_suche = {QStringLiteral("termine.t_nummer = ?"), {number}};
    query.g_sql_besitzer = {};
    ListSql sql = query.list();
    sql.checkedDates.clear();
    sql.checkedTimes.clear();
    return sql;
}

} // namespace WeekViewQueries
