#pragma once

#include "Decimal.h"
#include "DocumentStore.h"
#include "VatClasses.h"

#include <QList>
#include <optional>

// The arithmetic of a document's lines: line amounts, discounts, VAT by class and date, and the sums the
// totals panel, the print and the header share. Alternative positions are left out of every sum; text lines
// carry no amount. Amounts are exact; the VAT stays exact until it is rounded to the cent once.
namespace DocumentTotals {

// gp of a line: quantity times unit price, not rounded to the cent.
Decimal lineAmount(Decimal menge, Decimal ep);

// A line's discount amount: gp × percent / 100, rounded half to even to the cent.
Decimal discount(Decimal gp, Decimal percent);

// The rate of the line's class in percent: the previous one for a line dated before the class's valid-from
// date, else the current one; nullopt when the class has no row (the line adds no VAT).
std::optional<Decimal> rateOf(const DocumentStore::Line& line, const QList<VatClasses::VatClass>& classes);

// A sum of VAT amounts kept exact (each line's VAT may have up to sixteen decimals).
class ExactSum {
public:
    // amount × (100 − percent) / 100 × rate / 100, without rounding.
    static ExactSum vatOf(Decimal amount, Decimal percent, Decimal rate);
    ExactSum operator+(ExactSum other) const;
    ExactSum& operator+=(ExactSum other) { return *this = *this + other; }
    bool isZero() const { return m_units == 0; }
    // Rounded half to even to the cent, once.
    Decimal round2() const;
    // Plus an amount, then rounded half to even to the cent.
    Decimal round2Plus(Decimal amount) const;

private:
    __int128 m_units = 0; // 10^-16
};

// Whether a line counts as an article or a service line in the sums: "M" is an article, "L" or "l" (as
// older lines hold it) a service.
bool isArticle(const DocumentStore::Line& line);
bool isService(const DocumentStore::Line& line);

// An article or service line whose VAT class has no row in the table: it would add no VAT, so the
// document must not be saved or printed until the line has a class again.
bool lacksVatClass(const DocumentStore::Line& line, const QList<VatClasses::VatClass>& classes);

// The one computation of a document's amounts, behind the editor's panel, the stored header (and so every
// list, evaluation and export that reads it) and the printed document alike. The article and service nets
// (after their discounts) are rounded to the cent, so that they add up to the net shown; the VAT is summed
// exactly over the lines and rounded once, alone and with the net for the gross.
struct Sums {
    Decimal articles, services; // N_M, N_L, to the cent
    ExactSum articleVat, serviceVat;
    Decimal net() const { return articles + services; }
    ExactSum vat() const { return articleVat + serviceVat; }
    Decimal gross() const { return vat().round2Plus(net()); }
};
Sums compute(const QList<DocumentStore::Line>& lines, const QList<VatClasses::VatClass>& classes);

// The sums stored with the header, over all lines of the document, all to the cent.
struct Stored {
    Decimal mat, lohn, netto, mwst, gesamt;
};
Stored stored(const QList<DocumentStore::Line>& lines, const QList<VatClasses::VatClass>& classes);

// VAT per class in the order of the table, over the article and service lines that are not alternative
// positions (those compute() sums): the exact sum and the rate of the last line summed. Classes whose lines
// sum to nothing are left out.
struct ClassVat {
    qint64 number = 0;
    Decimal rate;
    ExactSum vat;
};
QList<ClassVat> vatByClass(const QList<DocumentStore::Line>& lines,
                           const QList<VatClasses::VatClass>& classes);

// The lines after the discounts changed: every article line gets the article percent, every service line the
// service percent; other lines keep theirs.
QList<DocumentStore::Line> withDiscounts(QList<DocumentStore::Line> lines, Decimal articlePercent,
                                         Decimal servicePercent);
// The lines after the document date changed: every line carries the new date.
QList<DocumentStore::Line> withDate(QList<DocumentStore::Line> lines, const QString& date);

} // namespace DocumentTotals
