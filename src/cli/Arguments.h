// What the commands share in reading their arguments and writing their output files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ProjectDir.h"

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

// Writes a command's output file (-o, --walkthrough) as the project files are written: beside
// it first and then renamed over it, so that a failed write leaves the old file as it was.
inline bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& error) {
    const std::filesystem::path out = std::filesystem::absolute(path);
    DiskProjectDir target(out.parent_path());
    return target.Write(out.filename().string(), bytes, error);
}

}  // namespace vm::cli
