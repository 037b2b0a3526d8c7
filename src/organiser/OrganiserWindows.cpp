/*
 * Registers the organiser's windows with WindowRegistry by name, each as a factory that builds the
 * window on a given parent. The list-entry editors and Termine_Form return nullptr instead of a
 * window when usable() reports that the window closed at once for lack of a row. The calendar and
 * the two alarm windows are always built.
 */
#include "OrganiserWindows.h"

#include "Aufgaben_Form.h"
#include "Alarm_Form.h"
#include "Kalender_Form.h"
#include "Notizen_Form.h"
#include "Telefonliste_Form.h"
#include "Termine_Form.h"
#include "WindowRegistry.h"

namespace OrganiserWindows {

namespace {

// An editor of the main window's list; it opens nothing when the list has no row for its action.
template <typename Window> void addEntryEditor(const char* name) {
    // The return type is written out because the two returns, nullptr and a unique_ptr to Window,
    // differ in type; both convert to std::unique_ptr<QDialog>.
    WindowRegistry::add(QString::fromLatin1(name), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        auto window = std::make_unique<Window>(parent);
        if (!window->usable())
            return nullptr;
        return window;
    });
}

} // namespace

void registerAll() {
    WindowRegistry::add(QStringLiteral("Kalender_Form"),
                        [](QWidget* parent) { return std::make_unique<Kalender_Form>(parent); });
    addEntryEditor<Aufgaben_Form>("Aufgaben_Form");
    addEntryEditor<Notizen_Form>("Notizen_Form");
    addEntryEditor<Telefonliste_Form>("Telefonliste_Form");
    WindowRegistry::add(QStringLiteral("Termine_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        auto window = std::make_unique<Termine_Form>(parent);
        if (!window->usable())
            return nullptr;
        return window;
    });
    WindowRegistry::add(QStringLiteral("Alarm1_Form"),
                        [](QWidget* parent) { return std::make_unique<Alarm1_Form>(parent); });
    WindowRegistry::add(QStringLiteral("Alarm2_Form"),
                        [](QWidget* parent) { return std::make_unique<Alarm2_Form>(parent); });
}

} // namespace OrganiserWindows
