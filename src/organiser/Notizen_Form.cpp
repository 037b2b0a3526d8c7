/*
 * Builds the notes window on the shared organiser entry window. It has a keyword line of up to 80
 * characters, a note of up to 255 characters, and a button that inserts the current time into the
 * note. Family Notes makes OrganiserEntryStore use the notizen table and its n_ columns.
 */
#include "Notizen_Form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// One kind record is shared by every notes window. Its family selects the notizen columns in
// OrganiserEntryStore::columnsOf.
const OrganiserEntryKind notes{OrganiserEntryStore::Family::Notes, "Notizen_Form", "Notizen", "notizen",
                               "lange Notiz zur Notiz erfassen",   false};

} // namespace

Notizen_Form::Notizen_Form(QWidget* parent)
    : OrganiserEntryWindow(notes, parent) {
    n_stichwort = lineField(QStringLiteral("n_stichwort"), 80);
    n_notiz = textField(QStringLiteral("n_notiz"), 255);

    QGridLayout* grid = fieldGrid();
    grid->addWidget(labelFor(QStringLiteral("Stichwort:"), n_stichwort), 0, 0);
    grid->addWidget(n_stichwort, 1, 0);
    grid->addWidget(labelFor(QStringLiteral("Notiz: (max. 255 Zeichen)"), n_notiz), 2, 0);
    grid->addWidget(n_notiz, 3, 0);
    grid->addWidget(timeButton(QStringLiteral("aktuelle Uhrzeit einfügen"), n_notiz), 4, 0, 1, 1,
                    Qt::AlignLeft);

    // start() must come last. It appends the memo button in the grid row after those used here,
    // and its open() calls showPresets or showEntry, which need both fields to exist.
    start();
}

void Notizen_Form::showPresets() {
    n_stichwort->clear();
    n_notiz->clear();
}

// The action is ignored, so Change, Delete and Copy all show the keyword and note as stored.
void Notizen_Form::showEntry(const OrganiserEntryStore::Entry& entry, Action) {
    n_stichwort->setText(entry.first);
    n_notiz->setPlainText(entry.second);
}

// first and second are written to n_stichwort and n_notiz by OrganiserEntryStore::save.
void Notizen_Form::fieldsInto(OrganiserEntryStore::Entry& entry) const {
    entry.first = n_stichwort->text();
    entry.second = n_notiz->toPlainText();
}
