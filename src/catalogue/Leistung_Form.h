#pragma once

#include "CatalogueWindow.h"

class QComboBox;
class SelfExtendingBox;

// A service of the catalogue: new, changed, deleted or copied.
class Leistung_Form : public CatalogueWindow {
    Q_OBJECT
public:
    Leistung_Form(CatalogueVariant variant, QTableView* list, QWidget* parent = nullptr);

private:
    void fillChoices() override;
    void showPresets() override;
    void showEntry(const CatalogueStore::Entry& entry) override;
    std::optional<CatalogueStore::Entry> fields() override;
    void leaveChoiceBoxes() override;

    QPlainTextEdit* l_t_bezeich;
    QComboBox* l_k_me;
    QLineEdit* l_t_ep;
    QComboBox* l_k_mwst;
    QComboBox* l_k_wg;
    SelfExtendingBox* m_units;
};
