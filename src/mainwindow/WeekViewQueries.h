#pragma once

#include "ListQueries.h"

#include <QDate>
#include <QDateTime>

// The lists of the appointments' week view, made from the same pieces as the appointments' table view.
namespace WeekViewQueries {

// One day of the week: the day's appointments and every yearly birthday entry ("Geburtstag von ...") whose
// day and month are the day's, whatever its year; the user's own and the firm's, filtered by the boxes in
// the week's way and ordered by the sort choice. Read from the index ranges of the day and of the birthdays
// on that day and month.
ListSql day(int choice, const AppointmentBoxes& boxes, const QDate& date, const QDateTime& now,
            const ListContext& context);

// Every appointment the week view shows in some week: the user's own and the firm's, filtered by the boxes in
// the week's way and ordered by the sort choice. The full-text search walks it in the week view.
ListSql weeks(int choice, const AppointmentBoxes& boxes, const QDateTime& now, const ListContext& context);

// The one appointment a day's row stands for, as the main list the editors work on.
ListSql appointment(int choice, qint64 number, const QDateTime& now, const ListContext& context);

} // namespace WeekViewQueries
