/*
 * Shows the document's lines in an eight-column table for the grid, holding the rows that setRows
 * gives it and rendering each one from its stored line and VAT rate. An edit does not change a row
 * directly: setData hands the row, the column and the typed text to the edit handler. Only a row
 * the handler returns replaces the old one, after which the whole row is repainted and lineEdited
 * is emitted. flags and setData share editable to decide which columns take typing, and flags
 * further limits text lines to position and text.
 */
#include "DocumentLinesModel.h"

#include "DocumentLineEntry.h"

namespace {

constexpr Qt::Alignment centred = Qt::AlignCenter;
constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

// Art, MwSt and Gesamtpreis are fixed or derived, so only these five columns may ever be typed
// into.
bool editable(int column) {
    switch (column) {
    case DocumentLinesModel::Pos:
    case DocumentLinesModel::Menge:
    case DocumentLinesModel::Me:
    case DocumentLinesModel::Bezeichnung:
    case DocumentLinesModel::Einzelpreis:
        return true;
    default:
        return false;
    }
}

} // namespace

DocumentLinesModel::DocumentLinesModel(QObject* parent)
    : QAbstractTableModel(parent) {
}

void DocumentLinesModel::setRows(QList<DocumentLineStore::Row> rows) {
    // A full reset, so views drop their current index; loadLines sets it again afterwards.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QList<DocumentStore::Line> DocumentLinesModel::lines() const {
    QList<DocumentStore::Line> lines;
    lines.reserve(m_rows.size());
    for (const DocumentLineStore::Row& row : m_rows)
        lines << row.line;
    return lines;
}

int DocumentLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DocumentLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DocumentLinesModel::data(const QModelIndex& index, int role) const {
    // Rows past the list give nothing, including indexes that were taken before a reset.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const DocumentLineStore::Row& row = m_rows.at(index.row());
    const DocumentStore::Line& line = row.line;
    // Alignment is answered for every column before the role check, so headers and editors line up
    // with the cell text.
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case Bezeichnung:
            return QVariant::fromValue(left);
        case Einzelpreis:
        case Gesamtpreis:
            return QVariant::fromValue(right);
        default:
            return QVariant::fromValue(centred);
        }
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const bool edit = role == Qt::EditRole;
    switch (index.column()) {
    case Pos:
        return QString::number(line.pos);
    case Art:
        return line.ml;
    case Menge:
        return DocumentLineEntry::quantityText(line.menge);
    case Me:
        return line.me;
    case Bezeichnung:
        return line.text;
    case MwSt:
        // Shows the class's rate, not its number; the cell is empty when the class has no rate
        // row.
        return row.rate ? DocumentLineEntry::quantityText(*row.rate) : QString();
    case Einzelpreis:
        // An edit starts from the plain number rather than the currency text, so that the typed
        // value can be parsed again.
        return edit ? line.ep.format() : line.ep.currency();
    case Gesamtpreis:
        return line.gp.currency();
    default:
        return {};
    }
}

QVariant DocumentLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const captions[] = {"Pos",         "Art",  "Menge",       "ME",
                                           "Bezeichnung", "MwSt", "Einzelpreis", "Gesamtpreis"};
    // Sections outside the eight captions get an empty heading instead of reading past the array.
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(captions[section]) : QString();
}

Qt::ItemFlags DocumentLinesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || index.row() >= m_rows.size() || !editable(index.column()))
        return f;
    // Text lines carry no quantity, unit or price.
    const std::optional<DocumentLineEntry::Kind> kind =
        DocumentLineEntry::fromMl(m_rows.at(index.row()).line.ml);
    // A code that fromMl does not know counts as unpriced, so only Pos and Bezeichnung can be
    // edited on such a line.
    if ((kind && DocumentLineEntry::priced(*kind)) || index.column() == Pos || index.column() == Bezeichnung)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DocumentLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !editable(index.column()) || !m_edit)
        return false;
    // An unchanged value is not passed on, so leaving an editor untouched writes nothing and sets
    // no new change stamp.
    if (value.toString() == data(index, Qt::EditRole).toString())
        return false;
    const std::optional<DocumentLineStore::Row> written =
        m_edit(m_rows.at(index.row()), Column(index.column()), value.toString());
    if (!written)
        return false;
    m_rows[index.row()] = *written;
    // The whole row is announced, because a change of quantity or price also changes Gesamtpreis.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    Q_EMIT lineEdited();
    return true;
}
