// JSON strings of UTF-8 texts (paths, the lines of a report), for the --format json reports.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vm::cli {

// `utf8` as a JSON string literal, quotes included: the quote, the backslash and the control
// characters escaped.
inline std::string JsonText(std::string_view utf8) {
    std::string out = "\"";
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (b < 0x20 || b == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04X", b);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace vm::cli
