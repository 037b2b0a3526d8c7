#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

class QVariant;

// Money and quantities: a whole number of ten-thousandths. Sums are exact; products, quotients and
// percentages are computed exactly and rounded half to even to ten-thousandths once. A result outside the
// range throws the engine's overflow error (6), a division by zero error 11.
class Decimal {
public:
    static constexpr qint64 unitsPerOne = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal fromUnits(qint64 tenThousandths) { return Decimal(tenThousandths); }
    static Decimal fromInt(qint64 whole);

    // A value read from a REAL, INTEGER or text column (text in the engine's plain form, "12.5"), rounded
    // once to the nearest ten-thousandth; Null reads as zero.
    static Decimal fromStored(const QVariant& value);
    // The value for a REAL column: the double nearest to this decimal, which reads back as the same
    // decimal.
    QVariant toStored() const;

    // German text: optional blanks, a sign, digits with "." between groups of three, "," and decimals,
    // optionally followed by "€". More than four decimals round half to even; anything else gives nullopt.
    static std::optional<Decimal> parse(const QString& text);

    qint64 units() const { return m_units; }

    // Rounded half to even to `decimals` (0 to 4) places.
    Decimal rounded(int decimals) const;
    Decimal round2() const { return rounded(2); }

    // "1.234,56": rounded half to even to `decimals` places, thousands grouped.
    QString format(int decimals = 2) const;
    // "1.234,56 €" with the non-breaking space of the German currency format.
    QString currency() const;

    Decimal operator-() const;
    Decimal operator+(Decimal other) const;
    Decimal operator-(Decimal other) const;
    Decimal operator*(Decimal other) const;
    Decimal operator/(Decimal other) const;
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    // rate percent of this amount: this × rate / 100, rounded once.
    Decimal percent(Decimal rate) const;

    auto operator<=>(const Decimal&) const = default;

    // SQL that sums a REAL money column as exact whole ten-thousandths (0 for no rows), for fromUnits().
    static QString sqlSumOfUnits(const QString& column);

private:
    constexpr explicit Decimal(qint64 units)
        : m_units(units) {}
    qint64 m_units = 0;
};
