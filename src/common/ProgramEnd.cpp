#include "ProgramEnd.h"

#include <QCoreApplication>

namespace ProgramEnd {

namespace {
bool endRequested = false;
}

void request() {
    endRequested = true;
    QCoreApplication::exit(0);
}

bool requested() {
    return endRequested;
}

void reset() {
    endRequested = false;
}

} // namespace ProgramEnd
