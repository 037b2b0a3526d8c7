#include "PrintingWindows.h"

#include "Optionen_Form.h"
#include "WindowRegistry.h"

namespace PrintingWindows {

void registerAll() {
    WindowRegistry::add(QStringLiteral("Optionen_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        auto window = std::make_unique<Optionen_Form>(parent);
        if (!window->usable())
            return nullptr;
        return window;
    });
}

} // namespace PrintingWindows
