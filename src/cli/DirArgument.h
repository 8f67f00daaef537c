// The one optional DIR argument of resave and dump (default: the working directory).
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vm::cli {

// The directory named by `args`, or nullopt after the usage (status 2) or "not a directory"
// (status 1) message, with `status` set to the exit status to answer.
inline std::optional<std::filesystem::path> DirArgument(const char* command,
                                                        const std::vector<std::string>& args,
                                                        int& status) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: vellumark-cli %s [DIR]\n", command);
        status = 2;
        return std::nullopt;
    }
    std::filesystem::path path = args.empty() ? "." : args[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "%s: %s is not a directory\n", command, path.string().c_str());
        status = 1;
        return std::nullopt;
    }
    return path;
}

}  // namespace vm::cli
