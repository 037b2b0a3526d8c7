#include "AdminWindows.h"

#include "Benutzer_Form.h"
#include "WindowRegistry.h"

namespace AdminWindows {

void registerAll() {
    WindowRegistry::add(QStringLiteral("Benutzer_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Benutzer_Form>(parent);
    });
}

} // namespace AdminWindows
