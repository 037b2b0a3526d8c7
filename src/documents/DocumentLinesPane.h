#pragma once

#include "CatalogueBrowser.h"
#include "DocumentLineEntry.h"
#include "DocumentLineStore.h"

#include <QWidget>
#include <functional>
#include <optional>

class DocumentLinesModel;
class QCheckBox;
class QComboBox;
class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

// The lines half of the document editor: the line grid DBGrid1 with its filter and row height, the entry row
// with its line commands, the discount frame, the totals panel and, below, the catalogue browser. The editor
// opens a document in it, adds its options page as a further tab, and follows its state to enable its own
// commands.
class DocumentLinesPane : public QWidget {
    Q_OBJECT
public:
    enum class State {
        Idle,                 // the entry row is empty
        LineTaken,            // an entry was taken from a catalogue
        LineBeingChanged,     // a stored line is in the entry row; it stays stored until its line OK
        DiscountsBeingChanged // only the discount boxes
    };

    explicit DocumentLinesPane(QWidget* parent = nullptr);
    ~DocumentLinesPane() override;

    // Opens the document's lines and shows the article catalogue. A new document (only its reservation line
    // so far) keeps the discount frame and the line commands off until its first line is saved; an existing
    // one shows its totals.
    void open(const QString& belegart, qint64 number, qint64 customer, bool newDocument);
    // The document date that new lines carry ("dd.mm.yyyy", or empty when the editor's label holds none).
    void setDateSource(std::function<QString()> date) { m_date = std::move(date); }

    // The discount boxes; a text that is no number shows as "0".
    void setDiscounts(const QString& articles, const QString& services);
    QString articleDiscount() const;
    QString serviceDiscount() const;

    // Lists all lines of the document again (the editor's saving starts with it).
    void showAllLines();
    // Reads the lines again after the editor changed them (a new document date), and their totals.
    void reloadLines();
    // The lines listed now.
    QList<DocumentStore::Line> listedLines() const;
    // The editor's options page as the fifth tab of TabStrip3; returns its index.
    int addTab(const QString& caption, QWidget* page);
    void setTabCaption(int index, const QString& caption);
    // The editor's help marks beside the search field, the position and "Alternativposition".
    void placeHelpMarks(QWidget* search, QWidget* position, QWidget* alternative);

    State state() const { return m_state; }

Q_SIGNALS:
    void stateChanged(DocumentLinesPane::State state);
    // A line was saved from the entry row: the document has lines now.
    void lineSaved();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLineArea();
    QWidget* buildEntryRow();
    QWidget* buildDiscountFrame();
    QWidget* buildTotals();

    DocumentLineStore::Document document() const;
    void setState(State state);
    void enableLineCommands(bool enabled);
    void fillVatEntries();
    void chooseVatClass(int number);
    QString filterCode() const;
    // Lists the lines (keeping the filter) with their totals; `select` picks the current row: -1 the last,
    // else that row.
    void loadLines(int select);
    // The totals panel over the listed lines, computed as the document's stored sums are.
    void showTotals();

    void takeOver(const CatalogueBrowser::Entry& entry);
    void takeOverSelected();
    void takeOverAndSave();
    void saveLine();
    void resetEntryRow();
    void changeLine();
    void deleteLine();
    void discountClicked();
    void discountEdited(QLineEdit* box);
    std::optional<DocumentLineStore::Row> gridEdit(const DocumentLineStore::Row& row, int column,
                                                   const QString& text);
    void rowHeightStep(int steps);

    QString m_belegart;
    qint64 m_number = 0;
    qint64 m_customer = 0;
    std::function<QString()> m_date;
    State m_state = State::Idle;
    State m_stateBeforeDiscounts = State::Idle;
    std::optional<DocumentLineEntry::Kind> m_entryKind; // of the line in the entry row
    std::optional<qint64> m_changing;                   // the stored line being changed
    int m_productGroup = 0;                             // g_warengruppe
    int m_loadedRowHeight = 0;

    DocumentLinesModel* m_lines = nullptr;
    QList<QRadioButton*> m_filter;
    QRadioButton* r_o_vt = nullptr;
    QRadioButton* r_o_material = nullptr;
    QRadioButton* r_o_leistung = nullptr;
    QRadioButton* r_o_nt = nullptr;
    QRadioButton* r_o_alle = nullptr;
    QTableView* DBGrid1 = nullptr;
    QSpinBox* UpDown2 = nullptr;

    QLineEdit* r_t_pos = nullptr;
    QLineEdit* r_t_mlt = nullptr;
    QLineEdit* r_t_menge = nullptr;
    QLineEdit* r_t_me = nullptr;
    QPlainTextEdit* r_t_bezeichnung = nullptr;
    QComboBox* m_k_mwst = nullptr;
    QLineEdit* r_t_ep = nullptr;
    QCheckBox* r_ch_ap = nullptr;
    QPushButton* r_c_zeile_ok = nullptr;
    QPushButton* r_c_rbearbeiten = nullptr;
    QPushButton* r_c_rloeschen = nullptr;

    QGroupBox* Frame_rabatt = nullptr;
    QPushButton* r_c_rabatt = nullptr;
    QLineEdit* r_t_rabatt_m = nullptr;
    QLineEdit* r_t_rabatt_l = nullptr;

    QLabel* r_l_netto_m = nullptr;
    QLabel* r_l_netto_l = nullptr;
    QLabel* r_l_netto = nullptr;
    QLabel* r_l_mwst = nullptr;
    QLabel* r_l_brutto = nullptr;

    CatalogueBrowser* m_catalogue = nullptr;
    QBoxLayout* m_positionHelpSlot = nullptr;
    QBoxLayout* m_alternativeHelpSlot = nullptr;
};
