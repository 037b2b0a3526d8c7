#include "ErrorRule.h"

#include "Messages.h"
#include "Modul.h"

namespace ErrorRule {

void report(QWidget* parent, const AppError& error) {
    Modul::g_meldung = error.messageText();
    Messages::instance().show(parent, Modul::g_meldung);
}

} // namespace ErrorRule
