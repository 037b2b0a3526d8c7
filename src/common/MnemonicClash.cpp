#include "MnemonicClash.h"

#include <QAbstractButton>
#include <QEvent>
#include <QShortcutEvent>

namespace {

// Watches the button and its rival: Qt hands the ambiguous key to each of them in turn.
class ButtonFirst : public QObject {
public:
    explicit ButtonFirst(QAbstractButton* button)
        : QObject(button)
        , m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return QObject::eventFilter(watched, event);
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (!shortcut->isAmbiguous() || shortcut->key() != m_button->shortcut() || !m_button->isEnabled() ||
            !m_button->isVisible())
            return QObject::eventFilter(watched, event);
        m_button->click();
        return true;
    }

private:
    QAbstractButton* m_button;
};

} // namespace

namespace MnemonicClash {

void buttonWins(QAbstractButton* button, QWidget* tabs) {
    auto* filter = new ButtonFirst(button);
    button->installEventFilter(filter);
    tabs->installEventFilter(filter);
}

} // namespace MnemonicClash
