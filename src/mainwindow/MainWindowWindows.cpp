/*
 * Registers three dialog factories with WindowRegistry by name. Each builds its dialog on the
 * given parent. Hot_form and Abfragen_Form give null when usable() is false; Frage_Form is always
 * returned.
 */
#include "MainWindowWindows.h"

#include "Abfragen_Form.h"
#include "Frage_Form.h"
#include "Haupt_Form.h"
#include "Hot_form.h"
#include "WindowRegistry.h"

namespace MainWindowWindows {

void registerAll() {
    WindowRegistry::add(QStringLiteral("Hot_form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        // A parent that is not a Haupt_Form, or null, gives note number 1.
        const auto* main = qobject_cast<Haupt_Form*>(parent);
        auto window = std::make_unique<Hot_form>(main ? main->quickNoteNumber() : 1, parent);
        if (!window->usable())
            return nullptr;
        return window;
    });
    WindowRegistry::add(QStringLiteral("Abfragen_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        auto window = std::make_unique<Abfragen_Form>(parent);
        if (!window->usable())
            return nullptr;
        return window;
    });
    WindowRegistry::add(QStringLiteral("Frage_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Frage_Form>(parent);
    });
}

} // namespace MainWindowWindows
