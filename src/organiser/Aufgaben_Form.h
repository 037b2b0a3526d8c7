#pragma once

#include "OrganiserEntryWindow.h"

class QCheckBox;

// A task: its text, the date it was set and the date it was done, or "nicht beendet".
class Aufgaben_Form : public OrganiserEntryWindow {
    Q_OBJECT
public:
    explicit Aufgaben_Form(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPresets() override;
    void showEntry(const OrganiserEntryStore::Entry& entry, Action action) override;
    void fieldsInto(OrganiserEntryStore::Entry& entry) const override;

    void showOpen(bool open);
    void pickDate(QLabel* label);

    QString m_doneDate; // the done date shown while "nicht beendet" is not ticked
    QPlainTextEdit* a1;
    QLabel* a2;
    QLabel* a3;
    QCheckBox* nicht_beendet;
};
