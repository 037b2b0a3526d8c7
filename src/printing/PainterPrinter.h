#pragma once

#include "AppError.h"
#include "CourierFonts.h"
#include "LinePrinter.h"

#include <QHash>
#include <QImage>
#include <QSizeF>

class QPainter;

// A picture the composition asked for that is missing or no picture.
struct MissingPicture : AppError {
    QString file;
};

// The line printer on a QPainter: Courier New asked for by name, columns and lines measured in the font as
// the device draws it (see CourierFonts), so the columns of the printer, the PDF and the preview agree. Sizes
// and pictures are multiplied by the zoom; the top offset of a page is not.
class PainterPrinter : public LinePrinter {
public:
    // The painter is active; its origin is the top left corner of the printable area, which is
    // printableSize points large; deviceUnitsPerPoint is the device's resolution / 72.
    PainterPrinter(QPainter& painter, const QSizeF& printableSize, qreal deviceUnitsPerPoint,
                   qreal zoom = 1.0);

    qreal pageWidth() const override { return size_.width(); }
    qreal pageHeight() const override { return size_.height(); }

    // A missing picture is left out and named here instead of failing the run.
    void leaveOutMissingPictures() { leaveOutMissing_ = true; }
    const QString& missingPicture() const { return missing_; }

    // The picture in a file; a file that is missing or no picture throws MissingPicture (error 481).
    static QImage readPicture(const QString& file);

protected:
    qreal characterWidth(qreal points) const override { return fonts_.characterWidth(points); }
    qreal lineHeight(qreal points) const override { return fonts_.lineHeight(points); }
    void drawText(const QPointF& topLeft, int column, const QString& text) override;
    void paintPicture(const QString& file, const QRectF& points) override;

private:
    // The picture of the file, read once per run; null when it is left out.
    const QImage* picture(const QString& file);

    QPainter& painter_;
    QSizeF size_;
    CourierFonts fonts_;
    bool leaveOutMissing_ = false;
    QString missing_;
    QHash<QString, QImage> pictures_;
    int fontInUse_ = -1;
};
