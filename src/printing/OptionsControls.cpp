/*
 * Factories for the settings window's controls. Each creates a child of the given parent and
 * passes it through named with its name. Line boxes get a length limit and a width of that many
 * characters. The text box enforces its limit itself, and labels wrap their text.
 */
#include "OptionsControls.h"

#include "Controls.h"
#include "Sizing.h"
#include "TextCut.h"
#include "WholeCharacters.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace OptionsControls {

QLineEdit* edit(const QString& name, int length, QWidget* parent) {
    auto* box = named(new QLineEdit(parent), name);
    limitLength(box, length);
    Sizing::setCharacterWidth(box, length);
    return box;
}

QLineEdit* fixedPitchEdit(const QString& name, int length, QWidget* parent) {
    auto* box = named(new QLineEdit(parent), name);
    // Keeps the point size of the box's own font, so the fixed-pitch box matches its neighbours.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(box->font().pointSizeF());
    box->setFont(font);
    limitLength(box, length);
    Sizing::setCharacterWidth(box, length);
    return box;
}

QPlainTextEdit* textBox(const QString& name, int length, QWidget* parent) {
    auto* box = named(new QPlainTextEdit(parent), name);
    box->setTabChangesFocus(true);
    // QPlainTextEdit has no length limit of its own. Pasting 300 characters into a box of 200
    // keeps the first 200 and moves the cursor to the end. setPlainText fires textChanged again,
    // but the size is then within the limit and the handler returns.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, length] {
        if (box->toPlainText().size() <= length)
            return;
        box->setPlainText(TextCut::left(box->toPlainText(), length));
        box->moveCursor(QTextCursor::End);
    });
    return box;
}

QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent) {
    return named(new QCheckBox(caption, parent), name);
}

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QLabel* note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    return label;
}

} // namespace OptionsControls
