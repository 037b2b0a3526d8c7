/*
 * Declares the phone list editor, whose two line fields map to an entry's first and second texts.
 */
#pragma once

#include "OrganiserEntryWindow.h"

// A name with its phone number.
class Telefonliste_Form : public OrganiserEntryWindow {
    Q_OBJECT
public:
    explicit Telefonliste_Form(QWidget* parent = nullptr);

private:
    void showPresets() override;
    void showEntry(const OrganiserEntryStore::Entry& entry, Action action) override;
    void fieldsInto(OrganiserEntryStore::Entry& entry) const override;

    QLineEdit* f1;
    QLineEdit* f2;
};
