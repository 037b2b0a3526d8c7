#pragma once

#include "DocumentStore.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class QSqlDatabase;

// The document editor's writes of single lines: a line saved from the entry row, a line changed in the grid,
// deleted, and the discounts of all lines. Lines are named by their row id.
namespace DocumentLineStore {

struct Row {
    qint64 id = 0;
    DocumentStore::Line line;
    std::optional<Decimal> rate; // the current rate of the line's VAT class; none when the class has no row
};

// Where the lines belong.
struct Document {
    QString belegart;
    qint64 number = 0;
    qint64 customer = 0;
};

// The lines of the document in the editor's order (group, position, first stamp), without the reservation
// and marker lines; `ml` keeps only the lines of that kind (compared case-blind), empty keeps all. The
// stamps are not read back: parsing a thousand of them would cost more than the whole list.
QList<Row> lines(QSqlDatabase& db, const Document& document, const QString& ml = {});

// Writes a line of the document with the stamps now and the user as the one who saved it. In the same
// transaction the document's reservation line goes, and so does `replacing`, the stored line the new one
// takes the place of (a line being changed stays stored until its change is saved). A text longer than the
// column's 255 characters is refused (3163). Returns the new line's id.
qint64 write(QSqlDatabase& db, const Document& document, const DocumentStore::Line& line,
             std::optional<qint64> replacing, const QString& user, const QDateTime& now);

// A line changed in place (in the grid): its fields as given, gp as quantity times price, a new change stamp.
void update(QSqlDatabase& db, const Document& document, qint64 id, const DocumentStore::Line& line,
            const QString& user, const QDateTime& now);

void remove(QSqlDatabase& db, const Document& document, qint64 id);

// Every article line of the document ("M" or "m") gets the article percent, every service line ("L" or "l")
// the service percent, in one transaction.
void setDiscounts(QSqlDatabase& db, const Document& document, Decimal articlePercent, Decimal servicePercent);

// The most characters a line's text and unit hold.
constexpr int maxText = 255;
constexpr int maxUnit = 10;

} // namespace DocumentLineStore
