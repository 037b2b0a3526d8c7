#include "Text_Form.h"

#include "Modul.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

CatalogueStore::Kind textKind() {
    return Modul::g_aufruf == QLatin1String("vortext") ? CatalogueStore::Kind::BeforeTexts
                                                       : CatalogueStore::Kind::AfterTexts;
}

} // namespace

Text_Form::Text_Form(CatalogueVariant variant, QTableView* list, QWidget* parent)
    : CatalogueWindow(textKind(), variant, list, parent) {
    setObjectName(variant == CatalogueVariant::MainList ? QStringLiteral("Text_Form")
                                                        : QStringLiteral("Textr_Form"));
    setWindowTitle(QStringLiteral("Text"));

    t_t_bezeich = descriptionField(QStringLiteral("t_t_bezeich"));
    QGridLayout* grid = fieldGrid();
    grid->addWidget(labelFor(QStringLiteral("Text: (max 255 Zeichen)"), t_t_bezeich), 0, 0);
    grid->addWidget(t_t_bezeich, 1, 0);

    start(QStringLiteral("&OK"), true);
}

void Text_Form::showPresets() {
    t_t_bezeich->clear();
}

void Text_Form::showEntry(const CatalogueStore::Entry& entry) {
    t_t_bezeich->setPlainText(entry.bezeich);
}

std::optional<CatalogueStore::Entry> Text_Form::fields() {
    CatalogueStore::Entry entry;
    entry.bezeich = t_t_bezeich->toPlainText();
    return entry;
}
