#pragma once

#include "CourierFonts.h"
#include "PrintComposition.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QRect;

// The preview: a composition drawn onto one long white surface at 100 % or 50 %. A page change starts no
// new sheet: the next page follows below what was drawn, after a band of "SEITENWECHSEL" lines, without its
// top offset and without a graphic (the graphic shows on the first page only).
//
// The composition is kept as a description of each page (texts at their places in their fonts, the
// graphic), and painting a part of the surface paints only the pages that reach into it: the first page
// shows as fast for a long document as for a short one.
class PreviewPages {
public:
    // The composition laid out at the zoom; pixelsPerPoint is the screen's scale of the surface at 100 %.
    // A header graphic that is missing or no picture throws MissingPicture.
    PreviewPages(const Composition& composition, qreal zoom, qreal pixelsPerPoint);
    ~PreviewPages();

    int pageCount() const { return int(pages_.size()); }
    // Height of what was drawn, in pixels.
    int drawnHeight() const;
    // Where a page (from 0) shows from, in pixels from the surface's top: the band above it, for the pages
    // after the first.
    int pageTop(int index) const;
    // Paints the pages that reach into the area (pixels of the surface), with the surface's top left corner
    // at the painter's origin.
    void paint(QPainter& painter, const QRect& area) const;

    // The band between two pages, one line each.
    static QString bandAbove();
    static QString bandBelow();

    // A text at its baseline, in painter units (CourierFonts) of the surface.
    struct Text {
        QPointF baseline;
        int font = 0;
        QString text;
    };
    // A picture, painted before the page's text of that index (after all of them when there is none).
    struct Graphic {
        QRectF units;
        QImage image;
        qsizetype beforeText = 0;
    };
    // A page and the pixels from the surface's top that it covers (from the end of the page before, for the
    // pages after the first), and where its band starts.
    struct Page {
        QList<Text> texts;
        QList<Graphic> graphics;
        qreal top = 0;
        qreal bottom = 0;
        qreal band = 0;
    };

private:
    qreal pixelsPerPoint_;
    std::vector<Page> pages_;
    mutable CourierFonts fonts_;
};

// Texts are moved as plain bytes when a page's list grows.
Q_DECLARE_TYPEINFO(PreviewPages::Text, Q_RELOCATABLE_TYPE);
