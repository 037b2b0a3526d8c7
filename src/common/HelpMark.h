#pragma once

#include <QLabel>

class QFrame;

// A yellow "?" beside a field. Its pale yellow panel headed "Hinweis!" shows while the mouse is over the mark
// and while the mark has the keyboard focus (Tab reaches it; Space or Enter shows the panel again, Escape
// hides it). The panel is placed beside the mark but always inside the window.
class HelpMark : public QLabel {
    Q_OBJECT
public:
    // The mark is named markName, the panel panelName; the panel is a child of the window so that it can lie
    // above the mark's neighbours.
    HelpMark(const QString& markName, const QString& panelName, const QString& text, QWidget* window,
             QWidget* parent);

    QFrame* panel() const { return m_panel; }
    void showPanel();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_window;
    QFrame* m_panel;
};
