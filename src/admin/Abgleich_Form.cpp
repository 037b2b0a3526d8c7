#include "Abgleich_Form.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "Database.h"
#include "DatabaseCheck.h"
#include "ErrorRule.h"
#include "Session.h"
#include "Sizing.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

Abgleich_Form::Abgleich_Form(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Abgleich_Form"));
    setWindowTitle(QStringLiteral("Datenbank überprüfen"));

    auto* text = new QLabel(
        QStringLiteral(
            "Es erfolgt ein Abgleich zwischen den Rechnungssummen und den einzelnen Rechnungszeilen, "
            "überflüssige Rechnungszeilen werden gelöscht. ") +
            QStringLiteral("\n\n") +
            QStringLiteral(
                "Dieser Vorgang kann je nach Datenmenge und Rechnergeschwindigkeit mehrere Minuten "
                "dauern. "),
        this);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    abg_progress = named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    abg_progress->setTextVisible(false);
    abg_progress->setAccessibleName(QStringLiteral("Fortschritt"));
    abg_c_abbr = button(QStringLiteral("&Abbrechen"), QStringLiteral("abg_c_abbr"), this);
    abg_c_start = button(QStringLiteral("&Start"), QStringLiteral("abg_c_start"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(abg_c_abbr);
    buttons->addWidget(abg_c_start);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addWidget(abg_progress);
    layout->addLayout(buttons);
    AccessibleNames::fromLabels(this);

    connect(abg_c_abbr, &QPushButton::clicked, this, &QDialog::reject);
    connect(abg_c_start, &QPushButton::clicked, this, &Abgleich_Form::startClicked);

    Sizing::fitToScreen(this, Sizing::pixels(QSize(6900, 3000), this));
}

Abgleich_Form::~Abgleich_Form() {
    disconnectChildren(this);
}

void Abgleich_Form::showProgress(int value) {
    abg_progress->setValue(value);
    // The window is drawn between the passes; what the user types meanwhile waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Abgleich_Form::startClicked() {
    abg_c_abbr->setEnabled(false);
    abg_c_start->setEnabled(false);
    const bool done = ErrorRule::run(this, [&] {
        DatabaseCheck::run(Session::data().db(), QDateTime::currentDateTime(),
                           [&](qint64 lines, bool finished) {
                               if (!finished)
                                   abg_progress->setMaximum(int(qMin<qint64>(lines + 1, INT_MAX)));
                               showProgress(finished ? abg_progress->maximum() : 0);
                           });
    });
    if (!done) {
        abg_c_abbr->setEnabled(true);
        return;
    }
    accept();
}
