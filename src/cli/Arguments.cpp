// The one reading of a command's arguments and the writing of its output files.
#include "cli/Arguments.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "cli/Commands.h"
#include "platform/ProjectDir.h"

namespace vm::cli {

namespace {

// Turns a command's argument list into options and positional arguments, answers questions about
// them, and writes the command's output to standard output or a file. ParseArguments tries the
// common options first, which change the quiet and colour settings kept here for the whole
// process, and then the command's own list. NumberOption and FolderArgument then check single
// values of the result. A wrong argument is reported through UsageError at the place it is found,
// so the caller has only to stop. Quiet() and Colour() give their final answers only after the
// parse.
std::string commandName;
bool quiet = false;
enum class ColourWhen { Auto, Always, Never };
ColourWhen colourWhen = ColourWhen::Auto;

// The pointer leads into the caller's list, not a copy, so it must not be kept after
// ParseArguments returns.
const CommandOption* FindOption(std::initializer_list<CommandOption> options,
                                std::string_view name) {
    const auto it = std::find_if(options.begin(), options.end(),
                                 [&](const CommandOption& o) { return o.name == name; });
    return it == options.end() ? nullptr : &*it;
}

// "-j4" and "-j" are short options; "-", "--" and "--width" are not.
bool IsShortOption(std::string_view a) {
    return a.size() >= 2 && a[0] == '-' && a[1] != '-';
}

// The common options; false when `name` is none of them, with `error` set when it is one
// given wrongly.
bool CommonOption(std::string_view name, const std::optional<std::string>& value,
                  std::string& error) {
    if (name == "-q" || name == "--quiet") {
        // A value can arrive here attached, as in "--quiet=1" or "-qx", which is read as -q with
        // the value "x".
        if (value) error = std::string(name) + " takes no value";
        quiet = true;
        return true;
    }
    if (name == "--color") {
        // Only an attached value counts. In "--color never" the option means always, and "never"
        // is read as a positional argument.
        if (!value || *value == "always")
            colourWhen = ColourWhen::Always;
        else if (*value == "never")
            colourWhen = ColourWhen::Never;
        else if (*value == "auto")
            colourWhen = ColourWhen::Auto;
        else
            error = std::string(name) + " takes auto, always or never, not \"" + *value + "\"";
        return true;
    }
    return false;
}

}  // namespace

bool ParsedArguments::Has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(),
                       [&](const auto& o) { return o.first == name; });
}

const std::string* ParsedArguments::Value(std::string_view name) const {
    // The search runs backwards so that the last use wins: "--width 40 --width 60" answers 60.
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->first == name) return &it->second;
    return nullptr;
}

std::vector<std::string> ParsedArguments::Values(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [n, v] : options)
        if (n == name) values.push_back(v);
    return values;
}

std::optional<ParsedArguments> ParseArguments(std::string_view command,
                                              const std::vector<std::string>& args,
                                              std::initializer_list<CommandOption> options) {
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is a name here, meaning standard input or output. The test for an empty
        // argument must come before a[0] is looked at.
        if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
            parsed.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // --name=value, -jN, or the name alone.
        std::string name = a;
        std::optional<std::string> value;
        // Only the first = divides, so "--title=a=b" gives the value "a=b". The = is looked for
        // only after two dashes.
        if (const size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
        } else if (IsShortOption(a) && a.size() > 2) {
            name = a.substr(0, 2);
            value = a.substr(2);
        }
        std::string error;
        if (CommonOption(name, value, error)) {
            if (!error.empty()) {
                UsageError(command, error);
                return std::nullopt;
            }
            continue;
        }
        const CommandOption* option = FindOption(options, name);
        if (!option) {
            UsageError(command, "unknown option '" + name + "'");
            return std::nullopt;
        }
        if (!option->takesValue) {
            if (value) {
                UsageError(command, name + " takes no value");
                return std::nullopt;
            }
            parsed.options.emplace_back(name, "");
            continue;
        }
        if (!value) {
            // The next argument is taken whatever it begins with, which is what lets "-o -" name
            // standard output.
            if (i + 1 >= args.size()) {
                UsageError(command, name + " needs a value");
                return std::nullopt;
            }
            value = args[++i];
            // The words that go on a value given on its own ("--goal message 5").
            if (option->moreWords && value->find(' ') == std::string::npos) {
                // For "--goal message 5" the value starts as "message"; if moreWords answers 1, it
                // becomes "message 5". A value that already holds a space, or was attached with =,
                // takes no further words, and the loop stops quietly when the arguments run out.
                for (size_t k = option->moreWords(*value); k > 0 && i + 1 < args.size(); --k)
                    *value += " " + args[++i];
            }
        }
        parsed.options.emplace_back(name, *value);
    }
    return parsed;
}

bool NumberOption(std::string_view command, const ParsedArguments& parsed, std::string_view name,
                  uint64_t least, uint64_t most, uint64_t& out) {
    const std::string* value = parsed.Value(name);
    if (!value) return true;
    // WholeNumber refuses what is above `most`, so only `least` is left to compare. With 1 to 80,
    // both "0" and "81" end in the same message.
    const std::optional<uint64_t> n = WholeNumber(*value, most);
    if (!n || *n < least) {
        UsageError(command, std::string(name) + " needs a whole number from " +
                                std::to_string(least) + " to " + std::to_string(most) + ", not \"" +
                                *value + "\"");
        return false;
    }
    out = *n;
    return true;
}

std::optional<std::filesystem::path> FolderArgument(std::string_view command,
                                                    const std::vector<std::string>& positional,
                                                    bool onlyOne) {
    if (onlyOne && positional.size() > 1) {
        UsageError(command, "more than one DIR");
        return std::nullopt;
    }
    std::filesystem::path path = positional.empty() ? "." : positional[0];
    std::error_code ec;
    // With `ec` given, a path that cannot be examined counts as no folder instead of throwing.
    if (!std::filesystem::is_directory(path, ec)) {
        UsageError(command, "'" + path.string() + "' is not a folder");
        return std::nullopt;
    }
    return path;
}

void SetCommandName(std::string_view command) {
    commandName = command;
}

const std::string& CommandName() {
    return commandName;
}

bool Quiet() {
    return quiet;
}

bool Colour() {
    // The terminal and NO_COLOR are looked at once, on the first call, while colourWhen is read on
    // each call.
    static const bool terminal = isatty(STDOUT_FILENO) != 0;
    static const bool noColor = [] {
        const char* v = std::getenv("NO_COLOR");
        // A NO_COLOR that is set but empty counts as not set.
        return v && *v;
    }();
    switch (colourWhen) {
        case ColourWhen::Always:
            return true;
        case ColourWhen::Never:
            return false;
        case ColourWhen::Auto:
            break;
    }
    return terminal && !noColor;
}

bool WriteStdout(std::string_view bytes) {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    // The stream keeps its failed state, so an earlier failed write also makes this false.
    return static_cast<bool>(std::cout);
}

bool WriteOutput(std::string_view command, const std::string& path, std::string_view bytes) {
    if (path.empty() || path == "-") {
        if (WriteStdout(bytes)) return true;
        // A string_view need not end in a null character, so its length is passed with %.*s.
        std::fprintf(stderr, "vellumark-cli %.*s: standard output could not be written\n",
                     static_cast<int>(command.size()), command.data());
        return false;
    }
    std::string error;
    if (WriteOutputFile(path, bytes, error)) return true;
    std::fprintf(stderr, "vellumark-cli %.*s: %s could not be written: %s\n",
                 static_cast<int>(command.size()), command.data(), path.c_str(), error.c_str());
    return false;
}

}  // namespace vm::cli
