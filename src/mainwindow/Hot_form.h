#pragma once

#include "QuickNoteStore.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// One quick-access note: its title, its text and the caption of its button in the main window beneath,
// which follows every change of the caption box at once.
class Hot_form : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` holds the note's button h_c_hot<number>; the note is loaded at once, and a window whose
    // note could not be read is not usable (the message is shown).
    Hot_form(int number, QWidget* mainWindow);
    ~Hot_form() override;

    bool usable() const { return m_usable; }

    // The text a note's button shows for its caption: as typed, an ampersand being no access key.
    static QString buttonText(const QString& caption);

private:
    QuickNoteStore::Note shownNote() const;
    void captionEdited();
    void showOnButton(const QString& caption);
    void okClicked();

    int m_number;
    QPushButton* m_button; // the main window's button of this note, if there is one
    QuickNoteStore::Note m_loaded;
    QuickNoteStore::Note m_shown; // the texts as the boxes showed them on loading
    bool m_usable = false;

    QTextEdit* hot_t_1;
    QPlainTextEdit* hot_t_2;
    QTextEdit* hot_t_button;
    QPushButton* hot_c_ok;
    QPushButton* hot_c_abbr;
};
