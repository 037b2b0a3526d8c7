/*
 * Helpers for editable combo boxes whose shown text must survive changes to their list. fill and
 * removeKeepingText set the current index to -1 and then put the text back, so what the user sees
 * stays while no entry is selected. sortedPosition finds where a new entry goes by German
 * ordering, and listed copies out the item texts.
 */
#include "ChoiceBoxes.h"

#include "SqlFunctions.h"

#include <QComboBox>

namespace ChoiceBoxes {

void fill(QComboBox* box, const QStringList& entries, const QString& shown) {
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}

QStringList listed(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Linear scan that stops at the first item not below text, so an equal entry gets the new one in
// front of it; past all items the result is count(), which appends.
int sortedPosition(const QComboBox* box, const QString& text) {
    int at = 0;
    while (at < box->count() && SqlFunctions::compareGerman(box->itemText(at), text) < 0)
        ++at;
    return at;
}

// A position out of range, such as the -1 remembered for a typed text that was not added, leaves
// the box unchanged.
void removeKeepingText(QComboBox* box, int position) {
    if (position < 0 || position >= box->count())
        return;
    const QString shown = box->currentText();
    box->removeItem(position);
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}

} // namespace ChoiceBoxes
