#include "WeekViewQueries.h"

#include "SortKeys.h"
#include "SqlDialect.h"
#include "WeekView.h"

namespace WeekViewQueries {

ListSql day(int choice, const AppointmentBoxes& boxes, const QDate& date, const QDateTime& now,
            const ListContext& context) {
    AppointmentQuery query = appointmentChoice(choice, boxes, true, now, context).query;
    query.g_sql_suche = {
        QStringLiteral("(%1 = ? OR (t1_birthday = 1 AND %2 = ?))")
            .arg(SqlDialect::dayNumber(QStringLiteral("t2")), SqlDialect::dayMonthKey(QStringLiteral("t2"))),
        {SortKeys::dayNumber(date.toString(QStringLiteral("dd.MM.yyyy"))), WeekView::birthdayKey(date)}};
    // The owner clause of the table view, which the list reads as the firm's and the user's shares.
    query.g_sql_besitzer = appointmentChoice(choice, boxes, false, now, context).query.g_sql_besitzer;
    ListSql sql = query.list();
    // The day's index ranges are few rows: the owners are tested on them in the same read, not merged from
    // the owner's index, and the rows are read at once.
    QStringList owners;
    for (const ListSql::Statement& share : sql.shares) {
        owners << QString(share.text)
                      .replace(QStringLiteral("t_password"),
                               SqlDialect::notIndexed(QStringLiteral("t_password")));
        sql.values += share.values;
    }
    if (!owners.isEmpty())
        sql.where = QStringLiteral("(%1) AND (%2)").arg(sql.where, owners.join(QStringLiteral(" OR ")));
    sql.shares.clear();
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
