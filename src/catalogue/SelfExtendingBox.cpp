#include "SelfExtendingBox.h"

#include "ChoiceBoxes.h"
#include "Database.h"
#include "ErrorRule.h"
#include "Session.h"
#include "TextCut.h"
#include "WholeCharacters.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace CatalogueLookups {

const ChoiceLists::Box& units() {
    static const ChoiceLists::Box box{"Mengeneinheit:", "m_me", "aw_mengeneinheit", "mengeneinheit", 10};
    return box;
}

const ChoiceLists::Box& suppliers() {
    static const ChoiceLists::Box box{"Lieferant:", "m_lieferant", "aw_lieferant", "lieferant", 30};
    return box;
}

} // namespace CatalogueLookups

SelfExtendingBox::SelfExtendingBox(QComboBox* box, const ChoiceLists::Box& list, QWidget* window)
    : QObject(box)
    , m_box(box)
    , m_list(list)
    , m_window(window) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    limitLength(box->lineEdit(), list.storedLength);
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
    connect(box, &QComboBox::activated, this, [this](int position) {
        m_remembered = TextCut::left(m_box->itemText(position), m_list.storedLength);
        m_position = position;
    });
}

void SelfExtendingBox::fill(const QString& shown) {
    ChoiceBoxes::fill(m_box, ChoiceLists::entries(Session::data().db(), m_list), shown);
}

void SelfExtendingBox::leave() {
    const ChoiceLists::Leave result =
        ChoiceLists::leave(Session::data().db(), m_list, m_box->currentText(), ChoiceBoxes::listed(m_box));
    if (result.selected >= 0) {
        m_box->setCurrentIndex(result.selected);
        m_remembered = m_box->itemText(result.selected);
        m_position = result.selected;
        return;
    }
    if (result.addToList.isEmpty())
        return;
    const QString added = TextCut::left(result.addToList, m_list.storedLength);
    const int at = ChoiceBoxes::sortedPosition(m_box, added);
    m_box->insertItem(at, added);
    m_box->setCurrentIndex(at);
    m_remembered = added;
    m_position = at;
}

void SelfExtendingBox::deleteRemembered() {
    if (m_remembered.isEmpty() || !ChoiceLists::remove(Session::data().db(), m_list, m_remembered))
        return;
    ChoiceBoxes::removeKeepingText(m_box, m_position);
    m_remembered.clear();
    m_position = -1;
}

bool SelfExtendingBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers().testFlag(Qt::ShiftModifier)) {
            ErrorRule::run(m_window, [this] { deleteRemembered(); });
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Opening the box's own list is no leaving.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            ErrorRule::run(m_window, [this] { leave(); });
    }
    return QObject::eventFilter(watched, event);
}
