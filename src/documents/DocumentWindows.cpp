#include "DocumentWindows.h"

#include "Rechnung_Form.h"
#include "WindowRegistry.h"

namespace DocumentWindows {

void registerAll() {
    WindowRegistry::add(QStringLiteral("Rechnung_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        auto window = std::make_unique<Rechnung_Form>(parent);
        if (!window->usable())
            return nullptr;
        return window;
    });
}

} // namespace DocumentWindows
