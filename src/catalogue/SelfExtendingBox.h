#pragma once

#include "ChoiceLists.h"

#include <QObject>
#include <QString>

class QComboBox;
class QWidget;

// The lookup tables the catalogue windows keep: units of quantity and suppliers.
namespace CatalogueLookups {
const ChoiceLists::Box& units();
const ChoiceLists::Box& suppliers();
} // namespace CatalogueLookups

// An editable choice box over a lookup table that grows by what is typed: leaving it with a text no entry
// begins with stores the text; Shift+Del deletes the entry chosen last from the table and the list.
class SelfExtendingBox : public QObject {
    Q_OBJECT
public:
    // The window shows failures under its error rule.
    SelfExtendingBox(QComboBox* box, const ChoiceLists::Box& list, QWidget* window);

    // Fills the list from its table and shows the text.
    void fill(const QString& shown);
    // What leaving the box does; also done before saving, when Enter saved without leaving it.
    void leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deleteRemembered();

    QComboBox* m_box;
    const ChoiceLists::Box& m_list;
    QWidget* m_window;
    QString m_remembered;
    int m_position = -1;
};
