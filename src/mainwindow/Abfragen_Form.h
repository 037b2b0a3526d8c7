#pragma once

#include "QueryResults.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The serial-letter query: ranges of address fields, gender and the query lock pick the addresses that are
// copied into the serial-letter file, as a new result or added to the one there.
class Abfragen_Form : public QDialog {
    Q_OBJECT
public:
    explicit Abfragen_Form(QWidget* parent = nullptr);
    ~Abfragen_Form() override;

    // False when the choices could not be read; the message has been shown.
    bool usable() const { return m_usable; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillChoices();
    void pickDate(QLabel* label);
    // Empty inputs take the bounds they stand for, in view.
    void fillInDefaults();
    QueryResults::Criteria criteria() const;
    void okClicked();

    bool m_usable = false;

    QLineEdit* ab_t_name_von;
    QLineEdit* ab_t_name_bis;
    QComboBox* ab_k_ort_von;
    QComboBox* ab_k_ort_bis;
    QLineEdit* ab_t_plz_von;
    QLineEdit* ab_t_plz_bis;
    QComboBox* ab_k_strasse_von;
    QComboBox* ab_k_strasse_bis;
    QLabel* ab_l_geburt_von;
    QLabel* ab_l_geburt_bis;
    QComboBox* ab_k_stichwort_von;
    QComboBox* ab_k_stichwort_bis;
    QComboBox* ab_k_kategorie_von;
    QComboBox* ab_k_kategorie_bis;
    QLineEdit* ab_t_email_von;
    QLineEdit* ab_t_email_bis;
    QComboBox* ab_k_geschlecht;
    QCheckBox* ab_ch_abfragesperre;
    QRadioButton* ab_o_neu;
    QRadioButton* ab_o_hinzufuegen;
    QPushButton* ab_c_abbr;
    QPushButton* ab_c_ok;
};
