// What the commands share in reading their arguments and writing their output files: one
// reading of a command line, so that every command takes the same forms (--opt=value and
// --opt value, -jN and -j N, -- before names that begin with a dash, - for standard input or
// output) and refuses a wrong one in the same words.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/Outputs.h"

namespace vm::cli {

// A whole decimal number (digits only, no sign) from 0 to `most`; nullopt for anything else.
inline std::optional<uint64_t> WholeNumber(std::string_view text, uint64_t most) {
    if (text.empty()) return std::nullopt;
    uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - '0');
        if (digit > most || n > (most - digit) / 10) return std::nullopt;  // beyond `most`
        n = n * 10 + digit;
    }
    return n;
}

// An option a command takes: "--width" (a value), "--bless" (none), "-j" (a value, also
// written "-j4"). `moreWords`, for an option whose value may go on over the next arguments
// ("--goal message 5"), says how many of them belong to it after the first.
struct CommandOption {
    std::string_view name;
    bool takesValue = false;
    size_t (*moreWords)(std::string_view first) = nullptr;
};

// A command line as read: the options in the order given, and the other arguments.
class ParsedArguments {
  public:
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;  // name, value ("" for none)

    bool Has(std::string_view name) const;
    // The value the option was given last, or nullptr.
    const std::string* Value(std::string_view name) const;
    // Every value it was given, in order.
    std::vector<std::string> Values(std::string_view name) const;
};

// Reads the arguments of `command` (those after its name). Besides `options`, every command
// takes -q/--quiet and --color[=auto|always|never], which set Quiet() and Colour(). On a
// wrong command line the usage error is reported and nullopt answered (the command then ends
// with ExitUsage).
std::optional<ParsedArguments> ParseArguments(std::string_view command,
                                              const std::vector<std::string>& args,
                                              std::initializer_list<CommandOption> options);

// The number the option was given, from `least` to `most`, into `out` (left alone when the
// option is absent). False after the usage error naming the option has been reported.
bool NumberOption(std::string_view command, const ParsedArguments& parsed, std::string_view name,
                  uint64_t least, uint64_t most, uint64_t& out);

// The one DIR among the positional arguments at `index` (default "."), which must be a
// folder; nullopt after the usage error. Arguments after it are refused as "more than one
// DIR" when `onlyOne`.
std::optional<std::filesystem::path> FolderArgument(std::string_view command,
                                                    const std::vector<std::string>& positional,
                                                    bool onlyOne = true);

// The command being run ("check"), which every message of it names first.
void SetCommandName(std::string_view command);
const std::string& CommandName();

// Whether --quiet was given: only what is wrong is printed.
bool Quiet();
// Whether standard output shows colours: --color=always, or a terminal without NO_COLOR set
// (the default, --color=auto).
bool Colour();

// Writes a command's output (-o FILE): to standard output for "-" (or an empty path); to a
// file as the project files are written, beside it first and then renamed over it, so that a
// failed write leaves the old file as it was. False after the reason has been reported on
// standard error, as a message of `command`.
bool WriteOutput(std::string_view command, const std::string& path, std::string_view bytes);
// Writes to standard output and flushes it; false when it could not be written.
bool WriteStdout(std::string_view bytes);

}  // namespace vm::cli
