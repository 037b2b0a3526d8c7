#include "OrganiserWindows.h"

#include "Kalender_Form.h"
#include "WindowRegistry.h"

namespace OrganiserWindows {

void registerAll() {
    WindowRegistry::add(QStringLiteral("Kalender_Form"),
                        [](QWidget* parent) { return std::make_unique<Kalender_Form>(parent); });
}

} // namespace OrganiserWindows
