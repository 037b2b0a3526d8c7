#pragma once

#include "CatalogueWindow.h"

class QComboBox;
class SelfExtendingBox;

// An article of the catalogue: new, changed, deleted or copied.
class Material_Form : public CatalogueWindow {
    Q_OBJECT
public:
    Material_Form(CatalogueVariant variant, QTableView* list, QWidget* parent = nullptr);

private:
    void fillChoices() override;
    void showPresets() override;
    void showEntry(const CatalogueStore::Entry& entry) override;
    std::optional<CatalogueStore::Entry> fields() override;
    void leaveChoiceBoxes() override;

    QPlainTextEdit* m_t_bezeich;
    QLineEdit* m_t_ep;
    QComboBox* m_k_me;
    QComboBox* m_k_mwst;
    QComboBox* m_k_wg;
    QComboBox* m_k_lieferant;
    QLineEdit* m_t_artikelnr;
    SelfExtendingBox* m_units;
    SelfExtendingBox* m_suppliers;
};
