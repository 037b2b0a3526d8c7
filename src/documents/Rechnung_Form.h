#pragma once

#include "DocumentKinds.h"
#include "DocumentPrintJob.h"

#include <QDialog>

class DocumentLinesPane;
class DocumentOptionsPage;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The document editor: one quote, order or invoice of the customer g_adressnummer, of the kind g_belegart,
// opened in the mode g_belegmodus (0 new, 1 existing, 3 converted from the preceding kind, 4 quote made
// into an invoice). It keeps the header; the lines, discounts and totals live in the lines area.
class Rechnung_Form : public QDialog {
    Q_OBJECT
public:
    // What the editor allows at the moment.
    enum class State {
        NewWithoutLine, // a new document before its first line: no saving, printing or memo
        Editing,
        LineBeingChanged,    // the entry row holds a line: no "&OK"
        DiscountBeingChanged // only the discount boxes
    };

    explicit Rechnung_Form(QWidget* parent = nullptr);
    ~Rechnung_Form() override;

    // False when the document could not be opened (no lines, or no number could be taken); the message was
    // shown and the window is not to be shown.
    bool usable() const { return m_usable; }

    const DocumentKind& kind() const { return *m_kind; }
    qint64 documentNumber() const { return m_number; }
    qint64 customerNumber() const { return m_customer; }
    // The document date, "dd.mm.yyyy", or empty when the label holds no valid date.
    QString documentDate() const;

    // Where the lines pane goes: the line grid, the entry row, the discounts, the totals and the catalogue
    // strip, whose fifth tab is optionsPage().
    QWidget* linesArea() const { return linesArea_; }
    DocumentOptionsPage* optionsPage() const { return m_options; }
    DocumentLinesPane* linesPane() const { return m_lines; }

    // The help marks beside the catalogue search, the position field and "Alternativposition", for the lines
    // pane to place beside those fields.
    QLabel* searchHelp() const { return m_marks[0]; }
    QLabel* positionHelp() const { return m_marks[1]; }
    QLabel* alternativeHelp() const { return m_marks[2]; }

    State state() const { return m_state; }
    void setState(State state);
    // The discount texts saved with the header.
    void setDiscounts(const QString& articles, const QString& services);
    QString articleDiscount() const;
    QString serviceDiscount() const;
    // What printing the document (druckart 0) or a reminder (1, 2) composes, from the controls as they are
    // and the address as the address editor last showed it.
    DocumentPrintJob printJob(int druckart) const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // construction (Rechnung_Form.cpp)
    QWidget* buildHead();
    QWidget* buildPrintFrame();
    QLabel* helpMark(int number, const QString& text, QWidget* parent);

    // opening (Rechnung_FormOpening.cpp)
    void open();
    void showCustomer();
    void openNew();
    bool openExisting();
    // Says which lines lost their VAT class; the document is refused saving and printing until they have one.
    void noticeMissingVatClasses();
    void showStamps(const QDateTime& created, const QDateTime& changed, const QString& user);
    void followLines();

    // commands (Rechnung_FormCommands.cpp)
    bool save(const QString& afterwards);
    void okClicked();
    void cancelClicked();
    void printClicked(int druckart);
    void memoClicked();
    void optionsClicked();
    void documentDateClicked();
    void historyDateClicked(bool quote);
    void toggleExternalNumbers();
    void takeExternalNumber();

    const DocumentKind* m_kind;
    int m_mode = 0;
    qint64 m_number = 0;
    qint64 m_customer = 0;
    bool m_usable = true;
    State m_state = State::Editing;
    bool m_hasLines = false; // a new document has none until its first line is saved
    QList<QWidget*> m_hints;
    QList<QLabel*> m_hintMarks;
    QLabel* m_marks[4] = {}; // by number: search, position, alternative, external number

    QLabel* r_l_rnummer;
    QLabel* r_l_rdatum;
    QLineEdit* r_t_art;
    QLabel* r_l_adresse;
    QLabel* L_wann;
    QLabel* L_geaendert;
    QLabel* L_wer;
    QPlainTextEdit* r_t_betreff;
    QLineEdit* r_t_extrnr;
    QPushButton* r_c_extern;
    QListWidget* r_l_extern;
    QWidget* linesArea_;
    DocumentOptionsPage* m_options;
    DocumentLinesPane* m_lines;
    int m_optionsTab = -1;
    QGroupBox* Frame_drucken;
    QPushButton* r_c_drucken;
    QPushButton* r_c_mahnung1;
    QPushButton* r_c_mahnung2;
    QPushButton* r_c_optionen;
    QPushButton* db_c_memo_rechnung;
    QPushButton* db_ok;
    QPushButton* db_abbr;
};
