#include "GridColumns.h"

#include "Sizing.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <cmath>

namespace {

constexpr int rowsLookedAt = 64;

// The widest digit of a font stands for every digit.
QChar widestDigit(const QFontMetricsF& metrics) {
    QChar widest = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(c);
    return widest;
}

QString sample(GridColumns::Kind kind, const QFontMetricsF& metrics) {
    QString text;
    if (kind == GridColumns::Kind::Date)
        text = QStringLiteral("00.00.0000");
    else if (kind == GridColumns::Kind::Currency)
        text = QLocale(QLocale::German, QLocale::Germany).toCurrencyString(-8888888.88);
    else
        return {};
    const QChar digit = widestDigit(metrics);
    for (QChar& c : text)
        if (c.isDigit())
            c = digit;
    return text;
}

bool holdsDates(const QTableView* grid, int column) {
    static const QRegularExpression date(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
    const QAbstractItemModel* model = grid->model();
    const int rows = qMin(model->rowCount(), rowsLookedAt);
    for (int row = 0; row < rows; ++row)
        if (date.match(model->index(row, column).data().toString().trimmed()).hasMatch())
            return true;
    return false;
}

// Each grid keeps the kinds of its columns, to check them again when its list is read again.
const char* const kindsProperty = "belvornColumnKinds";

QList<int> kinds(const QTableView* grid) {
    QList<int> result;
    for (const QVariant& v : grid->property(kindsProperty).toList())
        result << v.toInt();
    return result;
}

void widenWhereNeeded(QTableView* grid) {
    const QList<int> stored = kinds(grid);
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        const auto kind =
            column < stored.size() ? GridColumns::Kind(stored.at(column)) : GridColumns::Kind::Text;
        const int least = GridColumns::leastWidth(grid, column, kind);
        if (grid->columnWidth(column) < least)
            grid->setColumnWidth(column, least);
    }
}

} // namespace

namespace GridColumns {

void setUp(QTableView* grid) {
    const QFontMetrics metrics(grid->font());
    QHeaderView* rows = grid->verticalHeader();
    rows->setMinimumSectionSize(metrics.height() + 2);
    rows->setDefaultSectionSize(metrics.height() + 6);
}

int leastWidth(const QTableView* grid, int column, Kind kind) {
    const QFontMetricsF metrics(grid->font());
    // Room the item view leaves either side of a cell's text, and the grid line.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) +
                       (grid->showGrid() ? 1 : 0);
    if (kind == Kind::Text && holdsDates(grid, column))
        kind = Kind::Date;
    const int value =
        kind == Kind::Text ? 0 : int(std::ceil(metrics.horizontalAdvance(sample(kind, metrics)))) + margin;
    return qMax(grid->horizontalHeader()->sectionSizeHint(column), value);
}

void applyFixed(QTableView* grid, const QList<Width>& widths) {
    for (int column = 0; column < widths.size(); ++column)
        grid->setColumnWidth(column, qMax(Sizing::pixels(widths.at(column).twips, grid),
                                          leastWidth(grid, column, widths.at(column).kind)));
}

void apply(QTableView* grid, const QList<Width>& widths) {
    QVariantList stored;
    for (const Width& width : widths)
        stored << int(width.kind);
    grid->setProperty(kindsProperty, stored);
    applyFixed(grid, widths);
    if (!grid->property("belvornColumnsWatched").toBool() && grid->model()) {
        grid->setProperty("belvornColumnsWatched", true);
        QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid,
                         [grid] { widenWhereNeeded(grid); });
    }
}

} // namespace GridColumns
