#pragma once

#include "CatalogueStore.h"

#include <QDialog>
#include <optional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// Where a catalogue window is opened from: the main window's list (action in g_bearbeitungsart) or the
// catalogue browser of the document editor (action in g_katalogmodus). Both edit the current record of the
// grid they are given and leave the saved record current in it.
enum class CatalogueVariant { MainList, DocumentCatalogue };

// What the article, service and text windows share: the action, the record stamp, the frame with "&OK" and
// "&Abbrechen", saving and repositioning the list. A window builds its fields into fieldGrid() and calls
// start() at the end of its constructor.
class CatalogueWindow : public QDialog {
    Q_OBJECT
public:
    ~CatalogueWindow() override;

    // False when the window closed at once because the list had no record for the action.
    bool usable() const { return m_usable; }

protected:
    CatalogueWindow(CatalogueStore::Kind kind, CatalogueVariant variant, QTableView* list, QWidget* parent);

    QGridLayout* fieldGrid() const { return m_fields; }
    CatalogueVariant variant() const { return m_variant; }
    // Adds the stamp row and the frame, names the controls and opens in the action's state.
    void start(const QString& okText, bool okIsDefault);

    // The choice lists, first thing when opening.
    virtual void fillChoices() = 0;
    // A new record's presets.
    virtual void showPresets() = 0;
    virtual void showEntry(const CatalogueStore::Entry& entry) = 0;
    // The fields as an entry; nullopt when a field is refused (its message is shown).
    virtual std::optional<CatalogueStore::Entry> fields() = 0;
    virtual void leaveChoiceBoxes() {}

    // Enter moves to the next field, as Tab does.
    void enterMovesOn(QWidget* control);
    // A price field whose whole text is selected when it gets the focus (and, if asked, on a click).
    QLineEdit* priceField(const QString& name, bool selectOnClick);
    // A multi-line description of at most 255 characters.
    QPlainTextEdit* descriptionField(const QString& name);
    // A label for a control, so that its access key and its accessible name reach it.
    QLabel* labelFor(const QString& text, QWidget* control);
    // The price typed, or nullopt after the message for a price that is no amount.
    std::optional<Decimal> price(const QLineEdit* field);
    // The entry the window was opened on (empty for a new one).
    const CatalogueStore::Entry& loaded() const { return m_loaded; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void showStamps(const QString& created, const QString& changed, const QString& user);
    void save();
    void showSaved(qint64 number);
    std::optional<qint64> currentNumber() const;

    CatalogueStore::Kind m_kind;
    CatalogueVariant m_variant;
    QTableView* m_list;
    int m_action = 0;
    bool m_usable = true;
    CatalogueStore::Entry m_loaded;
    QList<QLineEdit*> m_priceFields;
    QList<QLineEdit*> m_selectOnClick;
    QList<QWidget*> m_enterMovesOn;

    QGridLayout* m_fields;
    QLabel* L_wann;
    QLabel* L_geaendert;
    QLabel* L_wer;
    QGroupBox* Frame_ok_abbrechen;
    QPushButton* db_ok;
    QPushButton* db_abbr;
};
