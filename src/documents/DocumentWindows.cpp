/*
 * Registers three dialog factories with WindowRegistry by name; a factory returns nullptr when its
 * window cannot open. Rechnung_Form is dropped if its constructor left it unusable. Memo_Form
 * takes its target from the shared Modul variables. Druck_Form opens only over a Rechnung_Form
 * parent and prints from it.
 */
#include "DocumentWindows.h"

#include "Database.h"
#include "DocumentPrinting.h"
#include "Modul.h"
#include "Memo_Form.h"
#include "Rechnung_Form.h"
#include "Session.h"
#include "WindowRegistry.h"

namespace DocumentWindows {

void registerAll() {
    WindowRegistry::add(QStringLiteral("Rechnung_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        auto window = std::make_unique<Rechnung_Form>(parent);
        if (!window->usable())
            return nullptr;
        return window;
    });
    WindowRegistry::add(QStringLiteral("Memo_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Memo_Form>(MemoRecords::fromSharedState(Session::data().db()), parent);
    });
    // The print window over the document editor, printing what g_druckart asks for.
    WindowRegistry::add(QStringLiteral("Druck_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        const auto* editor = qobject_cast<Rechnung_Form*>(parent);
        if (!editor)
            return nullptr;
        // The shared flags are set before DocumentPrinting::request builds the request from the
        // editor.
        Modul::g_belegmodus = QStringLiteral("1");
        Modul::g_nachspeichern = QStringLiteral("nein");
        return std::make_unique<Druck_Form>(
            DocumentPrinting::request(*editor, Modul::g_druckart.toInt()), parent);
    });
}

} // namespace DocumentWindows
