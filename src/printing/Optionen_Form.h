#pragma once

#include <QDialog>
#include <QVariantMap>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

// The settings window: the one settings record, the VAT classes, the product groups and the invoice counter.
class Optionen_Form : public QDialog {
    Q_OBJECT
public:
    explicit Optionen_Form(QWidget* parent = nullptr);
    ~Optionen_Form() override;

    // False when the settings record could not be read (already reported).
    bool usable() const { return m_usable; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction, one frame per tab (Optionen_Form.cpp).
    QWidget* buildGeneral();
    QWidget* buildVatClasses();
    QWidget* buildProductGroups();
    QWidget* buildInvoicePrint();
    QWidget* buildListPrint();
    QWidget* buildStart();
    QWidget* buildHeaderText();
    QWidget* buildHeadLines();
    QWidget* buildReminders();
    QWidget* buildGraphic();
    QWidget* buildClosingTexts();
    QWidget* buildFooter();
    void showTab(int index);
    void moveOnWithEnter(QWidget* control);

    // The record and its controls, the counter, saving (Optionen_FormRecord.cpp).
    void fill(const QVariantMap& record);
    QVariantMap collect() const;
    void save();
    void applyStandard();
    void refreshCounter();
    bool counterRefused();

    // VAT classes and product groups (Optionen_FormTables.cpp).
    void loadVatClasses(qint64 current);
    void startVatEdit(bool isNew);
    void finishVatEdit();
    void cancelVatEdit();
    void pickValidFrom();
    void showVatEditing(bool editing);
    void loadGroups(qint64 current);
    void startGroupEdit(bool isNew);
    void finishGroupEdit();
    void cancelGroupEdit();
    void showGroupEditing(bool editing);

    // The company graphic (Optionen_FormGraphic.cpp).
    void showStoredGraphic(const QString& path);
    void chooseGraphic();
    bool showPicture(const QString& path);
    void clearPicture();
    void showPictureSize();
    void followFirstPageGraphic();
    void positionGraphic();

    bool m_usable = false;
    qint64 m_lastInvoice = 1;
    qint64 m_vatNumber = 0; // the class being edited, or the one to return to
    bool m_vatNew = false;
    qint64 m_groupNumber = 0;
    bool m_groupNew = false;

    QListWidget* TabStrip1;
    QStackedWidget* m_frames;
    QPushButton* o_c_standard;
    QLineEdit* o_t_lrnr;
    QButtonGroup* o_o_start;
    QButtonGroup* o_o_startkunde;

    QTableView* DBGrid1;
    QStandardItemModel* m_vatModel;
    QWidget* m_vatEdit;
    QLineEdit* mw_t_bezeich;
    QLineEdit* mw_t_satz;
    QLabel* mw_l_satz_ab;
    QLineEdit* mw_t_satz_alt;
    QWidget* m_vatCommands;

    QTableView* DBGrid2;
    QStandardItemModel* m_groupModel;
    QWidget* m_groupEdit;
    QLineEdit* wg_t_bezeich;
    QWidget* m_groupCommands;

    QLineEdit* icon_suchen;
    QCheckBox* o_ch_grafik1;
    QCheckBox* o_ch_grafik2;
    QCheckBox* o_ch_org;
    QScrollArea* m_previewArea;
    QLabel* Image1;
};
