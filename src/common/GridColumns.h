#pragma once

#include <QList>

class QTableView;

// Grid rows and columns in the font of the grid: a row is one line of text with a little room, and a column
// is at least as wide as its heading and as the widest value of its kind.
namespace GridColumns {

enum class Kind {
    Text,     // the layout's width; a column whose values are dates grows to a whole date
    Date,     // "dd.mm.yyyy"
    Currency, // amounts up to 9.999.999,99 € either side of zero
};

struct Width {
    int twips;
    Kind kind = Kind::Text;
};

// Rows one text line high in the grid's font; called once when the grid is built.
void setUp(QTableView* grid);

// Gives the grid's columns their widths. Whenever the grid's list is read again, a column that turns out too
// narrow for its heading or for a date among its values grows; none shrinks, so widths the user set stay.
void apply(QTableView* grid, const QList<Width>& widths);
// The same for a grid whose columns keep their kinds whatever its rows (dates only where the kind says Date):
// the widths are set once, and reading its list again checks nothing.
void applyFixed(QTableView* grid, const QList<Width>& widths);

// The least width of a column: its heading and the widest value of its kind, in the grid's font.
int leastWidth(const QTableView* grid, int column, Kind kind);

} // namespace GridColumns
