#pragma once

#include "AppError.h"
#include "LinePrinter.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QSizeF>

class QPainter;

// A picture the composition asked for that is missing or no picture.
struct MissingPicture : AppError {
    QString file;
};

// The line printer on a QPainter: Courier New asked for by name, columns and lines measured in the font as
// the device draws it. Text is set in tenths of a point with pixel-sized fonts, so a character cell is the
// same on every device (an 11 point cell is 6.6 points wide) and the columns of the printer, the PDF and the
// preview agree. Sizes and pictures are multiplied by the zoom; the top offset of a page is not.
class PainterPrinter : public LinePrinter {
public:
    // The painter is active; its origin is the top left corner of the printable area, which is
    // printableSize points large; deviceUnitsPerPoint is the device's resolution / 72.
    PainterPrinter(QPainter& painter, const QSizeF& printableSize, qreal deviceUnitsPerPoint,
                   qreal zoom = 1.0);

    qreal pageWidth() const override { return size_.width(); }
    qreal pageHeight() const override { return size_.height(); }
    qreal zoom() const { return zoom_; }

    // A missing picture is left out and named here instead of failing the run.
    void leaveOutMissingPictures() { leaveOutMissing_ = true; }
    const QString& missingPicture() const { return missing_; }

protected:
    qreal characterWidth(qreal points) const override;
    qreal lineHeight(qreal points) const override;
    void drawText(const QPointF& topLeft, int column, const QString& text) override;
    void paintPicture(const QString& file, const QRectF& points) override;

    // Draws in the font in use at a position in points of the device's surface (the preview moves pages
    // along one surface).
    void paintText(const QPointF& surfacePoints, const QString& text);
    // The picture of the file, read once per run; null when it is left out.
    const QImage* picture(const QString& file);
    QPainter& painter() { return painter_; }

private:
    struct Metrics {
        qreal width = 0;
        qreal height = 0;
        qreal ascent = 0;
    };
    const Metrics& metrics(qreal points) const;
    QFont font(qreal points, bool bold, bool italic) const;

    QPainter& painter_;
    QSizeF size_;
    qreal zoom_;
    bool leaveOutMissing_ = false;
    QString missing_;
    QHash<QString, QImage> pictures_;
    mutable QHash<int, Metrics> metrics_;
    QHash<int, QFont> fonts_;
    int fontInUse_ = -1;
};
