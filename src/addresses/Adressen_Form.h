#pragma once

#include "AddressStore.h"

#include <QDialog>
#include <QVector>
#include <optional>

class LazyTableModel;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableView;

// The customer record with its quotes, orders and invoices. Opened by the main window in the mode of
// g_bearbeitungsart for the customer g_adressnummer.
class Adressen_Form : public QDialog {
    Q_OBJECT
public:
    explicit Adressen_Form(QWidget* parent = nullptr);
    ~Adressen_Form() override;

    qint64 customerNumber() const { return m_number; }
    // False when a new customer's number could not be taken (the file is locked, full or read-only), so typed
    // data could never be saved, or when the customer is another user's private one: the window is not shown.
    bool usable() const { return !m_unusable; }

private:
    // construction (Adressen_Form.cpp)
    QWidget* buildAddressPage();
    QWidget* buildPhonePage();
    QWidget* buildNotesPage();
    QWidget* buildDocumentPanel();
    QLineEdit* field(const char* name, int length, QWidget* parent);
    QComboBox* choiceBox(int index, QWidget* parent);
    QWidget* helpMark(int number, const QString& text, QWidget* parent);
    void open();
    void takeNewNumber();
    void loadRecord(bool copy);
    void showStamps(const QDateTime& created, const QDateTime& changed, const QString& user, bool emptyAsNow);
    void showPage(int page);

    // fields and rules (Adressen_FormFields.cpp)
    void fillChoiceLists();
    void leaveChoiceBox(int index);
    void deleteChoiceEntry(int index);
    void setBirthday(const QString& text);
    void pickBirthday();
    AddressStore::Address fieldValues() const;
    bool storeAddress(bool withNameCheck);
    void saveClicked();
    void deleteCustomer();
    void cancelClicked();
    void closeEditor(int result);
    void copyToClipboard();
    void insertNoteStamp();
    void clearNotes();
    void toggleExternalNumbers();
    void openMail();
    void openWeb();
    void openPostalCodes();

    // documents (Adressen_FormDocuments.cpp)
    void documentTabChanged(int tab);
    void loadDocuments();
    void documentCommand(int index);
    QVariant currentDocument(const QString& field) const;
    void selectDocumentTab(const QString& belegart);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

    int m_mode = 1;
    qint64 m_number = 0;
    QString m_externalAtOpening;
    bool m_storedWithExternal = false;
    QString m_birthday; // "dd.mm.yyyy" or empty
    bool m_closing = false;
    bool m_unusable = false;
    struct Remembered {
        QString text;
        int position = -1;
    };
    QVector<Remembered> m_remembered;
    LazyTableModel* m_documents;

    QLabel* L_wann;
    QLabel* L_geaendert;
    QLabel* L_wer;
    QTabBar* TabStrip_adresse;
    QVector<QWidget*> m_pages;
    QLabel* ad_l_knr;
    QLineEdit* ad_knralt;
    QListWidget* ad_l_extern;
    QLineEdit* ad_name1;
    QLabel* ad_l_geburt;
    QLabel* ad_l_alter;
    QCheckBox* ad_ch_geburt;
    QCheckBox* ad_ch_abfragesperre;
    QLineEdit* ad_telefon1;
    QLineEdit* ad_email;
    QLineEdit* ad_internet;
    QPlainTextEdit* ad_t_notiz;
    QVector<QComboBox*> aw_Combo1;
    QRadioButton* ad_o_firma;
    QRadioButton* ad_o_privat;
    QGroupBox* Frame_ok_abbrechen;
    QPushButton* db_ok;
    QPushButton* db_abbr;
    QProgressBar* ad_pb_speichern;
    QVector<QFrame*> m_hints;
    QVector<QLabel*> m_hintMarks;

    QTabBar* TabStrip1;
    QTableView* DBGrid1;
    QLabel* a_l_anzg;
    QLabel* a_l_matg;
    QLabel* a_l_leig;
    QLabel* a_l_nettog;
    QLabel* a_l_gesg;
    QComboBox* r_co_jahr;
    QCheckBox* ad_ch_jahre;
    QVector<QPushButton*> db_neu_erg;
    QFrame* m_documentFrame;
};
