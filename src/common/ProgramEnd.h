#pragma once

// Ending the program from any window: the event loop stops, and start-up code that runs before the loop
// checks endRequested().
namespace ProgramEnd {

// A start that cannot go on (another program holds the data file) ends with a status other than 0.
void request(int exitStatus = 0);
bool requested();
int exitStatus();
// The system's requests to end (log-out, shutdown, Ctrl+C in a terminal: SIGTERM, SIGHUP, SIGINT, and the
// window system's request to quit) end the run the ordinary way, so the files are closed as after "Beenden".
// Needs the application object.
void endOnTerminationSignals();
// Tests start each case with a running program.
void reset();

} // namespace ProgramEnd
