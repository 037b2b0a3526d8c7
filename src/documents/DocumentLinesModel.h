#pragma once

#include "DocumentLineStore.h"

#include <QAbstractTableModel>
#include <functional>
#include <optional>

// The line grid's rows: the listed lines of the document with the rate of their VAT class. Position,
// quantity, unit, text and price can be changed in the grid; the change goes to the handler, which writes
// the line and returns it as stored.
class DocumentLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Pos, Art, Menge, Me, Bezeichnung, MwSt, Einzelpreis, Gesamtpreis, ColumnCount };
    // The line as written, or nullopt when the change was refused.
    using EditHandler = std::function<std::optional<DocumentLineStore::Row>(
        const DocumentLineStore::Row& row, Column column, const QString& text)>;

    explicit DocumentLinesModel(QObject* parent = nullptr);

    void setRows(QList<DocumentLineStore::Row> rows);
    const QList<DocumentLineStore::Row>& rows() const { return m_rows; }
    QList<DocumentStore::Line> lines() const;
    void setEditHandler(EditHandler handler) { m_edit = std::move(handler); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // A line was changed in the grid and written.
    void lineEdited();

private:
    QList<DocumentLineStore::Row> m_rows;
    EditHandler m_edit;
};
