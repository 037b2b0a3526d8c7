#include "AlarmBeep.h"

#include <QApplication>

namespace AlarmBeep {

namespace {
Beeper& current() {
    static Beeper beeper;
    return beeper;
}
} // namespace

void beep(int times) {
    for (int i = 0; i < times; ++i) {
        if (current())
            current()();
        else
            QApplication::beep();
    }
}

Beeper install(Beeper beeper) {
    Beeper previous = std::move(current());
    current() = std::move(beeper);
    return previous;
}

} // namespace AlarmBeep
