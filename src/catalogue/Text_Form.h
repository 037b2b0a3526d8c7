#pragma once

#include "CatalogueWindow.h"

// A text block printed before or after a document's lines, as g_aufruf says ("vortext" or "text").
class Text_Form : public CatalogueWindow {
    Q_OBJECT
public:
    Text_Form(CatalogueVariant variant, QTableView* list, QWidget* parent = nullptr);

private:
    void fillChoices() override {}
    void showPresets() override;
    void showEntry(const CatalogueStore::Entry& entry) override;
    std::optional<CatalogueStore::Entry> fields() override;

    QPlainTextEdit* t_t_bezeich;
};
