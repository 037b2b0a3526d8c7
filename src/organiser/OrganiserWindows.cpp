#include "OrganiserWindows.h"

#include "Kalender_Form.h"
#include "Termine_Form.h"
#include "WindowRegistry.h"

namespace OrganiserWindows {

void registerAll() {
    WindowRegistry::add(QStringLiteral("Kalender_Form"),
                        [](QWidget* parent) { return std::make_unique<Kalender_Form>(parent); });
    WindowRegistry::add(QStringLiteral("Termine_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        auto window = std::make_unique<Termine_Form>(parent);
        if (!window->usable())
            return nullptr;
        return window;
    });
}

} // namespace OrganiserWindows
