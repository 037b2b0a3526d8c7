/*
 * Builds and drives the numbered choice lists: a fixed-pitch combo box is filled with entries and
 * its first one chosen, a stored number selects the entry whose first two characters carry it, and
 * the chosen entry's number is read back through ChoiceEntries.
 */
#include "CatalogueChoices.h"

#include "ChoiceEntries.h"
#include "Controls.h"

#include <QComboBox>
#include <QFontDatabase>

namespace CatalogueChoices {

QComboBox* numberedList(const QString& name, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The numbers and rates are aligned by blanks, which only a fixed pitch shows.
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return box;
}

void fill(QComboBox* box, const QStringList& entries) {
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void choose(QComboBox* box, int number) {
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    // ChoiceEntries::find gives -1 for a number with no entry, which leaves the box with nothing
    // chosen, so chosen() later keeps the number stored before.
    box->setCurrentIndex(ChoiceEntries::find(entries, number));
}

int chosen(const QComboBox* box, int before) {
    return box->currentIndex() < 0 ? before : ChoiceEntries::number(box->currentText());
}

} // namespace CatalogueChoices
