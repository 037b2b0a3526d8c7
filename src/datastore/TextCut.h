#pragma once

#include <QString>

// Cuts a text to a field's length without splitting a character: a letter with its accents or an emoji (two
// UTF-16 units, or several joined) either stays whole or goes whole. Half an emoji would be stored as a lone
// surrogate, which is no valid text in the file.
namespace TextCut {

QString left(const QString& text, qsizetype length);

} // namespace TextCut
