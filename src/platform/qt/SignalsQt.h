// Termination signals (SIGTERM from a logout or `kill`, SIGINT from Ctrl+C in a terminal,
// SIGHUP when the terminal goes) end the program the orderly way: every event loop is left and
// the shutdown that writes the project's files runs, instead of the process dying with the
// author's work unsaved.
#pragma once

class QObject;

namespace vm {

// Installs the handlers; `parent` owns the notifier that turns a signal into a quit.
void QuitOnTerminationSignals(QObject* parent);

}  // namespace vm
