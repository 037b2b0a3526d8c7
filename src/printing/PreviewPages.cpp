#include "PreviewPages.h"

#include "PainterPrinter.h"

#include <QPageSize>
#include <QPainter>

QSizeF PrintPage::printableA4() {
    const QSizeF sheet = QPageSize(QPageSize::A4).size(QPageSize::Point);
    return sheet - QSizeF(2 * marginPoints, 2 * marginPoints);
}

namespace {

class PreviewSurface : public PainterPrinter {
public:
    PreviewSurface(QPainter& painter, qreal pixelsPerPoint, qreal zoom)
        : PainterPrinter(painter, PrintPage::printableA4(), pixelsPerPoint, zoom) {}

    qreal bottom() const { return bottom_; }

protected:
    // Page 1 stands at its top offset; every later page starts at its origin, right below the band.
    QPointF onSurface(const QPointF& topLeft) const {
        return page() == 1 ? topLeft : QPointF(topLeft.x(), origin_ + topLeft.y() - topOffset());
    }

    void drawText(const QPointF& topLeft, int, const QString& text) override {
        const QPointF at = onSurface(topLeft);
        paintText(at, text);
        bottom_ = std::max(bottom_, at.y() + lineHeight(fontSize()));
    }

    void startPage() override {
        const qreal line = lineHeight(fontSize());
        const bool wasBold = bold();
        const bool wasItalic = italic();
        setBold(false);
        setItalic(false);
        qreal y = bottom_ + 3 * line;
        paintText(QPointF(0, y), PreviewPages::bandAbove());
        y += line;
        paintText(QPointF(0, y), PreviewPages::bandBelow());
        y += line;
        origin_ = y + 2 * line;
        bottom_ = origin_;
        setBold(wasBold);
        setItalic(wasItalic);
    }

    void paintPicture(const QString& file, const QRectF& points) override {
        // Read even where it is not painted, so that a lost file shows at once.
        picture(file);
        if (page() == 1)
            PainterPrinter::paintPicture(file, points);
    }

private:
    qreal origin_ = 0;
    qreal bottom_ = 0;
};

} // namespace

PreviewPages::PreviewPages(const Composition& composition, qreal zoom, qreal pixelsPerPoint) {
    QPainter painter(&picture_);
    PreviewSurface surface(painter, pixelsPerPoint, zoom);
    composition(surface);
    painter.end();
    pages_ = surface.page();
    height_ = qCeil(surface.bottom() * pixelsPerPoint);
}

void PreviewPages::paint(QPainter& painter) const {
    painter.drawPicture(0, 0, picture_);
}

QString PreviewPages::bandAbove() {
    return QString(35, QLatin1Char('_')) + QStringLiteral(" SEITENWECHSEL ") + QString(35, QLatin1Char('_'));
}

QString PreviewPages::bandBelow() {
    return QString(35, QChar(0x00AF)) + QStringLiteral(" SEITENWECHSEL ") + QString(35, QChar(0x00AF));
}
