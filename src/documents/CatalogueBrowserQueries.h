#pragma once

#include "ListSql.h"

#include <QList>
#include <QString>
#include <Qt>

// The catalogue browser of the document editor: each tab's list, its columns, the order a heading click
// chooses and the prefix search on the remembered column. Plain functions without widgets.
namespace CatalogueBrowserQueries {

enum class Tab { Articles, Services, BeforeTexts, AfterTexts };

struct Column {
    QString caption;
    QString field;
    int twips;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool currency = false;
};

QList<Column> columns(Tab tab);

// The tab's catalogue ordered by a column of its grid (0: the description); an index the tab does not have
// orders by the description.
ListSql list(Tab tab, int column = 0);
// The entries whose column begins with the prefix, compared case-blind, ordered by that column; the text
// catalogues always search their text. nullopt when the tab has no such column (the list stays as it is).
std::optional<ListSql> search(Tab tab, int column, const QString& prefix);

// The key column of the tab's table ("mat_nr", ...).
QString keyField(Tab tab);

} // namespace CatalogueBrowserQueries
