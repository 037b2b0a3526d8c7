#pragma once

#include <QString>

class QWidget;

// How every window lets the user pick a date.
namespace CalendarPicker {

enum class Outcome {
    Picked,   // OK or a double click on a day: `date` holds the chosen date
    NoDate,   // "kein Datum": the caller empties its field; `date` is empty
    Cancelled // "Abbrechen" or the window closed: the caller leaves its field as it was
};

struct Result {
    Outcome outcome;
    QString date; // g_arbeitsdatum as the calendar left it, "dd.mm.yyyy" or empty
};

// Sets g_arbeitsdatum to the start date (today when it is no date), shows the calendar modally and reports
// the choice. g_arbeitsdatum afterwards holds the picked date, the empty text, or the starting date.
Result pick(QWidget* parent, const QString& startDate);

} // namespace CalendarPicker
