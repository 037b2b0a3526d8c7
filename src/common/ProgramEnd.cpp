#include "ProgramEnd.h"

#include <QCoreApplication>

namespace ProgramEnd {

namespace {
bool endRequested = false;
int status = 0;
} // namespace

void request(int exitStatus) {
    endRequested = true;
    status = exitStatus;
    QCoreApplication::exit(exitStatus);
}

int exitStatus() {
    return status;
}

bool requested() {
    return endRequested;
}

void reset() {
    endRequested = false;
    status = 0;
}

} // namespace ProgramEnd
