/*
 * Declares the notes window, which fills the three hooks of OrganiserEntryWindow with a keyword
 * field and a note field.
 */
#pragma once

#include "OrganiserEntryWindow.h"

// A short note under a keyword.
class Notizen_Form : public OrganiserEntryWindow {
    Q_OBJECT
public:
    explicit Notizen_Form(QWidget* parent = nullptr);

private:
    void showPresets() override;
    void showEntry(const OrganiserEntryStore::Entry& entry, Action action) override;
    void fieldsInto(OrganiserEntryStore::Entry& entry) const override;

    QLineEdit* n_stichwort;
    QPlainTextEdit* n_notiz;
};
