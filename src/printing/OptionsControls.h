#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Building blocks of the settings window's frames.
namespace OptionsControls {

// A single-line box limited to `length` characters and as wide as that many.
QLineEdit* edit(const QString& name, int length, QWidget* parent);
// The same in a fixed-pitch font, for texts laid out by character columns on paper.
QLineEdit* fixedPitchEdit(const QString& name, int length, QWidget* parent);
// A multi-line box that keeps at most `length` characters.
QPlainTextEdit* textBox(const QString& name, int length, QWidget* parent);
QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent);
// A caption that breaks into lines where it is long; its buddy gets the access key and the name.
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent);
// An explanation in a smaller italic type that breaks into lines.
QLabel* note(const QString& text, QWidget* parent);

} // namespace OptionsControls
