/*
 * Lays text out on a grid of fixed-width columns and lines. A cursor (x_, y_) in points advances
 * by the character width and line height of the current size. Text asked for left of the cursor
 * first moves to a new line, embedded line feeds do the same, and newPage restarts the cursor and
 * line count. Drawing, page start and the page metrics go through characterWidth, lineHeight,
 * drawText, startPage, pageWidth and pageHeight.
 */
#include "LinePrinter.h"

#include <QStringList>
#include <cmath>

namespace {

// Positions are sums of character widths; a position equal to the one asked for must not count as left of it.
constexpr qreal tolerance = 1e-6;

} // namespace

void LinePrinter::setFontSize(qreal points) {
    size_ = points;
}

void LinePrinter::setBold(bool bold) {
    bold_ = bold;
}

void LinePrinter::setItalic(bool italic) {
    italic_ = italic;
}

void LinePrinter::print(int column, const QString& text) {
    // Columns count from 1; anything smaller is treated as 1.
    column = std::max(column, 1);
    const qreal width = characterWidth(size_);
    const qreal x = (column - 1) * width;
    // For example, after 10 characters the cursor stands at column 11, so printing at column 5
    // first starts a new line.
    if (x < x_ - tolerance)
        advance();
    x_ = x;
    QString plain = text;
    // Carriage returns are dropped, and each line feed starts a new line at the left edge.
    plain.remove(QLatin1Char('\r'));
    const QStringList pieces = plain.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            advance();
        const QString& piece = pieces[i];
        if (!piece.isEmpty()) {
            drawText(QPointF(x_, y_), i == 0 ? column : 1, piece);
            // Counting UCS-4 code points makes a character outside the BMP take one column, not
            // two.
            x_ += piece.toUcs4().size() * width;
        }
    }
}

void LinePrinter::endLine() {
    advance();
}

void LinePrinter::advance() {
    y_ += lineHeight(size_);
    x_ = 0;
    ++line_;
}

void LinePrinter::newPage() {
    ++page_;
    line_ = 1;
    x_ = 0;
    topOffset_ = 0;
    y_ = 0;
    startPage();
}

void LinePrinter::setTopOffset(qreal points) {
    // The offset is replaced, not added: setting 20 and then 30 moves the cursor down only 10
    // more.
    y_ += points - topOffset_;
    topOffset_ = points;
}

void LinePrinter::drawPicture(const QString& file, const QRectF& points) {
    paintPicture(file, points);
}

int LinePrinter::column() const {
    // For example, x_ at 9.9999999 character widths still counts as column 11.
    return int(std::floor(x_ / characterWidth(size_) + tolerance)) + 1;
}

int LinePrinter::linesPerPage() const {
    return int(std::floor((pageHeight() - topOffset_) / lineHeight(size_) + tolerance));
}

int LinePrinter::columnsPerLine() const {
    return int(std::floor(pageWidth() / characterWidth(size_) + tolerance));
}
