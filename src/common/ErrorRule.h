#pragma once

#include "AppError.h"

class QWidget;

// Every event handler runs under one rule: a failing step stops the handler, its "description number" goes
// into g_meldung and a message box, and the window stays in the state reached.
namespace ErrorRule {

void report(QWidget* parent, const AppError& error);

// Runs the handler; returns false when it stopped on an error (already reported).
template <typename Handler> bool run(QWidget* parent, Handler&& handler) {
    try {
        handler();
        return true;
    } catch (const AppError& error) {
        report(parent, error);
        return false;
    }
}

} // namespace ErrorRule
