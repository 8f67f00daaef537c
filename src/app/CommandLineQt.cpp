// The desktop program's command line, read with Qt's parser.
#include "app/CommandLineQt.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include "Version.h"

namespace vm {

namespace {

constexpr const char* ExitStatusHelp =
    "\nExit status:\n"
    "  0  the program ran and closed (or printed --help or --version)\n"
    "  1  the game is already open in another Vellumark; nothing was touched\n"
    "  2  a usage error: an unknown option, more than one DIR, a DIR that is not a folder\n";

// Answers a usage error: `open` stays false and nothing is printed here. Call it once the options
// and DIR are declared, since the usage line is the first line of the help built from them.
StartCommand Refused(const QCommandLineParser& parser, const QString& why) {
    StartCommand c;
    c.status = 2;
    const QString usage = parser.helpText().section('\n', 0, 0);
    c.err = "vellumark: " + why + "\n" + usage + "\nTry 'vellumark --help' for more information.\n";
    return c;
}

}  // namespace

StartCommand ReadStartCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Author a text adventure game and play it as you build it.\n"
        "Opens the game in DIR, the working directory when DIR is left out; the game is the\n"
        "seven project files there, and an empty folder starts a new game.");
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Print the version and exit.");
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument("DIR", "The folder of the game (default: the working directory).",
                                 "[DIR]");

    // parse only reports an error, where process would print it and exit by itself, so the caller
    // keeps control of the output and the status.
    if (!parser.parse(arguments)) return Refused(parser, parser.errorText());
    StartCommand c;
    // Tested before the folders are counted: `vellumark --help a b` prints the help with status 0.
    // An unknown option beside it is still refused above.
    if (parser.isSet(help)) {
        c.out = parser.helpText() + ExitStatusHelp;
        return c;
    }
    if (parser.isSet(version)) {
        c.out = QString("vellumark %1\n").arg(ProgramVersion);
        return c;
    }
    const QStringList dirs = parser.positionalArguments();
    if (dirs.size() > 1) return Refused(parser, "more than one DIR: " + dirs.join(' '));
    if (dirs.isEmpty()) {
        c.folder = QDir::currentPath();
    } else {
        const QFileInfo dir(dirs[0]);
        if (dirs[0].isEmpty() || !dir.isDir())
            return Refused(parser, "'" + dirs[0] + "' is not a folder");
        // A relative DIR is taken from the working directory: `games` given in /home/a becomes
        // /home/a/games.
        c.folder = dir.absoluteFilePath();
    }
    // Set on this path only, after every refusal and printed answer has returned.
    c.open = true;
    return c;
}

}  // namespace vm
