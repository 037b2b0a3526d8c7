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
    // The day's index ranges are few rows; the owner is tested on them, not read from its own index.
    for (ListSql::Statement& share : sql.shares)
        share.text.replace(QStringLiteral("t_password"),
                           SqlDialect::notIndexed(QStringLiteral("t_password")));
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
