// vellumark-cli: headless companion of the desktop program. `vellumark-cli COMMAND ARGS...`
// runs a command of the table in Commands.h; --help anywhere among its options shows that
// command's help instead.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Version.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"

namespace {

bool IsHelp(const std::string& a) {
    return a == "-h" || a == "--help";
}

// Every command writes to standard output through std::cout (or stdio beneath it): a write
// that failed there (a full disk, /dev/full, a closed pipe's reader gone) must not end as a
// success. Answers the status to end with.
int CheckedStdout(int status) {
    std::cout.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int err = errno;
    if (flushed && std::cout && !std::ferror(stdout)) return status;
    std::fprintf(stderr, "vellumark-cli: the output could not be written to standard output%s%s\n",
                 err ? ": " : "", err ? std::strerror(err) : "");
    return status == vm::cli::ExitOk ? vm::cli::ExitProblem : status;
}

int Run(int argc, char** argv) {
    using namespace vm::cli;
    const std::vector<std::string> all(argv + std::min(argc, 1), argv + argc);
    if (all.empty()) {
        PrintHelp(std::cerr);
        return ExitUsage;
    }
    const std::string& first = all[0];
    const std::vector<std::string> args(all.begin() + 1, all.end());
    if (IsHelp(first) || first == "-v" || first == "--version") {
        if (!args.empty()) return UsageError("", "'" + first + "' takes no arguments");
        if (IsHelp(first))
            PrintHelp(std::cout);
        else
            std::cout << "vellumark-cli " << vm::ProgramVersion << "\n";
        return ExitOk;
    }
    const Command* command = FindCommand(first);
    if (!command) {
        const bool option = !first.empty() && first[0] == '-';
        return UsageError("", (option ? "unknown option '" : "unknown command '") + first + "'");
    }
    SetCommandName(command->name);
    // --help anywhere among the options, but not after "--", which ends them.
    if (std::any_of(args.begin(), std::find(args.begin(), args.end(), "--"), IsHelp)) {
        PrintCommandHelp(std::cout, *command);
        return ExitOk;
    }
    return command->run(args);
}

}  // namespace

int main(int argc, char** argv) {
    return CheckedStdout(Run(argc, argv));
}
