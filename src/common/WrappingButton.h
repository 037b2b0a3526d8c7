#pragma once

#include <QPushButton>

// A push button whose long caption breaks into lines instead of being cut off; text() stays the caption.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrappingButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
