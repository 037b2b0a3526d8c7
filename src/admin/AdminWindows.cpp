#include "AdminWindows.h"

#include "Abgleich_Form.h"
#include "Benutzer_Form.h"
#include "DataFiles.h"
#include "Mehrplatz_Form.h"
#include "Siko_Form.h"
#include "Volumes.h"
#include "WindowRegistry.h"

namespace AdminWindows {

void registerAll() {
    WindowRegistry::add(QStringLiteral("Benutzer_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Benutzer_Form>(parent);
    });
    WindowRegistry::add(QStringLiteral("Mehrplatz_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Mehrplatz_Form>(DataFiles::programDirectory(), parent);
    });
    WindowRegistry::add(QStringLiteral("Siko_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Siko_Form>(DataFiles::programDirectory(), std::make_unique<Volumes>(),
                                           parent);
    });
    WindowRegistry::add(QStringLiteral("Abgleich_Form"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Abgleich_Form>(parent);
    });
}

} // namespace AdminWindows
