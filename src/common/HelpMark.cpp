#include "HelpMark.h"

#include "Sizing.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QVBoxLayout>

namespace {

// Room between the panel and the window's edge.
constexpr int edge = 4;
// A panel's lines hold about this many characters.
constexpr int panelCharacters = 44;

} // namespace

HelpMark::HelpMark(const QString& markName, const QString& panelName, const QString& text, QWidget* window,
                   QWidget* parent)
    : QLabel(QStringLiteral("?"), parent)
    , m_window(window)
    , m_panel(new QFrame(window)) {
    setObjectName(markName);
    setStyleSheet(QStringLiteral("QLabel#%1 { background-color: #ffff80; }"
                                 "QLabel#%1:focus { border: 1px dotted black; }")
                      .arg(markName));
    setAlignment(Qt::AlignCenter);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("?")) + 8);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Hinweis"));
    setAccessibleDescription(text);

    m_panel->setObjectName(panelName);
    m_panel->setStyleSheet(
        QStringLiteral("QFrame#%1 { background-color: #ffffe0; border: 1px solid #c0c000; }").arg(panelName));
    m_panel->setMouseTracking(true);
    auto* layout = new QVBoxLayout(m_panel);
    auto* heading = new QLabel(QStringLiteral("Hinweis!"), m_panel);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* body = new QLabel(text, m_panel);
    body->setWordWrap(true);
    for (QLabel* label : {heading, body})
        label->setMouseTracking(true);
    layout->addWidget(heading);
    layout->addWidget(body);
    m_panel->hide();
}

void HelpMark::showPanel() {
    const int width = qMin(Sizing::textWidth(panelCharacters, this) + 2 * edge, m_window->width() - 2 * edge);
    const int height = m_panel->layout()->totalHeightForWidth(width);
    const QRect mark(mapTo(m_window, QPoint(0, 0)), size());
    // Right of the mark where there is room, else left of it, else against the window's right edge.
    int x = mark.right() + edge;
    if (x + width > m_window->width() - edge)
        x = mark.left() - edge - width;
    if (x < edge)
        x = qMax(edge, m_window->width() - edge - width);
    const int y = qBound(edge, mark.top(), qMax(edge, m_window->height() - edge - height));
    m_panel->setGeometry(x, y, width, height);
    m_panel->raise();
    m_panel->show();
}

void HelpMark::enterEvent(QEnterEvent* event) {
    showPanel();
    QLabel::enterEvent(event);
}

void HelpMark::leaveEvent(QEvent* event) {
    // Leaving towards the panel keeps it; anywhere else hides it.
    if (!m_panel->underMouse() && !hasFocus())
        m_panel->hide();
    QLabel::leaveEvent(event);
}

void HelpMark::focusInEvent(QFocusEvent* event) {
    showPanel();
    QLabel::focusInEvent(event);
}

void HelpMark::focusOutEvent(QFocusEvent* event) {
    m_panel->hide();
    QLabel::focusOutEvent(event);
}

void HelpMark::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        showPanel();
        event->accept();
        return;
    case Qt::Key_Escape:
        if (m_panel->isVisible()) {
            m_panel->hide();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}
