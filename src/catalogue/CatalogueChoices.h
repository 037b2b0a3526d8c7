#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

// The drop-down lists of VAT classes and product groups in the article and service windows.
namespace CatalogueChoices {

QComboBox* numberedList(const QString& name, QWidget* parent);
// Fills the list and chooses its first entry.
void fill(QComboBox* box, const QStringList& entries);
// Chooses the entry of a stored number; none when the number has no entry.
void choose(QComboBox* box, int number);
// The number to store: that of the chosen entry, or the one stored before when none is chosen.
int chosen(const QComboBox* box, int before);

} // namespace CatalogueChoices
