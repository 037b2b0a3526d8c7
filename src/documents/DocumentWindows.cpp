#include "DocumentWindows.h"

#include "Database.h"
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
}

} // namespace DocumentWindows
