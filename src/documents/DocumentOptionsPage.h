#pragma once

#include "DocumentPrintJob.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The document editor's options page (the fifth tab beside the catalogues): the letter salutation, what the
// print shows, the payment state and the history dates. Only the payment state and the history dates are
// stored; the rest lives in the open window, where printing reads it.
class DocumentOptionsPage : public QWidget {
    Q_OBJECT
public:
    explicit DocumentOptionsPage(QWidget* parent);

    void setSalutation(const QString& text);
    void setPaymentTextPreset(bool on);
    // "Ja" paid, "TB" part-paid, two blanks not paid.
    QString paid() const;
    void setPaid(const QString& stored);
    QString quoteDate() const;
    QString orderDate() const;
    void setQuoteDate(const QString& date);
    void setOrderDate(const QString& date);
    // The letter salutation and the print choices as the page shows them.
    void describePrint(DocumentPrintJob::Header& header) const;

Q_SIGNALS:
    // A click on a history date: the editor lets the user pick the date.
    void quoteDateClicked();
    void orderDateClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* r_t_briefanrede;
    QCheckBox* r_ch_briefanrede;
    QRadioButton* r_o_briefanrede[2];
    QCheckBox* r_ch_pdruck;
    QCheckBox* r_ch_zahlungstext;
    QCheckBox* r_ch_zwischensumme;
    QRadioButton* r_o_bezahlt[3];
    QLabel* r_l_ang_datum;
    QLabel* r_l_auf_datum;
};
