/*
 * Registers the six catalogue dialogs with WindowRegistry, each of the three editor classes once
 * for the main list and once for the document catalogue. The factory finds the DBGrid2 table view
 * in the parent, builds the dialog and returns nullptr when it found no record for its action.
 */
#include "CatalogueWindows.h"

#include "Leistung_Form.h"
#include "Material_Form.h"
#include "Text_Form.h"
#include "WindowRegistry.h"

#include <QTableView>

namespace CatalogueWindows {

namespace {

// The main window and the document editor both show their catalogue in the grid DBGrid2.
QTableView* catalogueGrid(QWidget* parent) {
    // A null parent or a missing grid gives no list, and the window then sees no current record.
    return parent ? parent->findChild<QTableView*>(QStringLiteral("DBGrid2")) : nullptr;
}

template <typename Window> void add(const char* name, CatalogueVariant variant) {
    WindowRegistry::add(QString::fromLatin1(name), [variant](QWidget* parent) -> std::unique_ptr<QDialog> {
        auto window = std::make_unique<Window>(variant, catalogueGrid(parent), parent);
        if (!window->usable())
            return nullptr;
        return window;
    });
}

} // namespace

void registerAll() {
    add<Material_Form>("Material_Form", CatalogueVariant::MainList);
    add<Leistung_Form>("Leistung_Form", CatalogueVariant::MainList);
    add<Text_Form>("Text_Form", CatalogueVariant::MainList);
    add<Material_Form>("Material1_Form", CatalogueVariant::DocumentCatalogue);
    add<Leistung_Form>("Leistung1_Form", CatalogueVariant::DocumentCatalogue);
    add<Text_Form>("Textr_Form", CatalogueVariant::DocumentCatalogue);
}

} // namespace CatalogueWindows
