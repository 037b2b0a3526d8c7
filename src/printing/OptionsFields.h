#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>

// The controls of the settings window and the columns of the settings record they edit, with the rules that
// turn a control's text into a column's value. No widgets: the window builds its controls from this table.
namespace OptionsFields {

enum class Kind {
    Text,    // text as typed
    Strict,  // must be a number; anything else stops the save
    Leading, // the leading whole number of the text, 0 if there is none
    Check,   // check box, stored as 1 / 0
};

struct Field {
    QString column;
    QString control;
    Kind kind;
};

// Every column the window writes from a control of the same kind, in the order of the tabs.
const QList<Field>& all();

// The whole number a text begins with after blanks and an optional sign; 0 when it begins with none. Digits
// beyond what a column can hold are ignored.
qint64 leadingNumber(const QString& text);

// A number typed in German form ("7", "7,5", "1.234,5"); throws type mismatch (13) naming the field's
// caption when the text is no number.
Decimal strictNumber(const QString& text, const QString& caption);

// A rate or factor in the shortest German form: "19", "7,5", "0".
QString plainNumber(Decimal value);

// The message that refuses a page layout, or the empty text when the line count and the first footer line
// fit together.
QString pageLayoutFault(qint64 lineCount, qint64 footerLine);

// The values "&Standard" puts into the controls of a tab; controls not named here keep their values.
struct Standard {
    QString control;
    int value;
};
QList<Standard> standardValues(const QString& tab);
// The tabs that offer "&Standard".
bool hasStandard(const QString& tab);

} // namespace OptionsFields
