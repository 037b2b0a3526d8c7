/*
 * Does the fixed-point arithmetic of document lines. Decimal units are widened to 128-bit
 * integers, so products of amount, discount share and rate cannot overflow before they are
 * rounded. compute() walks the lines, skipping alternatives and lines that are neither articles
 * nor services. It nets each line by its cent-rounded discount and adds its VAT exactly in an
 * ExactSum. The nets are rounded only at the end; stored() and vatByClass() reuse the same
 * per-line rules. Cent rounding goes through divideHalfEven, and a result beyond qint64 throws
 * AppError.
 */
#include "DocumentTotals.h"

#include "AppError.h"
#include "DateText.h"

#include <limits>

namespace DocumentTotals {

namespace {

using Wide = __int128;

constexpr Wide unitsPerOne = Decimal::unitsPerOne;
// An exact VAT amount in 10^-16: amount (10^-4) × (100 − percent) (10^-4) × rate (10^-4), over 100 × 100.
constexpr Wide exactPerOne = Wide(10000000000000000LL);

// numerator / denominator rounded half to even.
Wide divideHalfEven(Wide numerator, Wide denominator) {
    // With the denominator made positive, the remainder's sign alone tells whether rounding moves
    // the quotient up or down.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // C++ division truncates toward zero, and the remainder keeps the numerator's sign. Worked
    // examples: 5/2 gives quotient 2, remainder 1, twice 2 equal to the denominator, and 2 is
    // even, so it stays 2. 7/2 gives 3, which is odd, so it becomes 4. -7/2 gives -3 with
    // remainder -1, so it becomes -4.
    Wide quotient = numerator / denominator;
    const Wide remainder = numerator % denominator;
    const Wide twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += remainder < 0 ? -1 : 1;
    return quotient;
}

Decimal fromWideUnits(Wide units) {
    // Throws rather than truncating when the 128-bit result does not fit Decimal's 64-bit units.
    if (units > Wide(std::numeric_limits<qint64>::max()) || units < Wide(std::numeric_limits<qint64>::min()))
        throw AppError{6, QStringLiteral("Überlauf")};
    return Decimal::fromUnits(qint64(units));
}

// A value counted in 1/perOne, rounded half to even to the cent.
Decimal centsOf(Wide value, Wide perOne) {
    // Scaling by 100 before dividing yields whole cents; multiplying by unitsPerOne/100 turns them
    // back into Decimal units.
    const Wide cents = divideHalfEven(value * 100, perOne);
    return fromWideUnits(cents * (unitsPerOne / 100));
}

// A date text as the engine reads it; the plain "dd.mm.yyyy" of stored lines is read here directly, since a
// document of a thousand lines asks for it a thousand times.
std::optional<QDate> dateOf(const QString& text) {
    // The fast path takes only exactly ten characters with dots at positions 2 and 5. Anything
    // else, non-digit parts, or an impossible date such as 31.02.2024 falls through to
    // DateText::parse.
    if (text.size() == 10 && text.at(2) == QLatin1Char('.') && text.at(5) == QLatin1Char('.')) {
        bool dayOk = false, monthOk = false, yearOk = false;
        const int day = QStringView(text).mid(0, 2).toInt(&dayOk);
        const int month = QStringView(text).mid(3, 2).toInt(&monthOk);
        const int year = QStringView(text).mid(6, 4).toInt(&yearOk);
        if (dayOk && monthOk && yearOk && QDate::isValid(year, month, day))
            return QDate(year, month, day);
    }
    if (const std::optional<QDateTime> moment = DateText::parse(text))
        return moment->date();
    return std::nullopt;
}

bool before(const QString& lineDate, const QString& validFrom) {
    const std::optional<QDate> line = dateOf(lineDate);
    // validFrom is parsed only when the line date parsed. If either date fails to parse, the line
    // does not count as earlier, so the current rate applies.
    const std::optional<QDate> from = line ? dateOf(validFrom) : std::nullopt;
    return line && from && *line < *from;
}

// Returns a pointer into classes, valid only while that list lives; with duplicate numbers the
// first match wins.
const VatClasses::VatClass* classOf(int number, const QList<VatClasses::VatClass>& classes) {
    for (const VatClasses::VatClass& vatClass : classes)
        if (vatClass.number == number)
            return &vatClass;
    return nullptr;
}

} // namespace

Decimal lineAmount(Decimal menge, Decimal ep) {
    return menge * ep;
}

Decimal discount(Decimal gp, Decimal percent) {
    // With unitsPerOne at 10000 (the 10^-4 of the comment below), take gp 12.345 (123450) and 10
    // percent (100000). The product is 12345000000, and over 10^10 that is 123.45 cents. This
    // rounds to 123, so the discount is 1.23.
    const Wide product = Wide(gp.units()) * percent.units(); // 10^-8
    return centsOf(product, unitsPerOne * unitsPerOne * 100);
}

std::optional<Decimal> rateOf(const DocumentStore::Line& line, const QList<VatClasses::VatClass>& classes) {
    const VatClasses::VatClass* vatClass = classOf(line.mwst, classes);
    if (!vatClass)
        return std::nullopt;
    if (before(line.date, vatClass->validFrom))
        return vatClass->oldRate;
    return vatClass->rate;
}

ExactSum ExactSum::vatOf(Decimal amount, Decimal percent, Decimal rate) {
    ExactSum sum;
    // Units: amount 10^-4 × undiscounted share 10^-6 × rate 10^-6 give 10^-16. Example: amount 100
    // with no discount at rate 19 gives 1000000 × 1000000 × 190000 = 1.9×10^17, which is 19.00.
    sum.m_units = Wide(amount.units()) * (100 * unitsPerOne - percent.units()) * rate.units();
    return sum;
}

ExactSum ExactSum::operator+(ExactSum other) const {
    ExactSum sum;
    sum.m_units = m_units + other.m_units;
    return sum;
}

Decimal ExactSum::round2() const {
    return centsOf(m_units, exactPerOne);
}

Decimal ExactSum::round2Plus(Decimal amount) const {
    // Multiplying the amount's units by exactPerOne/unitsPerOne brings it to 10^-16, so net and
    // exact VAT are added before the single rounding.
    return centsOf(m_units + Wide(amount.units()) * (exactPerOne / unitsPerOne), exactPerOne);
}

bool isArticle(const DocumentStore::Line& line) {
    return line.ml == QLatin1String("M");
}

bool isService(const DocumentStore::Line& line) {
    // Only an uppercase "M" is an article here, while withDiscounts also gives "m" lines the
    // article percent.
    return line.ml == QLatin1String("L") || line.ml == QLatin1String("l");
}

bool lacksVatClass(const DocumentStore::Line& line, const QList<VatClasses::VatClass>& classes) {
    return (isArticle(line) || isService(line)) && !classOf(line.mwst, classes);
}

Sums compute(const QList<DocumentStore::Line>& lines, const QList<VatClasses::VatClass>& classes) {
    Sums sums;
    for (const DocumentStore::Line& line : lines) {
        if (line.alternative)
            continue;
        const bool article = isArticle(line);
        if (!article && !isService(line))
            continue;
        // The net keeps gp's precision minus a cent-rounded discount; it reaches the cent only at
        // the round2 after the loop.
        const Decimal net = line.gp - discount(line.gp, line.rabatt);
        ExactSum vat;
        // A line whose class has no row gets a zero ExactSum, yet its net still counts;
        // lacksVatClass lets callers stop such a document.
        if (const std::optional<Decimal> rate = rateOf(line, classes))
            vat = ExactSum::vatOf(line.gp, line.rabatt, *rate);
        if (article) {
            sums.articles += net;
            sums.articleVat += vat;
        } else {
            sums.services += net;
            sums.serviceVat += vat;
        }
    }
    // Rounding each kind once after summing makes articles + services equal net() exactly.
    sums.articles = sums.articles.round2();
    sums.services = sums.services.round2();
    return sums;
}

Stored stored(const QList<DocumentStore::Line>& lines, const QList<VatClasses::VatClass>& classes) {
    const Sums sums = compute(lines, classes);
    // mwst rounds the VAT alone, but gesamt rounds net plus VAT together, so they can part by a
    // cent. Net 10.01 with exact VAT 0.005 gives mwst 0.00, since 0.5 cents rounds to even 0. Yet
    // 1001.5 cents rounds to 1002, so gesamt is 10.02, not 10.01.
    return {sums.articles, sums.services, sums.net(), sums.vat().round2(), sums.gross()};
}

QList<ClassVat> vatByClass(const QList<DocumentStore::Line>& lines,
                           const QList<VatClasses::VatClass>& classes) {
    QList<ClassVat> result;
    for (const VatClasses::VatClass& vatClass : classes) {
        // Starts at the class's current rate; each summed line overwrites it with its own rate, so
        // lines on both sides of validFrom leave the last line's rate.
        ClassVat sum{vatClass.number, vatClass.rate, {}};
        for (const DocumentStore::Line& line : lines) {
            if (line.alternative || line.mwst != vatClass.number || (!isArticle(line) && !isService(line)))
                continue;
            // The dereference holds because line.mwst equals a number found in classes, so rateOf
            // finds a class.
            sum.rate = *rateOf(line, classes);
            sum.vat += ExactSum::vatOf(line.gp, line.rabatt, sum.rate);
        }
        // Classes without lines, or whose VAT sums to zero, for example at rate 0, are left out.
        if (!sum.vat.isZero())
            result << sum;
    }
    return result;
}

QList<DocumentStore::Line> withDiscounts(QList<DocumentStore::Line> lines, Decimal articlePercent,
                                         Decimal servicePercent) {
    for (DocumentStore::Line& line : lines) {
        if (line.ml == QLatin1String("M") || line.ml == QLatin1String("m"))
            line.rabatt = articlePercent;
        else if (isService(line))
            line.rabatt = servicePercent;
    }
    return lines;
}

QList<DocumentStore::Line> withDate(QList<DocumentStore::Line> lines, const QString& date) {
    for (DocumentStore::Line& line : lines)
        line.date = date;
    return lines;
}

} // namespace DocumentTotals
