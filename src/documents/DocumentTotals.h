#pragma once

#include "Decimal.h"
#include "DocumentStore.h"
#include "VatClasses.h"

#include <QList>
#include <optional>

// The arithmetic of a document's lines: line amounts, discounts, VAT by class and date, the totals panel and
// the sums stored with the header. Alternative positions are left out of every sum; text lines carry no
// amount. Amounts are exact; the VAT stays exact until it is rounded to the cent for the header.
namespace DocumentTotals {

// gp of a line: quantity times unit price, not rounded to the cent.
Decimal lineAmount(Decimal menge, Decimal ep);

// How a line's discount amount is rounded: A rounds gp × percent to the cent and then divides by 100 (on
// opening and after the discounts changed), B rounds gp × percent / 100 to the cent (after a line was saved
// and when the document is saved). They differ when gp × percent has more than two decimals.
enum class Variant { A, B };
Decimal discount(Decimal gp, Decimal percent, Variant variant);

// Which rate of a class a line gets: the current one always (the panel right after opening), or the previous
// one for a line dated before the class's valid-from date.
enum class RateRule { Current, ByLineDate };
// The rate of the line's class in percent; nullopt when the class has no row (the line adds no VAT).
std::optional<Decimal> rateOf(const DocumentStore::Line& line, const QList<VatClasses::VatClass>& classes,
                              RateRule rule);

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

// Whether a line counts as an article or a service line in the sums. Upper-case codes are what the editor
// writes; lower-case ones stand in older lines ("m" counts as an article only in variant A).
bool isArticle(const DocumentStore::Line& line, Variant variant);
bool isService(const DocumentStore::Line& line);

// The totals panel: net of articles and services after their discounts and their VAT.
struct Sums {
    Decimal articles, services; // N_M, N_L
    ExactSum articleVat, serviceVat;
    Decimal net() const { return articles + services; }
    ExactSum vat() const { return articleVat + serviceVat; }
    Decimal gross() const { return vat().round2Plus(net()); }
};
Sums compute(const QList<DocumentStore::Line>& lines, const QList<VatClasses::VatClass>& classes,
             Variant variant, RateRule rule);

// The panel right after opening (A, current rates), after the discounts changed (A, by line date) and after a
// line was saved (B, by line date).
Sums onOpening(const QList<DocumentStore::Line>& lines, const QList<VatClasses::VatClass>& classes);
Sums afterDiscountChange(const QList<DocumentStore::Line>& lines, const QList<VatClasses::VatClass>& classes);
Sums afterLineSaved(const QList<DocumentStore::Line>& lines, const QList<VatClasses::VatClass>& classes);

// The panel after a line was deleted: the plain gp sums of the listed article and service lines, discounts
// and alternative marks not considered.
struct PlainSums {
    Decimal articles, services;
    Decimal net() const { return articles + services; }
};
PlainSums plainSums(const QList<DocumentStore::Line>& lines);

// The sums stored with the header, over all lines of the document: mat, lohn and netto exact, mwst and gesamt
// rounded to the cent.
struct Stored {
    Decimal mat, lohn, netto, mwst, gesamt;
};
Stored stored(const QList<DocumentStore::Line>& lines, const QList<VatClasses::VatClass>& classes);

// VAT per class in the order of the table, over all lines that are not alternative positions: the exact sum
// and the rate of the last line summed. Classes whose lines sum to nothing are left out.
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
