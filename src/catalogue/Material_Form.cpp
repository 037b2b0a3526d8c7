#include "Material_Form.h"

#include "CatalogueChoices.h"
#include "Controls.h"
#include "Database.h"
#include "SelfExtendingBox.h"
#include "Session.h"
#include "Sizing.h"
#include "WholeCharacters.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

Material_Form::Material_Form(CatalogueVariant variant, QTableView* list, QWidget* parent)
    : CatalogueWindow(CatalogueStore::Kind::Articles, variant, list, parent) {
    setObjectName(variant == CatalogueVariant::MainList ? QStringLiteral("Material_Form")
                                                        : QStringLiteral("Material1_Form"));
    setWindowTitle(QStringLiteral("Artikel"));

    m_t_bezeich = descriptionField(QStringLiteral("m_t_bezeich"));
    m_t_ep = priceField(QStringLiteral("m_t_ep"), false);
    m_k_me = named(new QComboBox(this), QStringLiteral("m_k_me"));
    m_units = new SelfExtendingBox(m_k_me, CatalogueLookups::units(), this);
    m_k_mwst = CatalogueChoices::numberedList(QStringLiteral("m_k_mwst"), this);
    m_k_wg = CatalogueChoices::numberedList(QStringLiteral("m_k_wg"), this);
    m_k_lieferant = named(new QComboBox(this), QStringLiteral("m_k_lieferant"));
    m_suppliers = new SelfExtendingBox(m_k_lieferant, CatalogueLookups::suppliers(), this);
    m_t_artikelnr = named(new QLineEdit(this), QStringLiteral("m_t_artikelnr"));
    limitLength(m_t_artikelnr, 30);
    Sizing::setCharacterWidth(m_t_artikelnr, 30);
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_t_ep, m_k_me, m_k_mwst, m_k_wg, m_k_lieferant, m_t_artikelnr})
        enterMovesOn(field);

    QGridLayout* grid = fieldGrid();
    grid->addWidget(labelFor(QStringLiteral("Bezeichnung: (maximal 255 Zeichen)"), m_t_bezeich), 0, 0, 1, 4);
    grid->addWidget(m_t_bezeich, 1, 0, 1, 4);
    grid->addWidget(labelFor(QStringLiteral("Einzelpreis:"), m_t_ep), 2, 0);
    grid->addWidget(m_t_ep, 2, 1);
    grid->addWidget(labelFor(QStringLiteral("Mengeneinheit:"), m_k_me), 2, 2);
    grid->addWidget(m_k_me, 2, 3);
    grid->addWidget(labelFor(QStringLiteral("MwSt-Satz:"), m_k_mwst), 3, 0);
    grid->addWidget(m_k_mwst, 3, 1);
    grid->addWidget(labelFor(QStringLiteral("Warengruppe:"), m_k_wg), 3, 2);
    grid->addWidget(m_k_wg, 3, 3);
    grid->addWidget(labelFor(QStringLiteral("Lieferant:"), m_k_lieferant), 4, 0);
    grid->addWidget(m_k_lieferant, 4, 1);
    grid->addWidget(labelFor(QStringLiteral("Artikel-Nr:"), m_t_artikelnr), 4, 2);
    grid->addWidget(m_t_artikelnr, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    start(QStringLiteral("&OK"), false);
}

void Material_Form::fillChoices() {
    QSqlDatabase& db = Session::data().db();
    m_suppliers->fill({});
    m_units->fill({});
    CatalogueChoices::fill(m_k_mwst, CatalogueStore::vatEntries(db));
    CatalogueChoices::fill(m_k_wg, CatalogueStore::groupEntries(db));
}

void Material_Form::showPresets() {
    m_t_bezeich->clear();
    m_t_ep->setText(Decimal().currency());
    m_k_me->setEditText(QStringLiteral("Stück"));
}

void Material_Form::showEntry(const CatalogueStore::Entry& entry) {
    m_t_bezeich->setPlainText(entry.bezeich);
    m_t_ep->setText(entry.ep.currency());
    m_k_me->setEditText(entry.me);
    m_k_lieferant->setEditText(entry.lieferant);
    m_t_artikelnr->setText(entry.artikelnr);
    CatalogueChoices::choose(m_k_mwst, entry.mwst);
    CatalogueChoices::choose(m_k_wg, entry.wg);
}

std::optional<CatalogueStore::Entry> Material_Form::fields() {
    const std::optional<Decimal> ep = price(m_t_ep);
    if (!ep)
        return std::nullopt;
    CatalogueStore::Entry entry;
    entry.bezeich = m_t_bezeich->toPlainText();
    entry.artikelnr = m_t_artikelnr->text();
    entry.lieferant = m_k_lieferant->currentText();
    entry.me = m_k_me->currentText();
    // Articles keep their price as the currency format shows it: to the cent.
    entry.ep = ep->round2();
    entry.mwst = CatalogueChoices::chosen(m_k_mwst, loaded().mwst);
    entry.wg = CatalogueChoices::chosen(m_k_wg, loaded().wg);
    return entry;
}

void Material_Form::leaveChoiceBoxes() {
    m_units->leave();
    m_suppliers->leave();
}
