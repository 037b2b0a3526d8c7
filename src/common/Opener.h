#pragma once

#include <memory>

class QDialog;
class QWidget;

// Opens child windows. Tests install their own opener to act on the child and close it without an event loop.
class Opener {
public:
    virtual ~Opener() = default;
    // Shows the dialog modally and returns its result code.
    virtual int exec(QDialog& dialog);
    // Shows a window that stays open beside its opener.
    virtual void show(QWidget& window);

    static Opener& instance();
    static std::unique_ptr<Opener> install(std::unique_ptr<Opener> opener);
};
