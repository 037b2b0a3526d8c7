#include "TextCut.h"

#include <QTextBoundaryFinder>

namespace TextCut {

QString left(const QString& text, qsizetype length) {
    if (text.size() <= length)
        return text;
    if (length <= 0)
        return {};
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(length);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return text.left(qMax<qsizetype>(0, characters.position()));
}

} // namespace TextCut
