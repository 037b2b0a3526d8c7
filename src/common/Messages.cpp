#include "Messages.h"

#include <QMessageBox>

#include <cstdio>

namespace {
std::unique_ptr<Messages>& current() {
    static std::unique_ptr<Messages> messages = std::make_unique<BoxMessages>();
    return messages;
}

QMessageBox::Icon boxIcon(Messages::Icon icon) {
    switch (icon) {
    case Messages::Icon::Information:
        return QMessageBox::Information;
    case Messages::Icon::Warning:
        return QMessageBox::Warning;
    case Messages::Icon::Critical:
        return QMessageBox::Critical;
    case Messages::Icon::Question:
        return QMessageBox::Question;
    case Messages::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString captionOr(const QString& title) {
    return title.isEmpty() ? QStringLiteral("Belvorn") : title;
}
} // namespace

Messages& Messages::instance() {
    return *current();
}

std::unique_ptr<Messages> Messages::install(std::unique_ptr<Messages> messages) {
    std::swap(current(), messages);
    return messages;
}

void BoxMessages::show(QWidget* parent, const QString& text, Icon icon, const QString& title) {
    QMessageBox box(boxIcon(icon), captionOr(title), text, QMessageBox::Ok, parent);
    box.exec();
}

bool BoxMessages::ask(QWidget* parent, const QString& text, Icon icon, const QString& title) {
    QMessageBox box(boxIcon(icon), captionOr(title), text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

void StreamMessages::show(QWidget*, const QString& text, Icon, const QString&) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool StreamMessages::ask(QWidget* parent, const QString& text, Icon icon, const QString& title) {
    show(parent, text, icon, title);
    return false;
}
