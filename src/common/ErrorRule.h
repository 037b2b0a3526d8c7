#pragma once

#include "AppError.h"

#include <exception>

class QWidget;

// Every event handler runs under one rule: a failing step stops the handler, its "description number" goes
// into g_meldung and a message box, and the window stays in the state reached. Whatever a step throws is
// caught, so no handler can end the program.
namespace ErrorRule {

void report(QWidget* parent, const AppError& error);

// The error rule's form of a failure that is not the program's own: a standard exception keeps its text,
// anything else gets a general one.
AppError fromException(const std::exception& exception);
AppError unknownFailure();

// Runs the handler; returns false when it stopped on an error (already reported).
template <typename Handler> bool run(QWidget* parent, Handler&& handler) {
    try {
        handler();
        return true;
    } catch (const AppError& error) {
        report(parent, error);
    } catch (const std::exception& exception) {
        report(parent, fromException(exception));
    } catch (...) {
        report(parent, unknownFailure());
    }
    return false;
}

} // namespace ErrorRule
