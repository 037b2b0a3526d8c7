#include "Decimal.h"

#include "AppError.h"

#include <QVariant>
#include <cmath>
#include <limits>

namespace {

using Wide = __int128;

constexpr qint64 powersOfTen[] = {1, 10, 100, 1000, 10000};

[[noreturn]] void overflow() {
    throw AppError{6, QStringLiteral("Überlauf")};
}

qint64 narrow(Wide value) {
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        overflow();
    return qint64(value);
}

// numerator / denominator rounded half to even; the exact quotient decides, so there is one rounding only.
Wide divideHalfEven(Wide numerator, Wide denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Wide quotient = numerator / denominator;
    const Wide remainder = numerator % denominator;
    const Wide twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += remainder < 0 ? -1 : 1;
    return quotient;
}

// Digits with an optional decimal point, as ten-thousandths; further decimals round half to even. Groups of
// three between `group` characters are accepted when `group` is not null.
std::optional<qint64> parseUnits(QStringView text, QChar point, QChar group) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    const qsizetype pointAt = text.indexOf(point);
    const QStringView whole = pointAt < 0 ? text : text.left(pointAt);
    const QStringView decimals = pointAt < 0 ? QStringView() : text.mid(pointAt + 1);
    if (whole.isEmpty() && decimals.isEmpty())
        return std::nullopt;
    if (pointAt >= 0 && decimals.isEmpty())
        return std::nullopt;

    Wide units = 0;
    qsizetype digitsInGroup = 0;
    bool grouped = false;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const QChar c = whole.at(i);
        if (!group.isNull() && c == group) {
            // The first group has one to three digits, every later one exactly three.
            if (digitsInGroup == 0 || digitsInGroup > 3 || (grouped && digitsInGroup != 3))
                return std::nullopt;
            grouped = true;
            digitsInGroup = 0;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        units = units * 10 + (c.unicode() - '0');
        ++digitsInGroup;
        if (units > Wide(std::numeric_limits<qint64>::max()))
            return std::nullopt;
    }
    if (grouped && digitsInGroup != 3)
        return std::nullopt;
    units *= Decimal::unitsPerOne;

    // Up to 18 decimals are read and rounded; a longer tail is no amount anybody typed.
    if (decimals.size() > 18)
        return std::nullopt;
    Wide fraction = 0;
    Wide scale = 1;
    for (const QChar c : decimals) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        fraction = fraction * 10 + (c.unicode() - '0');
        scale *= 10;
    }
    units += divideHalfEven(fraction * Decimal::unitsPerOne, scale);
    if (negative)
        units = -units;
    if (units > Wide(std::numeric_limits<qint64>::max()) || units < Wide(std::numeric_limits<qint64>::min()))
        return std::nullopt;
    return qint64(units);
}

} // namespace

Decimal Decimal::fromInt(qint64 whole) {
    return Decimal(narrow(Wide(whole) * unitsPerOne));
}

Decimal Decimal::fromStored(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double scaled = value.toDouble() * double(unitsPerOne);
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (!std::isfinite(scaled) || std::fabs(scaled) >= 9223372036854775808.0)
            overflow();
        return Decimal(qint64(std::llround(scaled)));
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        if (const auto units = parseUnits(text, QLatin1Char('.'), QChar()))
            return Decimal(*units);
        throw AppError{13, QStringLiteral("Typen unverträglich")};
    }
    default: {
        bool ok = false;
        const qlonglong whole = value.toLongLong(&ok);
        if (!ok)
            throw AppError{13, QStringLiteral("Typen unverträglich")};
        return fromInt(whole);
    }
    }
}

QVariant Decimal::toStored() const {
    // One correctly rounded division: the double nearest to the decimal value.
    return QVariant(double(m_units) / double(unitsPerOne));
}

std::optional<Decimal> Decimal::parse(const QString& text) {
    QString t = text.trimmed();
    if (t.endsWith(QChar(0x20AC)))
        t = t.chopped(1).trimmed();
    const auto units = parseUnits(t, QLatin1Char(','), QLatin1Char('.'));
    if (!units)
        return std::nullopt;
    return Decimal(*units);
}

Decimal Decimal::rounded(int decimals) const {
    const qint64 step = powersOfTen[4 - qBound(0, decimals, 4)];
    return Decimal(narrow(divideHalfEven(m_units, step) * step));
}

QString Decimal::format(int decimals) const {
    decimals = qBound(0, decimals, 4);
    const qint64 units = rounded(decimals).m_units;
    // The magnitude as unsigned, so the smallest value has one too.
    const quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    const QString whole = QString::number(magnitude / quint64(unitsPerOne));
    QString text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += QLatin1Char('.');
        text += whole.at(i);
    }
    if (decimals > 0) {
        const quint64 fraction = (magnitude % quint64(unitsPerOne)) / quint64(powersOfTen[4 - decimals]);
        text += QLatin1Char(',') + QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
    }
    if (units < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString Decimal::currency() const {
    return format(2) + QChar(0x00A0) + QChar(0x20AC);
}

Decimal Decimal::operator-() const {
    return Decimal(narrow(-Wide(m_units)));
}

Decimal Decimal::operator+(Decimal other) const {
    return Decimal(narrow(Wide(m_units) + other.m_units));
}

Decimal Decimal::operator-(Decimal other) const {
    return Decimal(narrow(Wide(m_units) - other.m_units));
}

Decimal Decimal::operator*(Decimal other) const {
    return Decimal(narrow(divideHalfEven(Wide(m_units) * other.m_units, unitsPerOne)));
}

Decimal Decimal::operator/(Decimal other) const {
    if (other.m_units == 0)
        throw AppError{11, QStringLiteral("Division durch Null")};
    return Decimal(narrow(divideHalfEven(Wide(m_units) * unitsPerOne, other.m_units)));
}

Decimal Decimal::percent(Decimal rate) const {
    return Decimal(narrow(divideHalfEven(Wide(m_units) * rate.m_units, Wide(unitsPerOne) * 100)));
}

QString Decimal::sqlSumOfUnits(const QString& column) {
    // round() first: a REAL such as 2.675 reads as 26749.999... ten-thousandths.
    return QStringLiteral("coalesce(sum(CAST(round(%1 * 10000) AS INTEGER)), 0)").arg(column);
}
