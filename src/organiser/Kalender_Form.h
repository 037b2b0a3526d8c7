#pragma once

#include "CalendarSheet.h"

#include <QDate>
#include <QDialog>
#include <QVector>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

// The date picker of the whole program. It works on g_arbeitsdatum: the caller sets the date to start from,
// the calendar keeps it on the date shown, and after closing it holds the chosen date, the starting date
// ("Abbrechen" or closing the window) or the empty text ("kein Datum").
class Kalender_Form : public QDialog {
    Q_OBJECT
public:
    // Result code of "kein Datum"; OK and a double click on a day accept, everything else rejects.
    static constexpr int NoDate = 2;

    explicit Kalender_Form(QWidget* parent = nullptr);
    ~Kalender_Form() override;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSheet();
    QWidget* buildTools();
    void setUpEntryBox(QLineEdit* box, int length);
    // A handler run under the error rule.
    std::function<void()> guarded(void (Kalender_Form::*handler)());

    // Makes the date the working date and draws its month.
    void showDate(const QDate& date);
    void draw();
    void highlight(int cell);
    void showOutcome(const CalendarSheet::Outcome& outcome);

    void cellPressed(int cell);
    void cellDoubleClicked(int cell);
    void startDrag(int cell);
    void monthScrolled(int month);
    void yearScrolled(int year);
    void todayClicked();
    void entryEdited(QLineEdit* box, CalendarSheet::EntryBox kind);
    void directEntryClicked();
    void shiftClicked();
    void searchClicked();
    void dateDropped();
    void setEnlarged(bool enlarged);
    void noDateClicked();

    QString m_start;
    QDate m_date;
    int m_highlighted = -1;
    int m_clicked = -1;
    QPoint m_pressPosition;

    QLabel* k_l_datum_anzeige;
    QVector<QLabel*> k_l_tage;
    QVector<QLabel*> k_l_kw;
    QScrollBar* k_sh_jahr;
    QScrollBar* k_sh_monat;
    QPushButton* k_c_heute;
    QPushButton* k_c_ok;
    QPushButton* k_c_abbruch;
    QPushButton* k_c_keindatum;
    QPushButton* k_c_mehr;
    QPushButton* k_c_weniger;
    QFrame* m_tools;
    QLineEdit* k_t_tag;
    QLineEdit* k_t_monat;
    QLineEdit* k_t_jahr;
    QPushButton* k_c_zeigen1;
    QRadioButton* k_o_in;
    QRadioButton* k_o_vor;
    QLineEdit* k_t_in_vor;
    QPushButton* k_c_zeigen2;
    QLabel* k_l_datdiff_1;
    QLabel* k_l_datdiff_2;
    QLabel* k_l_datdiff;
    QRadioButton* k_o_naechstes;
    QRadioButton* k_o_letztes;
    QComboBox* k_k_ausw_tag;
    QComboBox* k_k_ausw_monat;
    QComboBox* k_k_ausw_wotag;
    QPushButton* k_c_zeigen3;
};
