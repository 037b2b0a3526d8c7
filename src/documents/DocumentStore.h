#pragma once

#include "Decimal.h"
#include "ListSql.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlDatabase;

// Every read and write of quotes, orders and invoices with their lines: numbers, stamps, the saver's name
// and owner key, the lines' customer and the memo mark are written here and nowhere else.
namespace DocumentStore {

// The header table ("angebot", "auftrag", "rechnung") and its line table; unknown kinds count as invoices.
QString headTable(const QString& belegart);
QString lineTable(const QString& belegart);

struct Line {
    QString date; // "dd.mm.yyyy", decides the VAT rate
    QString ml;   // "M", "L", "VT", "NT", or "T" for a marker line
    int sort = 0;
    int pos = 10;
    Decimal menge, ep, gp, rabatt; // gp is menge * ep, unrounded; rabatt in percent
    QString me;
    int mwst = 0; // VAT class
    int wg = 0;   // product group
    bool alternative = false;
    QString text;
    // Read back; written by save() (a line keeps its first stamp, which orders lines of one position).
    QDateTime created, changed;
    QString savedBy;
};

struct Document {
    QString kind = QStringLiteral("rechnung");
    qint64 number = 0; // 0: save() takes the next number of the kind
    QString externalNumber;
    qint64 customer = 0;
    QString date, quoteDate, orderDate; // "dd.mm.yyyy" or empty
    QString subject;
    QString paid;                             // "Ja", "TB" or "  "
    QString articleDiscount, serviceDiscount; // percent as entered
    Decimal mat, lohn, netto, mwst, gesamt;
    QString memo;
    int printRuns = 0;
    QList<Line> lines; // in stored order
    // Read back; written by save().
    QDateTime created, changed;
    QString savedBy, owner;
};

// The document with its lines, or nullopt when the kind has no head of that number.
std::optional<Document> load(QSqlDatabase& db, const QString& belegart, qint64 number);

// Writes the head and replaces its lines, all in one transaction; a document without number gets one above
// the largest of its kind (heads and lines, so reserved numbers count). Returns the number.
qint64 save(QSqlDatabase& db, const Document& document, const QString& ownerKey, const QString& user,
            const QDateTime& now);

struct Totals {
    int count = 0;
    Decimal mat, lohn, netto, gesamt;
};
// The number of document headers a list selects and the sums of their amounts, exact to the ten-thousandth.
Totals totals(QSqlDatabase& db, const ListSql& headers);
// The same sums read in steps along the list's order: adds up to n headers after the order tuple `after`
// (empty: from the start) to `sums`, moves `after` to the last of them and returns how many it read.
int addTotals(QSqlDatabase& db, const ListSql& headers, QVariantList& after, int n, Totals& sums);

// The customer's documents of a kind, newest first, of one year or of all years; a customer not yet saved
// lists none.
ListSql listOfCustomer(const QString& belegart, std::optional<qint64> customer, std::optional<int> year);

// Deletes all lines of a document and then its header, in one transaction.
void remove(QSqlDatabase& db, const QString& belegart, qint64 number);

// The customer's invoice headers with their lines, and reservation lines that carry the customer's number;
// quotes and orders stay.
void removeInvoicesOfCustomer(QSqlDatabase& db, qint64 customer);

struct Conversion {
    qint64 number = 0;      // of the new document
    QString sourceLineDate; // z1_datum of the source's last line
};

// Copies the lines of a document into a new document of the target kind, numbered one above the largest
// number of that kind, all in one write transaction so two workstations never take the same number. The
// header of the new document is written by the document editor when the user saves; the source is not
// changed.
Conversion convert(QSqlDatabase& db, const QString& sourceKind, const QString& targetKind,
                   qint64 sourceNumber, qint64 customer, const QString& user);

// The r_name of a reservation line: the number is taken, the document has no line of its own yet.
inline const QString reservationUser = QStringLiteral("statt addnew edit");

// Takes the next number of the kind (one above the largest of its headers and lines, so reservations and the
// invoice counter's marker count) and writes its reservation line, in one write transaction: two
// workstations never take the same number.
qint64 reserveNumber(QSqlDatabase& db, const QString& belegart, qint64 customer, const QDateTime& now);

// The lines of a document (reservation and marker lines included) in the editor's order.
QList<Line> linesOf(QSqlDatabase& db, const QString& belegart, qint64 number);
// The same lines with only what decides their sums (kind, date, amounts, discount, class, alternative mark)
// and what names them in a message (position, text).
QList<Line> amountsOf(QSqlDatabase& db, const QString& belegart, qint64 number);

// Whether another document of the kind than `self` uses the external number, compared case-blind.
bool externalNumberTaken(QSqlDatabase& db, const QString& belegart, const QString& externalNumber,
                         qint64 self);
// The external numbers used in the kind, sorted case-blind.
QStringList externalNumbers(QSqlDatabase& db, const QString& belegart);

// Every line of the document gets the date that decides its VAT rate.
void setLineDates(QSqlDatabase& db, const QString& belegart, qint64 number, const QString& date);

// Writes the editor's header without touching its lines, memo or print count: `add` inserts a new header
// (refused with error 3022 when the number has one already), else the stored header is changed.
void writeHeader(QSqlDatabase& db, const Document& document, bool add, const QString& ownerKey,
                 const QString& user, const QDateTime& now);

// The long note of a header and its "Ja" mark; a missing header is error 3021.
QString memo(QSqlDatabase& db, const QString& belegart, qint64 number);
void saveMemo(QSqlDatabase& db, const QString& belegart, qint64 number, const QString& memo);

// One completed print run of the document: its print counter r_gedruckt + 1. A missing header is error 3021.
void countPrintRun(QSqlDatabase& db, const QString& belegart, qint64 number);

} // namespace DocumentStore
