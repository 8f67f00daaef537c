// What the commands share in reading their arguments (their output files: cli/Outputs.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace vm::cli
