/*
 * Records a composition as per-page lists of texts and graphics instead of painting it, then
 * paints only the pages that reach into the requested area. PreviewSurface takes the LinePrinter
 * calls, turns each page change into a two-line band below what was drawn so far and keeps each
 * page's bottom in pixels; the PreviewPages constructor runs the composition on it once and
 * afterwards only reads the recorded pages. Positions are kept in CourierFonts units and turned
 * into pixels by scaling the painter when painting.
 */
#include "PreviewPages.h"

#include "LinePrinter.h"
#include "PainterPrinter.h"

#include <QPageSize>
#include <QPainter>

QSizeF PrintPage::printableA4() {
    const QSizeF sheet = QPageSize(QPageSize::A4).size(QPageSize::Point);
    // A4 is about 595 by 842 points; an 18-point margin on each side leaves about 559 by 806.
    return sheet - QSizeF(2 * marginPoints, 2 * marginPoints);
}

namespace {

constexpr qreal units = CourierFonts::unitsPerPoint;

// Lays the pages out one below the other on the surface, each on a page of its own, measured as the
// painted surfaces measure.
class PreviewSurface : public LinePrinter {
public:
    PreviewSurface(std::vector<PreviewPages::Page>& pages, CourierFonts& fonts, qreal pixelsPerPoint)
        : pages_(pages)
        , fonts_(fonts)
        , pixelsPerPoint_(pixelsPerPoint) {
        // The first page exists before anything is drawn, so pages_.back() is always valid.
        pages_.emplace_back();
    }

    qreal pageWidth() const override { return PrintPage::printableA4().width(); }
    qreal pageHeight() const override { return PrintPage::printableA4().height(); }

protected:
    qreal characterWidth(qreal points) const override { return fonts_.characterWidth(points); }
    qreal lineHeight(qreal points) const override { return fonts_.lineHeight(points); }

    void drawText(const QPointF& topLeft, int, const QString& text) override {
        // Page 1 stands at its top offset; every later page starts at its origin, right below the band.
        put(page() == 1 ? topLeft : QPointF(topLeft.x(), origin_ + topLeft.y() - topOffset()), text);
    }

    void startPage() override {
        const PreviewPages::Page& before = pages_.back();
        PreviewPages::Page next;
        // A later page covers pixels from where the page before ended.
        next.top = before.bottom;
        next.texts.reserve(before.texts.size());
        pages_.push_back(std::move(next));
        const qreal line = lineHeight(fontSize());
        const bool wasBold = bold();
        const bool wasItalic = italic();
        // The band is drawn in plain type; the composition's style is put back afterwards.
        setBold(false);
        setItalic(false);
        // Example: with bottom_ at 800 points and 12-point lines the band starts at 836, its lines
        // reach 860, and the page's origin is 884.
        qreal y = bottom_ + 3 * line;
        pages_.back().band = y * pixelsPerPoint_;
        put(QPointF(0, y), PreviewPages::bandAbove());
        y += line;
        put(QPointF(0, y), PreviewPages::bandBelow());
        y += line;
        origin_ = y + 2 * line;
        // The page reaches at least to its origin, even if nothing is drawn on it.
        reach(origin_);
        setBold(wasBold);
        setItalic(wasItalic);
    }

    void paintPicture(const QString& file, const QRectF& points) override {
        // Read even where it is not painted, so that a lost file shows at once.
        if (file != pictureFile_) {
            picture_ = PainterPrinter::readPicture(file);
            pictureFile_ = file;
        }
        // The graphic is read on every page but recorded only for the first.
        if (page() != 1)
            return;
        const QRectF zoomed(points.topLeft() * fonts_.zoom(), points.size() * fonts_.zoom());
        pages_.back().graphics << PreviewPages::Graphic{
            QRectF(zoomed.topLeft() * units, zoomed.size() * units), picture_, pages_.back().texts.size()};
        pages_.back().bottom = std::max(pages_.back().bottom, zoomed.bottom() * pixelsPerPoint_);
    }

private:
    void put(const QPointF& topLeft, const QString& text) {
        const QPointF baseline(topLeft.x(), topLeft.y() + fonts_.ascent(fontSize()));
        pages_.back().texts << PreviewPages::Text{baseline * units, fonts_.key(fontSize(), bold(), italic()),
                                                  text};
        // A text reaches down by a full line height, not only to its baseline.
        reach(topLeft.y() + lineHeight(fontSize()));
    }

    // What is drawn reaches down to y points.
    void reach(qreal y) {
        // bottom_ is in points and only grows across all pages; each page's bottom is the same in
        // pixels.
        bottom_ = std::max(bottom_, y);
        pages_.back().bottom = std::max(pages_.back().bottom, bottom_ * pixelsPerPoint_);
    }

    std::vector<PreviewPages::Page>& pages_;
    CourierFonts& fonts_;
    qreal pixelsPerPoint_;
    qreal origin_ = 0;
    qreal bottom_ = 0;
    QString pictureFile_;
    QImage picture_;
};

} // namespace

PreviewPages::PreviewPages(const Composition& composition, qreal zoom, qreal pixelsPerPoint)
    : pixelsPerPoint_(pixelsPerPoint)
    , fonts_(zoom) {
    PreviewSurface surface(pages_, fonts_, pixelsPerPoint);
    composition(surface);
}

PreviewPages::~PreviewPages() = default;

int PreviewPages::drawnHeight() const {
    qreal bottom = 0;
    for (const Page& page : pages_)
        bottom = std::max(bottom, page.bottom);
    // Rounded up so that the last partial pixel row is included.
    return qCeil(bottom);
}

int PreviewPages::pageTop(int index) const {
    // Page 0 and indexes out of range show from the top.
    if (index <= 0 || index >= pageCount())
        return 0;
    // Rounded down so that the band's first pixel row is shown.
    return qFloor(pages_[size_t(index)].band);
}

void PreviewPages::paint(QPainter& painter, const QRect& area) const {
    painter.save();
    // Divides out the painter units and applies the screen scale, so the stored unit positions
    // paint at pixel positions.
    painter.scale(pixelsPerPoint_ / units, pixelsPerPoint_ / units);
    painter.setPen(Qt::black);
    int fontInUse = -1;
    for (const Page& page : pages_) {
        // QRect::bottom is one pixel above top plus height, hence the +1.
        if (page.bottom < area.top() || page.top > area.bottom() + 1)
            continue;
        // In the order the composition drew them, so that what came later stands above.
        auto graphic = page.graphics.cbegin();
        // Runs one step past the last text, so graphics recorded after every text still paint.
        for (qsizetype i = 0; i <= page.texts.size(); ++i) {
            for (; graphic != page.graphics.cend() && graphic->beforeText <= i; ++graphic)
                painter.drawImage(graphic->units, graphic->image);
            if (i == page.texts.size())
                break;
            const Text& text = page.texts[i];
            if (text.font != fontInUse) {
                painter.setFont(fonts_.font(text.font));
                fontInUse = text.font;
            }
            painter.drawText(text.baseline, text.text);
        }
    }
    painter.restore();
}

QString PreviewPages::bandAbove() {
    // 35 underscores, " SEITENWECHSEL " (15 characters) and 35 more: 85 characters.
    return QString(35, QLatin1Char('_')) + QStringLiteral(" SEITENWECHSEL ") + QString(35, QLatin1Char('_'));
}

QString PreviewPages::bandBelow() {
    // U+00AF is a line at the top of the character cell, mirroring the underscores of the line
    // above.
    return QString(35, QChar(0x00AF)) + QStringLiteral(" SEITENWECHSEL ") + QString(35, QChar(0x00AF));
}
