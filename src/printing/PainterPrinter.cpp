#include "PainterPrinter.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>

namespace {
// Painter units per point: text is set in tenths of a point.
constexpr qreal unitsPerPoint = 10.0;
// The engine's number for a file that is no picture.
constexpr int invalidPicture = 481;

int pixelSize(qreal points) {
    return std::max(1, qRound(points * unitsPerPoint));
}
} // namespace

PainterPrinter::PainterPrinter(QPainter& painter, const QSizeF& printableSize, qreal deviceUnitsPerPoint,
                               qreal zoom)
    : painter_(painter)
    , size_(printableSize)
    , zoom_(zoom) {
    painter_.scale(deviceUnitsPerPoint / unitsPerPoint, deviceUnitsPerPoint / unitsPerPoint);
    painter_.setPen(Qt::black);
}

QFont PainterPrinter::font(qreal points, bool bold, bool italic) const {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setKerning(false);
    f.setPixelSize(pixelSize(points * zoom_));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

const PainterPrinter::Metrics& PainterPrinter::metrics(qreal points) const {
    const int key = pixelSize(points * zoom_);
    auto found = metrics_.constFind(key);
    if (found != metrics_.constEnd())
        return *found;
    const QFontMetricsF measure(font(points, false, false));
    Metrics m;
    m.width = measure.horizontalAdvance(QLatin1Char('0')) / unitsPerPoint;
    m.height = measure.lineSpacing() / unitsPerPoint;
    m.ascent = measure.ascent() / unitsPerPoint;
    return *metrics_.insert(key, m);
}

qreal PainterPrinter::characterWidth(qreal points) const {
    return metrics(points).width;
}

qreal PainterPrinter::lineHeight(qreal points) const {
    return metrics(points).height;
}

void PainterPrinter::drawText(const QPointF& topLeft, int, const QString& text) {
    paintText(topLeft, text);
}

void PainterPrinter::paintText(const QPointF& surfacePoints, const QString& text) {
    // Fonts are resolved once per size and style, and set only when they change.
    const int key = pixelSize(fontSize() * zoom_) * 4 + (bold() ? 2 : 0) + (italic() ? 1 : 0);
    if (key != fontInUse_) {
        auto found = fonts_.constFind(key);
        if (found == fonts_.constEnd())
            found = fonts_.insert(key, font(fontSize(), bold(), italic()));
        painter_.setFont(*found);
        fontInUse_ = key;
    }
    const QPointF baseline(surfacePoints.x(), surfacePoints.y() + metrics(fontSize()).ascent);
    painter_.drawText(baseline * unitsPerPoint, text);
}

const QImage* PainterPrinter::picture(const QString& file) {
    auto found = pictures_.constFind(file);
    if (found == pictures_.constEnd()) {
        QImageReader reader(file);
        reader.setAutoTransform(true);
        QImage image = reader.read();
        if (image.isNull()) {
            if (leaveOutMissing_) {
                missing_ = file;
                return nullptr;
            }
            MissingPicture missing;
            missing.number = invalidPicture;
            missing.description = QStringLiteral("Ungültiges Bild: '%1'").arg(file);
            missing.file = file;
            throw missing;
        }
        found = pictures_.insert(file, image);
    }
    return &*found;
}

void PainterPrinter::paintPicture(const QString& file, const QRectF& points) {
    if (const QImage* image = picture(file)) {
        const QRectF target(points.topLeft() * zoom_ * unitsPerPoint, points.size() * zoom_ * unitsPerPoint);
        painter_.drawImage(target, *image);
    }
}
