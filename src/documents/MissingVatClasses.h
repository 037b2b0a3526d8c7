#pragma once

#include "DocumentStore.h"
#include "VatClasses.h"

#include <QList>
#include <QString>

// Article and service lines whose VAT class is no longer in the table. Such a line would add no VAT, so the
// editor says so when it opens the document and refuses to save or print it until each line has a class.
namespace MissingVatClasses {

QList<DocumentStore::Line> linesOf(const QList<DocumentStore::Line>& lines,
                                   const QList<VatClasses::VatClass>& classes);

enum class Refused { Saving, Printing };

// The notice when the editor opens a document with such lines.
QString onOpening(const QList<DocumentStore::Line>& lines);
// Why the document is not saved or printed.
QString refusal(const QList<DocumentStore::Line>& lines, Refused what);

// A priced line being written without a class chosen.
inline const QString chooseClass = QStringLiteral("Bitte eine MwSt-Klasse auswählen.");

} // namespace MissingVatClasses
