// The one optional DIR argument of resave and dump (default: the working directory).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace vm::cli {

// The directory named by `args`, or nullopt after the usage error has been reported (the
// command then ends with ExitUsage).
inline std::optional<std::filesystem::path> DirArgument(const char* command,
                                                        const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a.size() > 1 && a[0] == '-') {
            UsageError(command, "unknown option '" + a + "'");
            return std::nullopt;
        }
    }
    if (args.size() > 1) {
        UsageError(command, "more than one DIR");
        return std::nullopt;
    }
    std::filesystem::path path = args.empty() ? "." : args[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        UsageError(command, "'" + path.string() + "' is not a folder");
        return std::nullopt;
    }
    return path;
}

}  // namespace vm::cli
