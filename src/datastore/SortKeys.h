#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

class QSqlDatabase;
class QVariant;

// Stored sort keys: the ICU German collation key at the strength of `german_ci` (case-blind, umlauts apart
// from their base letters), kept in a BLOB column beside each text column a list sorts or searches by. Keys
// compare bytewise, so an ordinary index gives the lists their order; no custom collation enters the schema.
// Dates and times that lists order by get a sortable number beside their "dd.mm.yyyy" or "hh:mm" text.
namespace SortKeys {

// The key of a text; a Null text gets the empty key, which sorts before every other.
QByteArray key(const QString& text);
QByteArray keyOf(const QVariant& text);

// All keys of texts that begin (case-blind) with the prefix lie in [lower, upper): the candidates of a prefix
// search. The range holds more than the prefix test passes (e.g. "Mu" for "Mü"), so the exact test stays.
std::pair<QByteArray, QByteArray> prefixRange(const QString& prefix);

// The collator's version; keys written under another version are rebuilt.
QString collatorVersion();

// yyyymmdd of a date text as the engine's date conversion reads it; 0 for a Null text (first ascending, as
// the engine puts Null), -1 for a text that is no date (its list still fails with the engine's message).
int dayNumber(const QVariant& text);
// A time text (or a date with a time) as milliseconds from the day zero, as the engine's date conversion
// reads it, so times order as the conversion orders them; -1 for a text that is no time. A Null time stays
// Null.
qint64 timeNumber(const QVariant& text);

// Registers the key functions on a connection (the migration that adds the keys calls them).
void registerOn(QSqlDatabase& db);
// Creates the temporary triggers that keep every key of the connection's writes current. Temporary triggers
// live on the connection only; the stored file stays free of them and of the functions they call.
void installOn(QSqlDatabase& db);
// Writes every key and day number afresh (in the caller's transaction).
void rebuildAll(QSqlDatabase& db);
// Rebuilds the keys when the collator changed since they were written; records the version.
void rebuildIfCollatorChanged(QSqlDatabase& db);

} // namespace SortKeys
