#pragma once

// Ending the program from any window: the event loop stops, and start-up code that runs before the loop
// checks endRequested().
namespace ProgramEnd {

void request();
bool requested();
// Tests start each case with a running program.
void reset();

} // namespace ProgramEnd
