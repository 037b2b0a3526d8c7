#pragma once

#include <QTabBar>

// A tab bar whose long captions break into lines between words instead of being cut; tabText() stays the
// caption.
class WrappingTabBar : public QTabBar {
    Q_OBJECT
public:
    // Captions longer than lineLength characters break into lines of about that length.
    explicit WrappingTabBar(int lineLength, QWidget* parent = nullptr);

    // The caption as shown, broken into lines.
    QString shownText(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_lineLength;
};
