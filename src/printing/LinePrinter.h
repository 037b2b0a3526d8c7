#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

// A page printer that sets the fixed-pitch font Courier New line by line, as the printed documents, lists and
// evaluations are composed. Positions across are character columns: column n starts n - 1 character widths
// of the font in use right of the printable area's left edge. Lines follow downwards; each line advance
// moves down by one line of the font in use. Graphics are placed in points (1/72 inch) from the printable
// area's top left corner.
//
// The cursor rules live here once; a surface (printer, preview, PDF, the recording surface of the tests)
// only measures the font and draws what it is given.
class LinePrinter {
public:
    // The unit of the top offset settings: a top offset of n places the first line n x 8.25 points down.
    static constexpr qreal topOffsetUnit = 8.25;
    static constexpr qreal defaultFontSize = 11;

    virtual ~LinePrinter() = default;

    // The font in use: size in points, bold, italic. A run starts in 11 points regular; a new page keeps the
    // font as it is.
    void setFontSize(qreal points);
    void setBold(bool bold);
    void setItalic(bool italic);
    qreal fontSize() const { return size_; }
    bool bold() const { return bold_; }
    bool italic() const { return italic_; }

    // Sets text at a column (columns below 1 count as 1). A column left of the current print position (the
    // cell after the last character output on the line) continues on the next line at that column. Each line
    // break in the text ("\n" or "\r\n") moves to the start of the next line (column 1). The print position
    // then stands after the text: the line is not ended.
    void print(int column, const QString& text);
    // Ends the line: the print position moves to column 1 of the next line.
    void endLine();
    // Ends the page and starts the next one at its top; the top offset goes back to 0 until set again.
    void newPage();
    // Where the first line of the current page stands below the top of the printable area; set it before the
    // page's first output (a multiple of topOffsetUnit, as the settings give it).
    void setTopOffset(qreal points);
    qreal topOffset() const { return topOffset_; }

    // A picture file stretched into a rectangle in points on the current page. A file that cannot be read as
    // a picture is error 481 (the surface decides: the recording surface keeps only the name).
    void drawPicture(const QString& file, const QRectF& points);

    // Current page (from 1), line of the page (from 1: the line at the top offset), print position as column
    // of the font in use, and the top of the current line in points from the top of the printable area.
    int page() const { return page_; }
    int line() const { return line_; }
    int column() const;
    qreal lineTop() const { return y_; }

    // The printable area in points and how many lines of the font in use fit below the top offset.
    virtual qreal pageWidth() const = 0;
    virtual qreal pageHeight() const = 0;
    int linesPerPage() const;
    // How many columns of the font in use fit across the printable area.
    int columnsPerLine() const;

protected:
    // Width of one character cell and height of one line of Courier New at a size, in points.
    virtual qreal characterWidth(qreal points) const = 0;
    virtual qreal lineHeight(qreal points) const = 0;
    // Draws a text without line breaks; topLeft is the top left corner of its first character cell in
    // points from the printable area's top left corner, and column the column asked for. The font in use is
    // fontSize(), bold(), italic().
    virtual void drawText(const QPointF& topLeft, int column, const QString& text) = 0;
    // Called after the page ended: the surface starts its next sheet (page() is already the new page).
    virtual void startPage() = 0;
    virtual void paintPicture(const QString& file, const QRectF& points) = 0;

private:
    void advance();

    qreal size_ = defaultFontSize;
    bool bold_ = false;
    bool italic_ = false;
    int page_ = 1;
    int line_ = 1;
    qreal x_ = 0; // print position, points right of the left edge
    qreal y_ = 0; // top of the current line
    qreal topOffset_ = 0;
};
