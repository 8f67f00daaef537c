// Matching one line of a game text against the Find pattern: plain text or a regular
// expression, in either case, optionally whole words only. Both fold the text to the game's
// capitals (GameUpper) rather than leaning on std::regex's icase, which knows only ASCII.
//
// std::regex's default executor recurses once per character it repeats over, and a text of
// the game may be one line of 32,000 characters: that overflows the stack. The polynomial
// executor (libstdc++'s breadth-first one) keeps a bounded stack on any text; it refuses
// back-references, which PatternProblem says.
#pragma once

#include <array>
#include <regex>
#include <string>
#include <string_view>

#include "authoring/Find.h"
#include "platform/GameCharset.h"

namespace vm::find::detail {

// A letter or digit of the game's character set: where a whole word begins and ends.
inline bool IsWordByte(unsigned char b) {
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return true;
    if (b >= 0xC0) return b != 0xD7 && b != 0xF7;
    return b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C || b == 0x9E ||
           b == 0x9F || b == 0xAA || b == 0xB5 || b == 0xBA;
}

// GameUpper as a table: folding is most of the time of a search in either case.
inline constexpr std::array<char, 256> UpperTable = [] {
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[static_cast<size_t>(b)] = static_cast<char>(GameUpper(static_cast<unsigned char>(b)));
    return t;
}();

inline void FoldInto(std::string_view text, std::string& out) {
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = UpperTable[static_cast<unsigned char>(text[i])];
}

// A regular expression's capitals, leaving what follows a backslash as it is: \w, \d, \s, \b
// and their capitals mean different things.
inline std::string FoldPattern(std::string_view pattern) {
    std::string out(pattern);
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\\') {
            ++i;
            continue;
        }
        out[i] = static_cast<char>(GameUpper(static_cast<unsigned char>(out[i])));
    }
    return out;
}

inline constexpr auto RegexFlags = std::regex::ECMAScript | std::regex_constants::__polynomial;

// std::regex_search tries every start in turn, each to the end of the line at worst: on a
// line of 32,000 characters that is minutes. This form finds the leftmost match in one pass
// of the breadth-first executor, as its first group.
inline std::string LeftmostPattern(std::string_view pattern) {
    return "[\\s\\S]*?(" + std::string(pattern) + ")";
}

// A line is searched for this many matches at most: each further one is another pass.
inline constexpr size_t MaxMatchesPerLine = 100;

class Matcher {
  public:
    // Call only for a query whose PatternProblem is empty.
    // `most`: the matches of one line handed on at most (the search's cap; all for a replace).
    explicit Matcher(const Query& q, size_t most = MaxMatchesPerLine) : query_(q), most_(most) {
        pattern_ = q.matchCase ? q.pattern : (q.regex ? FoldPattern(q.pattern) : Folded(q.pattern));
        if (q.regex) regex_.assign(LeftmostPattern(pattern_), RegexFlags);
    }

    // Calls f(column, length) for each match in one line (no line breaks).
    template <class F>
    void Each(std::string_view line, F f) {
        std::string_view text = line;
        if (!query_.matchCase) {
            FoldInto(line, folded_);
            text = folded_;
        }
        searched_ = text.data();
        if (query_.regex) {
            // One pass from `from` finds the leftmost match as the group of the lazy prefix.
            const char* const start = text.data();
            const char* const end = start + text.size();
            const char* from = start;
            for (size_t n = 0; n < most_ && from <= end;) {
                const auto flags = std::regex_constants::match_continuous |
                                   (from == start ? std::regex_constants::match_default
                                                  : std::regex_constants::match_prev_avail);
                if (!std::regex_search(from, end, match_, regex_, flags)) return;
                const std::cmatch& m = match_;
                const auto column = static_cast<size_t>(m[1].first - start);
                const auto length = static_cast<size_t>(m[1].length());
                if (length && Whole(text, column, length)) {
                    f(column, length);
                    ++n;
                    from = m[1].second;
                } else {
                    from = m[1].first + 1;
                }
            }
            return;
        }
        size_t n = 0;
        for (size_t at = text.find(pattern_); at != std::string_view::npos && n < most_;
             at = text.find(pattern_, at + 1)) {
            if (Whole(text, at, pattern_.size())) {
                f(at, pattern_.size());
                ++n;
                at += pattern_.size() - 1;  // matches do not overlap
            }
        }
    }

    // While f runs for a regular expression: its match, the pattern's groups from 2 on (the
    // whole match is group 1).
    const std::cmatch& LastMatch() const { return match_; }
    // The line LastMatch's offsets count from (the folded copy in either case).
    const char* Searched() const { return searched_; }

  private:
    bool Whole(std::string_view text, size_t at, size_t length) const {
        if (!query_.wholeWord) return true;
        if (at > 0 && IsWordByte(static_cast<unsigned char>(text[at - 1]))) return false;
        const size_t end = at + length;
        return end >= text.size() || !IsWordByte(static_cast<unsigned char>(text[end]));
    }
    static std::string Folded(std::string_view s) {
        std::string out;
        FoldInto(s, out);
        return out;
    }

    const Query& query_;
    size_t most_;
    std::string pattern_;
    std::cmatch match_;
    const char* searched_ = nullptr;
    std::regex regex_;
    std::string folded_;
};

// Calls f(lineNumber, line) for each line of a text (CR LF, a lone CR or a lone LF ends one).
template <class F>
bool EachLine(std::string_view text, F f) {
    uint32_t number = 1;
    size_t start = 0;
    while (true) {
        const size_t end = text.find_first_of("\r\n", start);
        if (!f(number, text.substr(start, end == std::string_view::npos ? end : end - start)))
            return false;
        if (end == std::string_view::npos) return true;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        if (start >= text.size()) return true;
        ++number;
    }
}

}  // namespace vm::find::detail
