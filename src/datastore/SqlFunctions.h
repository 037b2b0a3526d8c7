#pragma once

class QSqlDatabase;
class QString;

// The date, text and number functions the queries use, and the German case-blind collation. They live on the
// connection only (never in the stored schema), so every connection registers them after it opens.
// LEFT and RIGHT are SQL keywords, so queries call those two functions by their quoted names: "left"(x, 2).
namespace SqlFunctions {

// Name of the case-blind German collation, e.g. "order by ad_name1 collate german_ci".
inline constexpr const char* collation = "german_ci";

void registerOn(QSqlDatabase& db);

// The collation's comparison, for code that must order exactly as the queries do.
int compareGerman(const QString& a, const QString& b);

} // namespace SqlFunctions
