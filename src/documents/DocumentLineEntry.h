#pragma once

#include "DocumentStore.h"

#include <QString>
#include <optional>

// The rules of the document editor's entry row: which kind a line gets, how the fields become a stored line,
// the alternative prefix, the text taken over from an article, and which discount texts are numbers.
namespace DocumentLineEntry {

// The kind of line by the catalogue it comes from (g_aufruf "material", "leistung", "vortext", "text").
enum class Kind { Article, Service, BeforeText, AfterText };
std::optional<Kind> fromAufruf(const QString& aufruf);
QString aufruf(Kind kind);
// The kind of a stored line ("M", "L", "VT", "NT"; lower-case codes of older lines too).
std::optional<Kind> fromMl(const QString& ml);
QString ml(Kind kind);
int sort(Kind kind);
bool priced(Kind kind);

// The entry row as typed.
struct Fields {
    Kind kind = Kind::Article;
    QString pos, menge, me, text, ep;
    int vatClass = 0;
    int productGroup = 0;
    bool alternative = false;
    QString discount; // the kind's discount box
    QString date;     // the document date, "dd.mm.yyyy", or empty
};

// The line to store; nullopt when the position, or for priced kinds the quantity or price, is no number.
std::optional<DocumentStore::Line> line(const Fields& fields);

inline const QString alternativePrefix = QStringLiteral("Alternativposition: ");
// The text of an alternative position: prefixed once; an article's cut to the column's 255 characters, a
// service's left whole (the store refuses it when it is too long).
QString alternativeText(Kind kind, const QString& text);

// The text taken over from an article: its description, or with the article number appended on a line of
// its own (225 characters of the description, 16 of the number).
QString articleText(const QString& description, const QString& articleNumber, bool appendNumber);

// A discount box holds a number: a German decimal, also while it is being typed ("10,").
bool isNumber(const QString& text);
// The percent of a discount text; 0 when it is no number.
Decimal percent(const QString& text);

// Quantities as the row and the grid show them: no grouping, no trailing zeros ("1", "2,5").
QString quantityText(Decimal quantity);

} // namespace DocumentLineEntry
