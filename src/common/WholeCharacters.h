#pragma once

#include <QtGlobal>

class QLineEdit;
class QPlainTextEdit;

// Limits an entry field to a length like QLineEdit::setMaxLength, but a text pasted or typed at the limit
// never keeps half an emoji.
void limitLength(QLineEdit* edit, int length);
// The same for a text box, which has no length of its own: what goes past it is cut off whole characters.
void limitLength(QPlainTextEdit* edit, qsizetype length);
