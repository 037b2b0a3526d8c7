/*
 * Builds the options page's widgets in two equal columns and converts between them and the stored
 * payment code, the history date labels and the print header. The salutation placement buttons
 * follow the salutation check box through a toggled connection. The page installs itself as event
 * filter on both date labels, so a press on an enabled label becomes quoteDateClicked or
 * orderDateClicked. paid and setPaid map the three payment buttons to and from the stored codes,
 * and describePrint copies the print choices into a DocumentPrintJob header. Every member pointer
 * is set only in the constructor, so the accessors rely on it having run.
 */
#include "DocumentOptionsPage.h"

#include "Sizing.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Returns an empty captioned group box owned by parent; each caller then gives it its own layout.
QGroupBox* frame(const QString& caption, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    return box;
}

} // namespace

DocumentOptionsPage::DocumentOptionsPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("r_p_optionen"));

    auto* salutation = frame(QStringLiteral("Briefanrede"), this);
    r_t_briefanrede = new QLineEdit(salutation);
    r_t_briefanrede->setObjectName(QStringLiteral("r_t_briefanrede"));
    r_t_briefanrede->setAccessibleName(QStringLiteral("Briefanrede"));
    Sizing::setCharacterWidth(r_t_briefanrede, 30);
    r_ch_briefanrede = new QCheckBox(QStringLiteral("Briefanrede drucken"), salutation);
    r_ch_briefanrede->setObjectName(QStringLiteral("r_ch_briefanrede"));
    const char* placements[] = {"vor Betreffzeile", "nach Betreffzeile"};
    auto* salutationLayout = new QGridLayout(salutation);
    salutationLayout->addWidget(r_t_briefanrede, 0, 0, 1, 2);
    salutationLayout->addWidget(r_ch_briefanrede, 1, 0, 1, 2);
    for (int i = 0; i < 2; ++i) {
        r_o_briefanrede[i] = new QRadioButton(QString::fromLatin1(placements[i]), salutation);
        r_o_briefanrede[i]->setObjectName(QStringLiteral("r_o_briefanrede_%1").arg(i));
        // The placement buttons start disabled because the salutation check box starts unchecked;
        // the lambda below enables them only while salutation printing is on.
        r_o_briefanrede[i]->setEnabled(false);
        salutationLayout->addWidget(r_o_briefanrede[i], 2, i);
    }
    // The default placement is "nach Betreffzeile", which describePrint writes as 1.
    r_o_briefanrede[1]->setChecked(true);
    connect(r_ch_briefanrede, &QCheckBox::toggled, this, [this](bool on) {
        for (QRadioButton* placement : r_o_briefanrede)
            placement->setEnabled(on);
    });

    auto* prices = frame(QStringLiteral("Preise"), this);
    r_ch_pdruck = new QCheckBox(QStringLiteral("Preise drucken"), prices);
    r_ch_pdruck->setObjectName(QStringLiteral("r_ch_pdruck"));
    r_ch_pdruck->setChecked(true);
    (new QVBoxLayout(prices))->addWidget(r_ch_pdruck);

    auto* payment = frame(QStringLiteral("Zahlungstext"), this);
    r_ch_zahlungstext = new QCheckBox(QStringLiteral("Zahlungstext drucken"), payment);
    r_ch_zahlungstext->setObjectName(QStringLiteral("r_ch_zahlungstext"));
    (new QVBoxLayout(payment))->addWidget(r_ch_zahlungstext);

    auto* subtotals = frame(QStringLiteral("Zwischensummen"), this);
    r_ch_zwischensumme =
        new QCheckBox(QStringLiteral("Summe Artikel und Summe Leistung ausweisen"), subtotals);
    r_ch_zwischensumme->setObjectName(QStringLiteral("r_ch_zwischensumme"));
    auto* note =
        new QLabel(QStringLiteral("(Bei Rabatt werden in jedem Fall die Summen ausgedruckt)"), subtotals);
    note->setWordWrap(true);
    auto* subtotalLayout = new QVBoxLayout(subtotals);
    subtotalLayout->addWidget(r_ch_zwischensumme);
    subtotalLayout->addWidget(note);

    auto* paidFrame = frame(QStringLiteral("Ist Bezahlung erfolgt?"), this);
    auto* paidLayout = new QHBoxLayout(paidFrame);
    const char* states[] = {"ja", "nein", "Teilbetrag"};
    for (int i = 0; i < 3; ++i) {
        r_o_bezahlt[i] = new QRadioButton(QString::fromLatin1(states[i]), paidFrame);
        r_o_bezahlt[i]->setObjectName(QStringLiteral("r_o_bezahlt_%1").arg(i));
        paidLayout->addWidget(r_o_bezahlt[i]);
    }
    // The default is "nein", which paid() reports as two blanks.
    r_o_bezahlt[1]->setChecked(true);

    auto* history = frame(QStringLiteral("Historie - entstanden durch"), this);
    auto* historyLayout = new QFormLayout(history);
    // Each tuple holds the member pointer to fill, the label's object name and its row caption.
    // The style sheet selects by that object name so only the label itself turns yellow. The
    // minimum width fits "00.00.0000" plus 8 pixels.
    for (auto [label, name, caption] : {std::tuple{&r_l_ang_datum, "r_l_ang_datum", "Angebot vom:"},
                                        std::tuple{&r_l_auf_datum, "r_l_auf_datum", "Auftrag vom:"}}) {
        *label = new QLabel(history);
        (*label)->setObjectName(QString::fromLatin1(name));
        (*label)->setStyleSheet(
            QStringLiteral("QLabel#%1 { background-color: #ffff80; }").arg(QLatin1String(name)));
        (*label)->setMinimumWidth((*label)->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) +
                                  8);
        (*label)->setCursor(Qt::PointingHandCursor);
        (*label)->installEventFilter(this);
        historyLayout->addRow(QString::fromUtf8(caption), *label);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(salutation);
    left->addWidget(paidFrame);
    left->addWidget(history);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(prices);
    right->addWidget(payment);
    right->addWidget(subtotals);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    // Both columns get stretch factor 1, so they share the width equally.
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
}

void DocumentOptionsPage::setSalutation(const QString& text) {
    r_t_briefanrede->setText(text);
}

void DocumentOptionsPage::setPaymentTextPreset(bool on) {
    r_ch_zahlungstext->setChecked(on);
}

QString DocumentOptionsPage::paid() const {
    // Button 0 gives "Ja" and button 2 gives "TB"; the middle button, or no checked button, falls
    // through to two blanks.
    if (r_o_bezahlt[0]->isChecked())
        return QStringLiteral("Ja");
    if (r_o_bezahlt[2]->isChecked())
        return QStringLiteral("TB");
    return QStringLiteral("  ");
}

void DocumentOptionsPage::setPaid(const QString& stored) {
    // Any text other than "TB" or "Ja", for example an empty string or two blanks, selects "nein".
    // The buttons share one group box and are auto-exclusive, so checking one clears the others.
    const int index = stored == QLatin1String("TB") ? 2 : stored == QLatin1String("Ja") ? 0 : 1;
    r_o_bezahlt[index]->setChecked(true);
}

void DocumentOptionsPage::describePrint(DocumentPrintJob::Header& header) const {
    header.r_t_briefanrede = r_t_briefanrede->text();
    header.r_ch_briefanrede = r_ch_briefanrede->isChecked();
    // The placement is written as 0 for "vor Betreffzeile" and 1 otherwise. A disabled button
    // keeps its checked state, so the header carries a placement even when r_ch_briefanrede is
    // off.
    header.r_o_briefanrede = r_o_briefanrede[0]->isChecked() ? 0 : 1;
    header.r_ch_pdruck = r_ch_pdruck->isChecked();
    header.r_ch_zwischensumme = r_ch_zwischensumme->isChecked();
    header.r_ch_zahlungstext = r_ch_zahlungstext->isChecked();
}

// Returns whatever the label shows, which is an empty string until setQuoteDate has been called.
QString DocumentOptionsPage::quoteDate() const {
    return r_l_ang_datum->text();
}

QString DocumentOptionsPage::orderDate() const {
    return r_l_auf_datum->text();
}

void DocumentOptionsPage::setQuoteDate(const QString& date) {
    r_l_ang_datum->setText(date);
}

void DocumentOptionsPage::setOrderDate(const QString& date) {
    r_l_auf_datum->setText(date);
}

bool DocumentOptionsPage::eventFilter(QObject* watched, QEvent* event) {
    // A press on an enabled date label emits that label's signal and returns true, which consumes
    // the press. Presses on a disabled label and all other events go on to the base class.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == r_l_ang_datum && r_l_ang_datum->isEnabled()) {
            Q_EMIT quoteDateClicked();
            return true;
        }
        if (watched == r_l_auf_datum && r_l_auf_datum->isEnabled()) {
            Q_EMIT orderDateClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
