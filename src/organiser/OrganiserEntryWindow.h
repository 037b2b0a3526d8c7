#pragma once

#include "OrganiserEntryStore.h"

#include <QDialog>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// What sets the task, note and phone-number editors apart beyond their fields.
struct OrganiserEntryKind {
    OrganiserEntryStore::Family family;
    const char* className;   // the window's name, also g_verknuepfung while it opens the memo window
    const char* title;       // the caption
    const char* memoCall;    // g_aufruf of the record's memo
    const char* memoCaption; // the memo button's text
    bool okIsDefault;        // Enter confirms the window (phone list); elsewhere it moves to the next field
};

// The editor of one row of an organiser list, opened from the main window's list (DBGrid1) on its current
// row in the action of g_bearbeitungsart: the options "Firma"/"privat", the stamps, the frame with "&OK"
// and "&Abbrechen" telling the action, the memo button, saving and deleting. The long note is kept here and
// written with the row by OK. A window builds its fields into fieldGrid() and calls start() at the end of
// its constructor.
class OrganiserEntryWindow : public QDialog {
    Q_OBJECT
public:
    enum Action { New = 0, Change = 1, Delete = 2, Copy = 3 };

    ~OrganiserEntryWindow() override;

    // False when the window closed at once because the list had no row for the action.
    bool usable() const { return m_usable; }

protected:
    OrganiserEntryWindow(const OrganiserEntryKind& kind, QWidget* parent);

    QGridLayout* fieldGrid() const { return m_fields; }
    void start();

    // A new row's fields.
    virtual void showPresets() = 0;
    // A stored row's fields for changing or deleting, or the fields a copy takes over.
    virtual void showEntry(const OrganiserEntryStore::Entry& entry, Action action) = 0;
    virtual void fieldsInto(OrganiserEntryStore::Entry& entry) const = 0;

    // A one-line field of at most `length` characters; a multi-line one, Tab leaving it.
    QLineEdit* lineField(const QString& name, int length);
    QPlainTextEdit* textField(const QString& name, int length);
    // A label for a control, so that its access key and its accessible name reach it.
    QLabel* labelFor(const QString& text, QWidget* control);
    // A button inserting " hh:mm Uhr " at the caret of `into`.
    QPushButton* timeButton(const QString& caption, QPlainTextEdit* into);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    std::optional<qint64> currentNumber() const;
    void showStamps(const QString& created, const QString& changed, const QString& user, bool emptyAsNow);
    void memoClicked();
    void save();

    const OrganiserEntryKind& m_kind;
    QTableView* m_list;
    int m_action = New;
    bool m_usable = true;
    bool m_delete = false;
    OrganiserEntryStore::Entry m_loaded;
    QString m_memo;
    QList<QLineEdit*> m_lineFields;

    QWidget* m_fieldArea;
    QGridLayout* m_fields;
    QLabel* L_wann;
    QLabel* L_geaendert;
    QLabel* L_wer;
    QRadioButton* opt_firma;
    QRadioButton* opt_privat;
    QPushButton* db_memo;
    QGroupBox* Frame_ok_abbrechen;
    QPushButton* db_ok;
    QPushButton* db_abbr;
};
