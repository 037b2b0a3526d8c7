#include "TextWindow.h"

#include "Sizing.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TextWindow::TextWindow(const QString& className, const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent) {
    setObjectName(className);
    setWindowTitle(title);
    setModal(true);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("i_l_text"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(Sizing::textWidth(64, label));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("i_c_ok"));
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    Sizing::keepOnScreen(this);
}
