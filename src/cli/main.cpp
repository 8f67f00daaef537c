// vellumark-cli: headless companion of the desktop program.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Commands.h"

// Dispatches on the first word of the command line: the matching handler gets the remaining words
// and its return value becomes the exit status, while a missing or unknown word prints the usage
// to stderr and returns 2.
int main(int argc, char** argv) {
    // Without a command the range starts at argv + 1, which is also its end, so args stays empty.
    const std::vector<std::string> args(argv + (argc > 1 ? 2 : 1), argv + argc);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "resave") return vm::cli::RunResave(args);
    if (command == "dump") return vm::cli::RunDump(args);
    if (command == "play") return vm::cli::RunPlay(args);
    if (command == "export") return vm::cli::RunExport(args);
    if (command == "import") return vm::cli::RunImport(args);
    if (command == "show") return vm::cli::RunShow(args);
    std::fprintf(stderr,
                 "usage: vellumark-cli resave [DIR]\n"
                 "       vellumark-cli dump [DIR]\n"
                 "       vellumark-cli play [DIR] [--width N] [--trace FILE] [--seed N]\n"
                 "       vellumark-cli export [DIR] [-o FILE]\n"
                 "       vellumark-cli import FILE [DIR] [--force]\n"
                 "       vellumark-cli show FILE\n");
    return 2;
}
