#include "OrganiserWindows.h"

#include "Alarm_Form.h"
#include "Kalender_Form.h"
#include "WindowRegistry.h"

namespace OrganiserWindows {

void registerAll() {
    WindowRegistry::add(QStringLiteral("Kalender_Form"),
                        [](QWidget* parent) { return std::make_unique<Kalender_Form>(parent); });
    WindowRegistry::add(QStringLiteral("Alarm1_Form"),
                        [](QWidget* parent) { return std::make_unique<Alarm1_Form>(parent); });
    WindowRegistry::add(QStringLiteral("Alarm2_Form"),
                        [](QWidget* parent) { return std::make_unique<Alarm2_Form>(parent); });
}

} // namespace OrganiserWindows
