/*
 * Converts between the editor's line kinds and their stored codes (the aufruf word, the ml code
 * and the sort rank) and turns the entry row's text fields into a DocumentStore::Line. Text lines
 * keep only date, codes, position and text, while priced lines also need a quantity and unit price
 * that Decimal::parse accepts, from which the line amount is computed. The remaining helpers shape
 * texts and numbers for the entry row.
 */
#include "DocumentLineEntry.h"

#include "DocumentTotals.h"
#include "TextCut.h"

#include <limits>

namespace DocumentLineEntry {

namespace {

// Accepts only texts that parse to a value without a fraction and that fit an int; a parse
// failure, a fraction or an overflow all yield nullopt.
std::optional<int> wholeNumber(const QString& text) {
    const std::optional<Decimal> value = Decimal::parse(text);
    if (!value || value->units() % Decimal::unitsPerOne != 0)
        return std::nullopt;
    const qint64 whole = value->units() / Decimal::unitsPerOne;
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(whole);
}

} // namespace

std::optional<Kind> fromAufruf(const QString& aufruf) {
    if (aufruf == QLatin1String("material"))
        return Kind::Article;
    if (aufruf == QLatin1String("leistung"))
        return Kind::Service;
    if (aufruf == QLatin1String("vortext"))
        return Kind::BeforeText;
    if (aufruf == QLatin1String("text"))
        return Kind::AfterText;
    return std::nullopt;
}

QString aufruf(Kind kind) {
    switch (kind) {
    case Kind::Article:
        return QStringLiteral("material");
    case Kind::Service:
        return QStringLiteral("leistung");
    case Kind::BeforeText:
        return QStringLiteral("vortext");
    case Kind::AfterText:
        return QStringLiteral("text");
    }
    return {};
}

// Compared after toUpper, so "vt" also gives BeforeText.
std::optional<Kind> fromMl(const QString& code) {
    const QString upper = code.toUpper();
    if (upper == QLatin1String("M"))
        return Kind::Article;
    if (upper == QLatin1String("L"))
        return Kind::Service;
    if (upper == QLatin1String("VT"))
        return Kind::BeforeText;
    if (upper == QLatin1String("NT"))
        return Kind::AfterText;
    return std::nullopt;
}

QString ml(Kind kind) {
    switch (kind) {
    case Kind::Article:
        return QStringLiteral("M");
    case Kind::Service:
        return QStringLiteral("L");
    case Kind::BeforeText:
        return QStringLiteral("VT");
    case Kind::AfterText:
        return QStringLiteral("NT");
    }
    return {};
}

// The rank stored in the line's sort field: 10 before-text, 20 article, 30 service, 40 after-text;
// 0 only for a value outside the enum.
int sort(Kind kind) {
    switch (kind) {
    case Kind::BeforeText:
        return 10;
    case Kind::Article:
        return 20;
    case Kind::Service:
        return 30;
    case Kind::AfterText:
        return 40;
    }
    return 0;
}

bool priced(Kind kind) {
    return kind == Kind::Article || kind == Kind::Service;
}

// Without a whole-number position nothing is returned. Text lines get a single blank as unit and
// no amounts; priced lines return nothing when quantity or price fail to parse, while a discount
// that fails to parse still goes through percent().
std::optional<DocumentStore::Line> line(const Fields& fields) {
    const std::optional<int> pos = wholeNumber(fields.pos);
    if (!pos)
        return std::nullopt;
    DocumentStore::Line line;
    line.date = fields.date;
    line.ml = ml(fields.kind);
    line.sort = sort(fields.kind);
    line.pos = *pos;
    if (!priced(fields.kind)) {
        line.me = QStringLiteral(" ");
        line.text = fields.text;
        return line;
    }
    const std::optional<Decimal> menge = Decimal::parse(fields.menge);
    const std::optional<Decimal> ep = Decimal::parse(fields.ep);
    if (!menge || !ep)
        return std::nullopt;
    line.menge = *menge;
    line.ep = *ep;
    line.gp = DocumentTotals::lineAmount(*menge, *ep);
    line.me = fields.me;
    line.mwst = fields.vatClass;
    line.wg = fields.productGroup;
    line.rabatt = percent(fields.discount);
    line.alternative = fields.alternative;
    // Marked alternative lines get the prefix through alternativeText, which does not prefix a
    // text twice.
    line.text = fields.alternative ? alternativeText(fields.kind, fields.text) : fields.text;
    return line;
}

// A text that already begins with the first 19 characters of alternativePrefix is returned
// unchanged; only article texts are cut after the prefix is added.
QString alternativeText(Kind kind, const QString& text) {
    if (text.startsWith(alternativePrefix.left(19)))
        return text;
    const QString prefixed = alternativePrefix + text;
    return kind == Kind::Article ? TextCut::left(prefixed, 255) : prefixed;
}

QString articleText(const QString& description, const QString& articleNumber, bool appendNumber) {
    if (!appendNumber)
        return description;
    return TextCut::left(description, 225) + QLatin1Char('\n') + QStringLiteral("Artikel-Nr.: ") +
           TextCut::left(articleNumber, 16);
}

// Also accepts a trailing comma as typed in the middle of an entry: "12," is tested as "12,0".
bool isNumber(const QString& text) {
    const QString t = text.trimmed();
    return Decimal::parse(t).has_value() ||
           (t.endsWith(QLatin1Char(',')) && Decimal::parse(t + QLatin1Char('0')).has_value());
}

// Same trailing-comma rule as isNumber; text that fails both parses gives a default-constructed
// Decimal.
Decimal percent(const QString& text) {
    const QString t = text.trimmed();
    if (const std::optional<Decimal> value = Decimal::parse(t))
        return *value;
    return Decimal::parse(t + QLatin1Char('0')).value_or(Decimal());
}

// Formats with four decimals, removes every '.', then trailing zeros and a bare trailing comma: if
// format gives "1.250,5000" the result is "1250,5", and "3,0000" becomes "3".
QString quantityText(Decimal quantity) {
    QString text = quantity.format(4).remove(QLatin1Char('.'));
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

} // namespace DocumentLineEntry
