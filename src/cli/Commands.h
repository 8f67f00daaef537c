// The commands of vellumark-cli: one table that the help and the dispatch both read. A new
// command is one more entry in CommandTable.cpp and its Run function; each command reads the
// arguments after its name (main answers --help for it).
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/GameDatabase.h"

namespace vm::cli {

// The exit statuses, the same for every command.
inline constexpr int ExitOk = 0;
inline constexpr int ExitProblem = 1;  // the command ran and found a problem
inline constexpr int ExitUsage = 2;    // the command line was refused; nothing was done

struct Command {
    const char* name;
    const char* arguments;  // after the name in the usage line, e.g. "[DIR]"
    const char* summary;    // one line for the list of commands
    const char* details;    // what the command does, for its help
    const char* options;    // its option lines ("  --width N" and the text from column 18)
    int (*run)(const std::vector<std::string>& args);
};

// Every command, in the order the help lists them.
std::span<const Command> AllCommands();
// The command of that name, or nullptr.
const Command* FindCommand(std::string_view name);

// The help of vellumark-cli and of one command; both end with the exit statuses.
void PrintHelp(std::ostream& out);
void PrintCommandHelp(std::ostream& out, const Command& command);

// Reports a refused command line of `command` on standard error with its usage line; answers
// ExitUsage.
int UsageError(std::string_view command, const std::string& why);

int RunResave(const std::vector<std::string>& args);
int RunDump(const std::vector<std::string>& args);
int RunPlay(const std::vector<std::string>& args);
int RunTest(const std::vector<std::string>& args);
int RunExplore(const std::vector<std::string>& args);
// The game as text: export [DIR] [-o FILE], import FILE [DIR] [--force], show FILE.
int RunExport(const std::vector<std::string>& args);
int RunImport(const std::vector<std::string>& args);
int RunShow(const std::vector<std::string>& args);
// The game checker: check [DIR] [--format text|json].
int RunCheck(const std::vector<std::string>& args);
// The map of locations and exits: map [DIR] [--format dot|svg|png] [--from N --depth D]
// [-o FILE].
int RunMap(const std::vector<std::string>& args);

// The game as one HTML page that plays it: publish [DIR] [-o FILE] [--title TEXT].
int RunPublish(const std::vector<std::string>& args);

// Finding across the game: find [DIR] PATTERN [--whole-word] [--match-case] [--regex]
// [--in=PARTS], or find [DIR] --uses=ELEMENT (--sets, --reads).
int RunFind(const std::vector<std::string>& args);

// The index of the game: index [DIR] [--format text|json] [--encoding E].
int RunIndex(const std::vector<std::string>& args);

// The listing that dump prints.
void DumpDatabase(std::ostream& out, const GameDatabase& db);

}  // namespace vm::cli
