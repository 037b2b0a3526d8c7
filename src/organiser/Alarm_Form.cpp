#include "Alarm_Form.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "Modul.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

AlarmWindow::AlarmWindow(const QString& name, QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Alarm"));
    // Above every other window, also of other programs, until OK.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);

    auto* picture = named(new QLabel(this), QStringLiteral("al_p_bild"));
    const int side = fontMetrics().height() * 3;
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
    auto* headline = new QLabel(QStringLiteral("Die Alarmzeit für folgenden Termin wurde erreicht !"), this);
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    al_l_stichwort = named(new QLabel(Modul::g_alarm_stichwort, this), QStringLiteral("al_l_stichwort"));
    al_l_termin = named(new QLabel(Modul::g_alarm_text, this), QStringLiteral("al_l_termin"));
    for (QLabel* label : {al_l_stichwort, al_l_termin}) {
        label->setFont(bold);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    auto* keywordLabel = new QLabel(QStringLiteral("Stichwort:"), this);
    auto* timeLabel = new QLabel(QStringLiteral("Termin :"), this);
    keywordLabel->setBuddy(al_l_stichwort);
    timeLabel->setBuddy(al_l_termin);
    a_c_ok = named(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("a_c_ok"));
    a_c_ok->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(headline, 0, 1, 1, 2);
    layout->addWidget(keywordLabel, 1, 1);
    layout->addWidget(al_l_stichwort, 1, 2);
    layout->addWidget(timeLabel, 2, 1);
    layout->addWidget(al_l_termin, 2, 2);
    layout->setColumnStretch(2, 1);
    layout->addWidget(a_c_ok, 3, 0, 1, 3, Qt::AlignHCenter);
    AccessibleNames::fromLabels(this);
    connect(a_c_ok, &QPushButton::clicked, this, &AlarmWindow::okClicked);
}

AlarmWindow::~AlarmWindow() {
    disconnectChildren(this);
}

void AlarmWindow::okClicked() {
    // An ordinary window again before it goes.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    accept();
}

Alarm1_Form::Alarm1_Form(QWidget* parent)
    : AlarmWindow(QStringLiteral("Alarm1_Form"), parent) {
}

Alarm2_Form::Alarm2_Form(QWidget* parent)
    : AlarmWindow(QStringLiteral("Alarm2_Form"), parent) {
}
