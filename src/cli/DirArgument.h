// The one optional DIR argument of resave and dump (default: the working directory).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/Arguments.h"

namespace vm::cli {

// The directory named by `args`, or nullopt after the usage error has been reported (the
// command then ends with ExitUsage).
inline std::optional<std::filesystem::path> DirArgument(const char* command,
                                                        const std::vector<std::string>& args) {
    const std::optional<ParsedArguments> parsed = ParseArguments(command, args, {});
    if (!parsed) return std::nullopt;
    return FolderArgument(command, parsed->positional);
}

}  // namespace vm::cli
