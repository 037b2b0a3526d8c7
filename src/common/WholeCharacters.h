#pragma once

class QLineEdit;

// Limits an entry field to a length like QLineEdit::setMaxLength, but a text pasted or typed at the limit
// never keeps half an emoji.
void limitLength(QLineEdit* edit, int length);
