#include "Leistung_Form.h"

#include "CatalogueChoices.h"
#include "Controls.h"
#include "Database.h"
#include "SelfExtendingBox.h"
#include "Session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// Edits one service record on top of CatalogueWindow with the Services kind. The constructor
// creates the description, unit, price, VAT and group controls, lays them into the base grid and
// calls start last. The base class then calls the hooks below in its own order: fillChoices first,
// then showPresets or showEntry, and on OK leaveChoiceBoxes before fields.
Leistung_Form::Leistung_Form(CatalogueVariant variant, QTableView* list, QWidget* parent)
    : CatalogueWindow(CatalogueStore::Kind::Services, variant, list, parent) {
    // The object name follows the variant, matching the name the window is registered under.
    setObjectName(variant == CatalogueVariant::MainList ? QStringLiteral("Leistung_Form")
                                                        : QStringLiteral("Leistung1_Form"));
    setWindowTitle(QStringLiteral("Leistung"));

    l_t_bezeich = descriptionField(QStringLiteral("l_t_bezeich"));
    l_k_me = named(new QComboBox(this), QStringLiteral("l_k_me"));
    m_units = new SelfExtendingBox(l_k_me, CatalogueLookups::units(), this);
    // true: a click in the price selects its whole text as well as the focus does.
    l_t_ep = priceField(QStringLiteral("l_t_ep"), true);
    l_k_mwst = CatalogueChoices::numberedList(QStringLiteral("l_k_mwst"), this);
    l_k_wg = CatalogueChoices::numberedList(QStringLiteral("l_k_wg"), this);

    QGridLayout* grid = fieldGrid();
    grid->addWidget(labelFor(QStringLiteral("Bezeichnung: (maximal 255 Zeichen)"), l_t_bezeich), 0, 0, 1, 4);
    grid->addWidget(l_t_bezeich, 1, 0, 1, 4);
    grid->addWidget(labelFor(QStringLiteral("Mengeneinheit:"), l_k_me), 2, 0);
    grid->addWidget(l_k_me, 2, 1);
    grid->addWidget(labelFor(QStringLiteral("Einzelpreis:"), l_t_ep), 2, 2);
    grid->addWidget(l_t_ep, 2, 3);
    grid->addWidget(labelFor(QStringLiteral("MwSt-Satz:"), l_k_mwst), 3, 0);
    grid->addWidget(l_k_mwst, 3, 1);
    grid->addWidget(labelFor(QStringLiteral("Warengruppe:"), l_k_wg), 3, 2);
    grid->addWidget(l_k_wg, 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // "OK" is the default button here: Enter saves.
    start(QStringLiteral("OK"), true);
}

void Leistung_Form::fillChoices() {
    QSqlDatabase& db = Session::data().db();
    m_units->fill({});
    CatalogueChoices::fill(l_k_mwst, CatalogueStore::vatEntries(db));
    CatalogueChoices::fill(l_k_wg, CatalogueStore::groupEntries(db));
}

void Leistung_Form::showPresets() {
    l_t_bezeich->clear();
    // A new service starts with a zero price in two decimals and "Stück" as unit; VAT and group
    // keep the first entries fillChoices chose.
    l_t_ep->setText(Decimal().format(2));
    l_k_me->setEditText(QStringLiteral("Stück"));
}

void Leistung_Form::showEntry(const CatalogueStore::Entry& entry) {
    l_t_bezeich->setPlainText(entry.bezeich);
    l_t_ep->setText(entry.ep.format(2));
    l_k_me->setEditText(entry.me);
    // A stored number with no entry leaves the box with nothing chosen, so chosen() later returns
    // the loaded number unchanged.
    CatalogueChoices::choose(l_k_mwst, entry.mwst);
    CatalogueChoices::choose(l_k_wg, entry.wg);
}

std::optional<CatalogueStore::Entry> Leistung_Form::fields() {
    const std::optional<Decimal> ep = price(l_t_ep);
    // price() has already shown the message; returning nullopt keeps the dialog open.
    if (!ep)
        return std::nullopt;
    CatalogueStore::Entry entry;
    entry.bezeich = l_t_bezeich->toPlainText();
    entry.me = l_k_me->currentText();
    // Services keep the price as typed.
    entry.ep = *ep;
    // Falls back to the loaded record's number, 0 for a new one, when nothing is chosen.
    entry.mwst = CatalogueChoices::chosen(l_k_mwst, loaded().mwst);
    entry.wg = CatalogueChoices::chosen(l_k_wg, loaded().wg);
    return entry;
}

void Leistung_Form::leaveChoiceBoxes() {
    m_units->leave();
}
