#include "AccessibleNames.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

bool isEntry(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// The label's text as read out: without access-key marks and the closing colon.
QString spoken(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text = text.simplified();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

QWidget* firstEntry(QLayout* layout) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget(); w && isEntry(w))
            return w;
        if (QLayout* inner = item->layout())
            if (QWidget* w = firstEntry(inner))
                return w;
    }
    return nullptr;
}

void name(QWidget* entry, const QLabel* label) {
    if (entry && entry->accessibleName().isEmpty() && !spoken(label->text()).isEmpty())
        entry->setAccessibleName(spoken(label->text()));
}

} // namespace

namespace AccessibleNames {

void fromLabels(QWidget* window) {
    for (auto* form : window->findChildren<QFormLayout*>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)
                                                    ? form->itemAt(row, QFormLayout::LabelRole)->widget()
                                                    : nullptr);
            QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
            if (!label || label->buddy() || !field || !field->layout())
                continue;
            if (QWidget* entry = firstEntry(field->layout()))
                label->setBuddy(entry);
        }
    }
    for (auto* label : window->findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy(); buddy && isEntry(buddy))
            name(buddy, label);
}

} // namespace AccessibleNames
