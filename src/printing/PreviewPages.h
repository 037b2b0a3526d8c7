#pragma once

#include "PrintComposition.h"

#include <QPicture>

class QPainter;

// The preview: a composition drawn onto one long white surface at 100 % or 50 %. A page change starts no
// new sheet: the next page follows below what was drawn, after a band of "SEITENWECHSEL" lines, without its
// top offset and without a graphic (the graphic shows on the first page only).
class PreviewPages {
public:
    // The composition drawn at the zoom; pixelsPerPoint is the screen's scale of the surface at 100 %.
    PreviewPages(const Composition& composition, qreal zoom, qreal pixelsPerPoint);

    int pageCount() const { return pages_; }
    // Height of what was drawn, in pixels.
    int drawnHeight() const { return height_; }
    // Paints the surface with its top left corner at the painter's origin.
    void paint(QPainter& painter) const;

    // The band between two pages, one line each.
    static QString bandAbove();
    static QString bandBelow();

private:
    QPicture picture_;
    int pages_ = 0;
    int height_ = 0;
};
