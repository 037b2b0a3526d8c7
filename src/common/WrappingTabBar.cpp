#include "WrappingTabBar.h"

#include <QStyleOptionTab>
#include <QStylePainter>

WrappingTabBar::WrappingTabBar(int lineLength, QWidget* parent)
    : QTabBar(parent)
    , m_lineLength(lineLength) {
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
}

QString WrappingTabBar::shownText(int index) const {
    const QString caption = tabText(index).trimmed();
    if (caption.size() <= m_lineLength)
        return caption;
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > m_lineLength) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

QSize WrappingTabBar::tabSizeHint(int index) const {
    QStyleOptionTab option;
    initStyleOption(&option, index);
    option.text = shownText(index);
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, option.text);
    const int hSpace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vSpace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option,
                                     QSize(text.width() + hSpace, text.height() + vSpace), this);
}

QSize WrappingTabBar::minimumTabSizeHint(int index) const {
    return tabSizeHint(index);
}

void WrappingTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    if (drawBase()) {
        QStyleOptionTabBarBase base;
        base.initFrom(this);
        base.shape = shape();
        base.documentMode = documentMode();
        base.tabBarRect = rect();
        if (currentIndex() >= 0)
            base.selectedTabRect = tabRect(currentIndex());
        base.rect = QRect(0, height() - 1, width(), 1);
        painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);
    }
    // The selected tab last, so that it lies above its neighbours.
    const auto draw = [&](int index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        option.text = shownText(index);
        painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex() && isTabVisible(i))
            draw(i);
    if (currentIndex() >= 0)
        draw(currentIndex());
}
