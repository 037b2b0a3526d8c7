#pragma once

#include <QDialog>

// A short help text for the first start, opened from the sign-in window.
class Starthilfe_Form : public QDialog {
    Q_OBJECT
public:
    explicit Starthilfe_Form(QWidget* parent = nullptr);

    static QString helpText();
};
