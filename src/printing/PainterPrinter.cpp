/*
 * Draws the line printer's texts and pictures on a QPainter, which is scaled once so that
 * positions in CourierFonts units land in device units. Each text is placed at its baseline, and
 * the font is set only when size, bold or italic differ from the last text drawn. Pictures are
 * read once per file and kept; a failed read either propagates or, when missing pictures are left
 * out, is recorded and skipped.
 */
#include "PainterPrinter.h"

#include <QImageReader>
#include <QPainter>

namespace {
// The engine's number for a file that is no picture.
constexpr int invalidPicture = 481;
} // namespace

PainterPrinter::PainterPrinter(QPainter& painter, const QSizeF& printableSize, qreal deviceUnitsPerPoint,
                               qreal zoom)
    : painter_(painter)
    , size_(printableSize)
    , fonts_(zoom) {
    // Points times CourierFonts::unitsPerPoint, scaled by this factor, come out as points times
    // deviceUnitsPerPoint, the device's own units.
    const qreal scale = deviceUnitsPerPoint / CourierFonts::unitsPerPoint;
    painter_.scale(scale, scale);
    painter_.setPen(Qt::black);
}

void PainterPrinter::drawText(const QPointF& topLeft, int, const QString& text) {
    // The font is set only when it changes.
    const int key = fonts_.key(fontSize(), bold(), italic());
    if (key != fontInUse_) {
        painter_.setFont(fonts_.font(key));
        fontInUse_ = key;
    }
    // The caller gives the top of the line; QPainter draws at the baseline, so the ascent of the
    // current size is added.
    const QPointF baseline(topLeft.x(), topLeft.y() + fonts_.ascent(fontSize()));
    painter_.drawText(baseline * CourierFonts::unitsPerPoint, text);
}

QImage PainterPrinter::readPicture(const QString& file) {
    QImageReader reader(file);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        MissingPicture missing;
        missing.number = invalidPicture;
        missing.description = QStringLiteral("Ungültiges Bild: '%1'").arg(file);
        missing.file = file;
        throw missing;
    }
    return image;
}

const QImage* PainterPrinter::picture(const QString& file) {
    auto found = pictures_.constFind(file);
    if (found == pictures_.constEnd()) {
        try {
            // Only a successful read is stored, so a missing file is tried again each time it is
            // asked for.
            found = pictures_.insert(file, readPicture(file));
        } catch (const MissingPicture&) {
            if (!leaveOutMissing_)
                throw;
            // Only the most recent missing file is kept.
            missing_ = file;
            return nullptr;
        }
    }
    return &*found;
}

void PainterPrinter::paintPicture(const QString& file, const QRectF& points) {
    if (const QImage* image = picture(file)) {
        // The rectangle comes in unzoomed points; the zoom and the painter units are applied
        // together here.
        const qreal units = fonts_.zoom() * CourierFonts::unitsPerPoint;
        painter_.drawImage(QRectF(points.topLeft() * units, points.size() * units), *image);
    }
}
