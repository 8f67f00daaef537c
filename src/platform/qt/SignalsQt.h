// Termination signals (SIGTERM from a logout or `kill`, SIGINT from Ctrl+C in a terminal,
// SIGHUP when the terminal goes) end the program the orderly way: every event loop is left and
// the shutdown that writes the project's files runs, instead of the process dying with the
// author's work unsaved. Nobody is there to answer during such a shutdown, so from the signal
// on nothing asks or waits: message boxes go to standard error and the Test window closes
// without its question.
#pragma once

class QObject;

namespace vm {

// Installs the handlers; `parent` owns the notifier that turns a signal into the shutdown.
void QuitOnTerminationSignals(QObject* parent);

// Whether a termination signal has arrived (the shutdown then runs unattended).
bool TerminationRequested();
// What a signal does once the event loop sees it: marks the shutdown unattended and leaves
// every running event loop. Tests call it in place of a real signal.
void BeginSignalShutdown();
// For tests that go on after a simulated signal.
void ResetTerminationRequested();

}  // namespace vm
