#pragma once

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
