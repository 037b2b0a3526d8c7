#pragma once

#include "TextWindow.h"

// A short help text for the first start, opened from the sign-in window.
class Starthilfe_Form : public TextWindow {
    Q_OBJECT
public:
    explicit Starthilfe_Form(QWidget* parent = nullptr);

    static QString helpText();
};
