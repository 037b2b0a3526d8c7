#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>

// Small helpers for building windows whose controls are found by name.
template <typename T> T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A push button that does not grab Enter: Enter moves between fields in this program.
inline QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setAutoDefault(false);
    return b;
}

// A password box shows "*" for each character, whatever character the platform's style would use.
inline void showAsPassword(QLineEdit* edit) {
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

// Called first in a window's destructor: the window's members are gone before Qt deletes its child controls,
// and a control that still signals while it goes (a combo box closing its list, say) must not reach them.
inline void disconnectChildren(QObject* window) {
    for (QObject* child : window->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, window, nullptr);
}
