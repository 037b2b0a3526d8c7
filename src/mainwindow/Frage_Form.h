#pragma once

#include "FullTextSearch.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class Haupt_Form;
class LazyTableModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;

// The full-text search beside the main window: walks the main window's list from its first record, or on
// from the current one, and makes the first record whose text holds the terms the current one there. It
// searches in short slices between the user's events, so both windows stay usable.
class Frage_Form : public QDialog {
    Q_OBJECT
public:
    explicit Frage_Form(QWidget* mainWindow);
    ~Frage_Form() override;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* mainGrid() const;
    LazyTableModel* mainList() const;
    // The main window while it shows the appointments' week; null otherwise.
    Haupt_Form* weekWindow() const;
    void searchClicked();
    void searchSlice();
    void stop();
    void foundAt(const QVariantList& tuple);
    void listEnded();
    void showProgress();
    void secondTermChanged();
    void firstTermLeft();

    QPointer<QWidget> m_main;
    bool m_found = false; // the last press found a record: the next one goes on after the current record
    QVariantList m_foundInWeek; // order tuple of the appointment found last in the week view
    int m_counter = 0;
    bool m_running = false;
    std::unique_ptr<FullTextSearch::Pass> m_pass;
    QTimer* m_slices;

    QComboBox* s_k_suchbegriff;
    QRadioButton* f_o_und;
    QRadioButton* f_o_oder;
    QLineEdit* f_t_suchbegriff1;
    QCheckBox* f_check_g_k;
    QPushButton* f_c_ja;
    QPushButton* f_c_nein;
    QProgressBar* ProgressBar1;
    QLabel* f_l_fertig;
};
