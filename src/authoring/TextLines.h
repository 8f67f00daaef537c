// Reading the lines of a game text: words split at blanks, numbers, remarks after ";".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vm::text {

inline bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The words of a line, split at blanks: the first four, and how many there are.
class Fields {
  public:
    explicit Fields(std::string_view s) {
        size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && IsBlank(s[i])) ++i;
            const size_t start = i;
            while (i < s.size() && !IsBlank(s[i])) ++i;
            if (i == start) break;
            if (count_ < fields_.size()) fields_[count_] = s.substr(start, i - start);
            ++count_;
        }
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](size_t i) const {
        return i < fields_.size() ? fields_[i] : std::string_view();
    }

  private:
    std::array<std::string_view, 4> fields_{};
    size_t count_ = 0;
};

// The line without what follows its first ";", a remark for the reader.
inline std::string_view WithoutComment(std::string_view s) {
    const size_t semicolon = s.find(';');
    return Trim(semicolon == std::string_view::npos ? s : s.substr(0, semicolon));
}

// A number as the writer writes it: decimal digits, at most 65535.
inline std::optional<uint16_t> ParseNumber(std::string_view s) {
    if (s.empty() || s.size() > 5) return std::nullopt;
    uint32_t value = 0;
    for (const char ch : s) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(ch - '0');
    }
    if (value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(value);
}

// `rest` is blanks, one number, blanks and at most a remark after ";": the number. Most
// lines of a game text are such fields, so this is the quick way; on anything else it answers
// nullopt and the caller finds out what is wrong.
inline std::optional<uint16_t> LoneNumber(std::string_view rest) {
    size_t i = 0;
    while (i < rest.size() && IsBlank(rest[i])) ++i;
    const size_t start = i;
    uint32_t value = 0;
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && i - start < 5)
        value = value * 10 + static_cast<uint32_t>(rest[i++] - '0');
    if (i == start || value > 0xFFFF) return std::nullopt;
    if (i < rest.size() && !IsBlank(rest[i]) && rest[i] != ';') return std::nullopt;
    while (i < rest.size() && IsBlank(rest[i])) ++i;
    if (i < rest.size() && rest[i] != ';') return std::nullopt;
    return static_cast<uint16_t>(value);
}

// The position of `name` among `names`; their count when it is none of them.
template <size_t N>
size_t FindName(const std::string_view (&names)[N], std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i].size() == name.size() && names[i][0] == name[0] && names[i] == name) return i;
    return N;
}

// The first word of a line.
inline std::string_view FirstWord(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    return s.substr(0, i);
}

}  // namespace vm::text
