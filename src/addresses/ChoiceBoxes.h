#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// What the editors do to the list of a self-extending choice box, whatever table stands behind it.
namespace ChoiceBoxes {

// Fills the list with the entries and shows the text, which need not be one of them.
void fill(QComboBox* box, const QStringList& entries, const QString& shown);
// The texts of the listed entries.
QStringList listed(const QComboBox* box);
// Where a text goes in a list kept in German order.
int sortedPosition(const QComboBox* box, const QString& text);
// Takes the entry at the position out of the list; the box keeps the text the user sees, which a save then
// stores.
void removeKeepingText(QComboBox* box, int position);

} // namespace ChoiceBoxes
