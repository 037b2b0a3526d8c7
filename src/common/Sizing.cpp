#include "Sizing.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <cmath>

namespace {

// The font the record layouts were drawn for.
constexpr double layoutPointSize = 8.0;
constexpr double layoutDpi = 96.0;
constexpr double twipsPerPixel = 15.0;
// Longer entry limits than this scroll inside their box.
constexpr int widestBox = 24;

double scale(const QWidget* widget) {
    const QFontInfo font(widget->font());
    const double dpi = widget->logicalDpiY() > 0 ? widget->logicalDpiY() : layoutDpi;
    return font.pointSizeF() / layoutPointSize * dpi / layoutDpi;
}

} // namespace

namespace Sizing {

int pixels(int twips, const QWidget* widget) {
    return int(std::lround(twips / twipsPerPixel * scale(widget)));
}

QSize pixels(const QSize& twips, const QWidget* widget) {
    return {pixels(twips.width(), widget), pixels(twips.height(), widget)};
}

int textWidth(int characters, const QWidget* widget) {
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetricsF metrics(widget->font());
    return int(std::ceil(metrics.horizontalAdvance(alphabet) / alphabet.size() * characters));
}

void setCharacterWidth(QLineEdit* edit, int characters) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins margins = edit->textMargins();
    // The cursor and the box's inner margin take a little beside the text.
    const int text = textWidth(qMin(characters, widestBox), edit) + margins.left() + margins.right() + 4;
    const QSize box = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                      QSize(text, edit->sizeHint().height()), edit);
    edit->setMinimumWidth(box.width());
}

QRect availableArea(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The frame is known once the window is shown; before, a title bar's height is kept free.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    if (window->isVisible() && frame != inner)
        return area.adjusted(inner.left() - frame.left(), inner.top() - frame.top(),
                             inner.right() - frame.right(), inner.bottom() - frame.bottom());
    // The side and bottom borders are not known either; a sub-window's frame stands in for them.
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    return area.adjusted(border, title, -border, -border);
}

void fitToScreen(QWidget* window, const QSize& nominal) {
    // Controls just shown or hidden count only once the layouts have forgotten the sizes they keep; nothing
    // is laid out here, a window not yet shown keeps its controls where they are.
    for (QWidget* child : window->findChildren<QWidget*>())
        if (!child->isWindow())
            child->updateGeometry();
    for (QLayout* layout : window->findChildren<QLayout*>())
        layout->invalidate();
    const QSize needed = window->minimumSizeHint();

    const QSize area = availableArea(window).size();
    const double shrink =
        std::min({1.0, double(area.width()) / nominal.width(), double(area.height()) / nominal.height()});
    const QSize size =
        QSize(int(nominal.width() * shrink), int(nominal.height() * shrink)).expandedTo(needed);
    window->setFixedSize(size);
}

void keepOnScreen(QWidget* window) {
    const QRect area = availableArea(window);
    // A window not yet given a size takes the one its layout asks for.
    const QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    const QSize size = wanted.boundedTo(area.size()).expandedTo(window->minimumSizeHint());
    window->resize(size);
    QRect frame = window->frameGeometry();
    frame.moveTo(qBound(area.left(), frame.left(), qMax(area.left(), area.right() - frame.width() + 1)),
                 qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() - frame.height() + 1)));
    window->move(frame.topLeft());
}

} // namespace Sizing
