#include "ErrorRule.h"

#include "Messages.h"
#include "Modul.h"

#include <new>

namespace ErrorRule {

namespace {
// The numbers the engine gives these situations: out of memory, and an error defined by the application.
constexpr int outOfMemory = 7;
constexpr int applicationError = 1004;
} // namespace

void report(QWidget* parent, const AppError& error) {
    Modul::g_meldung = error.messageText();
    Messages::instance().show(parent, Modul::g_meldung);
}

AppError fromException(const std::exception& exception) {
    if (dynamic_cast<const std::bad_alloc*>(&exception))
        return {outOfMemory, QStringLiteral("Nicht genügend Speicher.")};
    const QString detail = QString::fromLocal8Bit(exception.what()).trimmed();
    return {applicationError, detail.isEmpty() ? QStringLiteral("Interner Programmfehler.")
                                               : QStringLiteral("Interner Programmfehler: ") + detail};
}

AppError unknownFailure() {
    return {applicationError, QStringLiteral("Unbekannter Programmfehler.")};
}

} // namespace ErrorRule
