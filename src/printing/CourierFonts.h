#pragma once

#include <QFont>
#include <QHash>

// Courier New as the painted surfaces set it: pixel-sized fonts in painter units of a tenth of a point, so
// that a character cell is the same on every device (an 11 point cell is 6.6 points wide), multiplied by the
// zoom. Fonts and their measures are resolved once per size and style.
class CourierFonts {
public:
    // Painter units per point.
    static constexpr qreal unitsPerPoint = 10.0;

    explicit CourierFonts(qreal zoom = 1.0)
        : zoom_(zoom) {}

    qreal zoom() const { return zoom_; }
    // One number for a size in points (before the zoom) with its style.
    int key(qreal points, bool bold, bool italic) const;
    const QFont& font(int key);

    // Measures of the regular font at a size (before the zoom), in points.
    qreal characterWidth(qreal points) const { return metrics(points).width; }
    qreal lineHeight(qreal points) const { return metrics(points).height; }
    qreal ascent(qreal points) const { return metrics(points).ascent; }

private:
    struct Metrics {
        qreal width = 0;
        qreal height = 0;
        qreal ascent = 0;
    };
    const Metrics& metrics(qreal points) const;
    int pixelSize(qreal points) const;

    qreal zoom_;
    mutable QHash<int, Metrics> metrics_;
    // The size asked for last: lines are set in one size for long stretches.
    mutable qreal lastPoints_ = -1;
    mutable const Metrics* last_ = nullptr;
    QHash<int, QFont> fonts_;
};
