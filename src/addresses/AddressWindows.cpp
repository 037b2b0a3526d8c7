#include "AddressWindows.h"

#include "Adressen_Form.h"
#include "PLZORT_Form.h"
#include "WindowRegistry.h"

namespace AddressWindows {

void registerAll() {
    WindowRegistry::add(QStringLiteral("Adressen_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        auto window = std::make_unique<Adressen_Form>(parent);
        if (!window->usable())
            return nullptr;
        return window;
    });
    WindowRegistry::add(QStringLiteral("PLZORT_Form"),
                        [](QWidget* parent) { return std::make_unique<PLZORT_Form>(parent); });
}

} // namespace AddressWindows
