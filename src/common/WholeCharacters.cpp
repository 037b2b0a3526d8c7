#include "WholeCharacters.h"

#include "TextCut.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QValidator>

namespace {

// The line edit cuts at its maximum length by UTF-16 units, which can leave half of an emoji pasted at the
// limit (or into the middle of a full field); such halves are dropped here.
class WholeCharacters : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        QString whole;
        whole.reserve(input.size());
        int newPosition = position;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            const bool pair = c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate();
            if (pair) {
                whole += c;
                whole += input.at(++i);
            } else if (c.isSurrogate()) {
                if (i < position)
                    --newPosition;
            } else {
                whole += c;
            }
        }
        if (whole.size() != input.size()) {
            input = whole;
            position = newPosition;
        }
        return Acceptable;
    }
};

} // namespace

void limitLength(QLineEdit* edit, int length) {
    edit->setMaxLength(length);
    edit->setValidator(new WholeCharacters(edit));
}

void limitLength(QPlainTextEdit* edit, qsizetype length) {
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, length] {
        const QString text = edit->toPlainText();
        const QString cut = TextCut::left(text, length);
        if (cut == text)
            return;
        const QSignalBlocker blocker(edit);
        edit->setPlainText(cut);
        edit->moveCursor(QTextCursor::End);
    });
}
