#include "platform/qt/SignalsQt.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace vm {

namespace {

int signalPipe[2] = {-1, -1};
bool terminationRequested = false;

// Only async-signal-safe work here: one byte down the pipe; the event loop does the rest.
extern "C" void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

bool TerminationRequested() {
    return terminationRequested;
}

void ResetTerminationRequested() {
    terminationRequested = false;
}

void BeginSignalShutdown() {
    terminationRequested = true;
    // exit() rather than quit(): quit() first offers every window its close, and a window that
    // asks a question (the Test window's "leave the test game?") could refuse and cancel the
    // shutdown. exit() leaves every running event loop, modal dialogs' included, and a loop
    // started from then on returns at once.
    QCoreApplication::exit(0);
}

void QuitOnTerminationSignals(QObject* parent) {
    if (signalPipe[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        BeginSignalShutdown();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

}  // namespace vm
