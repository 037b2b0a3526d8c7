/*
 * Builds the phone list editor: a name field and a number field placed in the shared editor's
 * grid. The shared window does the loading, saving and deleting.
 */
#include "Telefonliste_Form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Kept at namespace scope because the window keeps only a reference to its kind. true makes Enter
// confirm the window.
const OrganiserEntryKind phones{OrganiserEntryStore::Family::PhoneNumbers,
                                "Telefonliste_Form",
                                "Telefonliste",
                                "telefon",
                                "lange Notiz zur Telefonnummer",
                                true};

} // namespace

Telefonliste_Form::Telefonliste_Form(QWidget* parent)
    : OrganiserEntryWindow(phones, parent) {
    f1 = lineField(QStringLiteral("f1"), 80);
    f2 = lineField(QStringLiteral("f2"), 30);

    QGridLayout* grid = fieldGrid();
    grid->addWidget(labelFor(QStringLiteral("Name:"), f1), 0, 0);
    grid->addWidget(f1, 0, 1);
    grid->addWidget(labelFor(QStringLiteral("Nummer :"), f2), 1, 0);
    grid->addWidget(f2, 1, 1, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    // start() comes last, once f1 and f2 exist, as the base class requires.
    start();
}

void Telefonliste_Form::showPresets() {
    f1->clear();
    f2->clear();
}

void Telefonliste_Form::showEntry(const OrganiserEntryStore::Entry& entry, Action) {
    f1->setText(entry.first);
    f2->setText(entry.second);
}

void Telefonliste_Form::fieldsInto(OrganiserEntryStore::Entry& entry) const {
    entry.first = f1->text();
    entry.second = f2->text();
}
