#pragma once

#include <functional>

// The beep of an alarm. Tests put their own in place to hear it.
namespace AlarmBeep {

using Beeper = std::function<void()>;

// Beeps `times` times.
void beep(int times);
// Puts a beeper in place and returns the one before; an empty one restores the system's beep.
Beeper install(Beeper beeper);

} // namespace AlarmBeep
