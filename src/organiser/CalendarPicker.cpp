#include "CalendarPicker.h"

#include "Kalender_Form.h"
#include "Modul.h"
#include "Opener.h"

namespace CalendarPicker {

Result pick(QWidget* parent, const QString& startDate) {
    Modul::g_arbeitsdatum = startDate;
    Kalender_Form calendar(parent);
    Opener::instance().exec(calendar);
    // The way the window was closed decides: after "Abbrechen" on an empty field the working date is today,
    // which must not be taken for a choice.
    switch (calendar.result()) {
    case QDialog::Accepted:
        return {Outcome::Picked, Modul::g_arbeitsdatum};
    case Kalender_Form::NoDate:
        return {Outcome::NoDate, QString()};
    default:
        return {Outcome::Cancelled, Modul::g_arbeitsdatum};
    }
}

} // namespace CalendarPicker
