// The desktop program's command line: `vellumark [DIR]`, --help and --version. It is read
// before anything else, so that a command line that is refused opens no window and touches no
// file, and --help works without a display.
#pragma once

#include <QString>
#include <QStringList>

namespace vm {

// What the command line asks for: open the game in `folder`, or print and end with `status`.
struct StartCommand {
    bool open = false;
    QString folder;  // absolute; the working directory when no DIR was given
    int status = 0;  // 0 after --help or --version, 2 when the command line is refused
    QString out;     // for standard output
    QString err;     // for standard error
};

// `arguments` as QCoreApplication::arguments() gives them, the program's name first. Needs an
// application object (for the program's name in the usage line) but no display.
StartCommand ReadStartCommand(const QStringList& arguments);

}  // namespace vm
