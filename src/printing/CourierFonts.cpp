/*
 * Makes fixed-pitch Courier New fonts whose pixel size is the point size times the zoom times ten
 * painter units per point. font() builds each font once under the int that key() packs from pixel
 * size and style. metrics() measures the regular font once per pixel size and returns width, line
 * spacing and ascent divided back by the units per point.
 */
#include "CourierFonts.h"

#include <QFontMetricsF>

namespace {
QFont courier(int pixelSize, bool bold, bool italic) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setKerning(false);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}
} // namespace

int CourierFonts::pixelSize(qreal points) const {
    // Never below one pixel, so even a tiny size or zoom makes a font: 11 points at zoom 1 give
    // 110.
    return std::max(1, qRound(points * zoom_ * unitsPerPoint));
}

int CourierFonts::key(qreal points, bool bold, bool italic) const {
    // Bold and italic take the two low bits, which font() unpacks again: 110 pixels, bold, not
    // italic, give 442.
    return pixelSize(points) * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
}

const QFont& CourierFonts::font(int key) {
    auto found = fonts_.constFind(key);
    if (found == fonts_.constEnd())
        found = fonts_.insert(key, courier(key / 4, key & 2, key & 1));
    return *found;
}

const CourierFonts::Metrics& CourierFonts::metrics(qreal points) const {
    if (points == lastPoints_)
        return *last_;
    const int size = pixelSize(points);
    auto found = metrics_.constFind(size);
    if (found == metrics_.constEnd()) {
        const QFontMetricsF measure(courier(size, false, false));
        Metrics m;
        m.width = measure.horizontalAdvance(QLatin1Char('0')) / unitsPerPoint;
        m.height = measure.lineSpacing() / unitsPerPoint;
        m.ascent = measure.ascent() / unitsPerPoint;
        found = metrics_.insert(size, m);
    }
    lastPoints_ = points;
    last_ = &*found;
    return *last_;
}
