#pragma once

#include "LinePrinter.h"

#include <QList>
#include <QRectF>
#include <QString>

// The surface of the tests: keeps every output with its page, line, column and font, and every picture with
// its rectangle. It measures Courier New by its proportions (a character cell is 0.6 of the size wide).
class RecordingPrinter : public LinePrinter {
public:
    struct Output {
        int page = 0;
        int line = 0;
        int column = 0;
        qreal size = 0;
        bool bold = false;
        bool italic = false;
        QString text;
    };
    struct Picture {
        int page = 0;
        QString file;
        QRectF rect;
    };

    // An A4 page without margins unless told otherwise.
    explicit RecordingPrinter(qreal pageWidth = 595.0, qreal pageHeight = 842.0);

    qreal pageWidth() const override { return width_; }
    qreal pageHeight() const override { return height_; }

    const QList<Output>& outputs() const { return outputs_; }
    const QList<Picture>& pictures() const { return pictures_; }
    // The outputs of one page, in the order they were made.
    QList<Output> outputsOf(int page) const;

    // One line per output: `page.line.column size style "text"`, style "-" regular, "b", "i" or "bi"
    // (e.g. `1.12.6 11 b "Herrn"`); pictures as `page picture "file" x,y wxh`.
    QString dump() const;
    static QString dumpLine(const Output& output);

protected:
    qreal characterWidth(qreal points) const override { return points * 0.6; }
    qreal lineHeight(qreal points) const override;
    void drawText(const QPointF& topLeft, int column, const QString& text) override;
    void startPage() override {}
    void paintPicture(const QString& file, const QRectF& points) override;

private:
    qreal width_;
    qreal height_;
    QList<Output> outputs_;
    QList<Picture> pictures_;
};

// Outputs are moved as plain bytes when the list grows.
Q_DECLARE_TYPEINFO(RecordingPrinter::Output, Q_RELOCATABLE_TYPE);
