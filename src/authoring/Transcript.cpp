// Reading and writing transcript test files.
#include "authoring/Transcript.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/GameCharset.h"

namespace vm {

namespace {

int CodePointToByte(uint32_t u) {
    return CodePointToGameByte(u);
}

// The next code point of `s` from `i` (advanced past it), or nullopt where the bytes are no
// UTF-8.
std::optional<uint32_t> NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t u = 0;
    if (b < 0x80) {
        ++i;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1;
        u = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        u = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        u = b & 0x07;
    } else {
        return std::nullopt;
    }
    if (i + static_cast<size_t>(extra) >= s.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        u = (u << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are no UTF-8 either.
    static constexpr uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (u < least[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
    i += static_cast<size_t>(extra) + 1;
    return u;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

std::optional<uint32_t> Number(std::string_view s, uint32_t max) {
    if (s.empty() || s.size() > 10) return std::nullopt;
    uint64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    if (n > max) return std::nullopt;
    return static_cast<uint32_t>(n);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

constexpr const char* CheckForms =
    "the checks are '? flag N = V' (or !=, <, >), '? at N', '? object N at L' and "
    "'? carrying N'";

// A `?` check, or nullopt when it cannot be read.
std::optional<TranscriptCheck> ReadStateCheck(std::string_view text) {
    const std::vector<std::string_view> w = Words(text.substr(1));
    TranscriptCheck c;
    auto number = [](std::string_view s) { return Number(s, 65535); };
    if (w.size() == 4 && w[0] == "flag") {
        const auto n = number(w[1]), v = number(w[3]);
        if (!n || !v) return std::nullopt;
        if (w[2] == "=")
            c.op = '=';
        else if (w[2] == "!=")
            c.op = '!';
        else if (w[2] == "<")
            c.op = '<';
        else if (w[2] == ">")
            c.op = '>';
        else
            return std::nullopt;
        c.kind = TranscriptCheck::Kind::Flag;
        c.number = static_cast<uint16_t>(*n);
        c.value = static_cast<uint16_t>(*v);
        return c;
    }
    if (w.size() == 2 && (w[0] == "at" || w[0] == "carrying")) {
        const auto n = number(w[1]);
        if (!n) return std::nullopt;
        c.kind = w[0] == "at" ? TranscriptCheck::Kind::At : TranscriptCheck::Kind::Carrying;
        c.number = static_cast<uint16_t>(*n);
        return c;
    }
    if (w.size() == 4 && w[0] == "object" && w[2] == "at") {
        const auto n = number(w[1]);
        if (!n) return std::nullopt;
        const std::string where = Lower(w[3]);
        std::optional<uint32_t> l = number(w[3]);
        if (where == "carried") l = 65511;
        if (where == "worn") l = 65510;
        if (where == "nowhere") l = 0;
        if (where == "notcreated") l = 65512;
        if (!l) return std::nullopt;
        c.kind = TranscriptCheck::Kind::ObjectAt;
        c.number = static_cast<uint16_t>(*n);
        c.value = static_cast<uint16_t>(*l);
        return c;
    }
    return std::nullopt;
}

std::string CodePointName(uint32_t u) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", u);
    return buf;
}

// Whether a reply line must be written with "\" in front to be read back as a reply line.
bool NeedsEscape(std::string_view line) {
    if (line.empty()) return false;
    const char c = line.front();
    return c == '#' || c == '\\' || c == '@' || c == '>' || c == '~' || c == '!' || c == '?';
}

}  // namespace

std::string_view TrimRight(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

std::optional<std::string> Utf8ToGame(std::string_view utf8, uint32_t& bad) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const std::optional<uint32_t> u = NextCodePoint(utf8, i);
        if (!u) {
            bad = 0xFFFD;
            return std::nullopt;
        }
        const int b = CodePointToByte(*u);
        if (b < 0) {
            bad = *u;
            return std::nullopt;
        }
        out += static_cast<char>(b);
    }
    return out;
}

std::string GameToUtf8(std::string_view game) {
    std::string out;
    out.reserve(game.size());
    for (char ch : game) AppendUtf8(out, GameByteToCodePoint(static_cast<unsigned char>(ch)));
    return out;
}

TranscriptParse ParseTranscript(std::string_view bytes) {
    TranscriptParse result;
    auto fail = [&](int line, std::string what) {
        result.error = {line, std::move(what)};
        return result;
    };
    Transcript t;
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        t.bom = true;
        bytes.remove_prefix(3);
    }
    std::vector<std::string_view> lines;
    for (size_t pos = 0; pos < bytes.size();) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            t.crlf = true;
        }
        lines.push_back(line);
        pos = end + 1;
    }

    TranscriptTurn* turn = &t.start;
    int turnIndex = -1;
    bool content = false;  // a line of the game seen: headers are over
    bool seedSeen = false, widthSeen = false;
    // The reply lines of a turn that are blank and end it are only spacing.
    auto endTurn = [&]() {
        for (auto it = t.source.rbegin();
             it != t.source.rend() && it->turn == turnIndex &&
             (it->role == Transcript::Role::Reply || it->role == Transcript::Role::Blank);
             ++it) {
            if (it->role == Transcript::Role::Blank) continue;
            if (!TrimRight(it->text).empty() || it->text.starts_with('\\')) break;
            it->role = Transcript::Role::Blank;
            turn->reply.pop_back();
        }
        turn->hasReply = false;
        for (auto it = t.source.rbegin(); it != t.source.rend() && it->turn == turnIndex; ++it)
            if (it->role == Transcript::Role::Reply) turn->hasReply = true;
    };

    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string_view raw = lines[i];
        if (raw.find('\0') != std::string_view::npos)
            return fail(lineNo, "this is not a text file (a zero byte)");
        uint32_t bad = 0;
        const std::optional<std::string> game = Utf8ToGame(raw, bad);
        if (!game) {
            if (bad == 0xFFFD) return fail(lineNo, "this is not UTF-8 text");
            return fail(lineNo, "the character " + CodePointName(bad) +
                                    " has no form in the game's character set");
        }
        const std::string_view text = TrimRight(*game);
        Transcript::Role role = Transcript::Role::Reply;
        std::string reply;
        if (text.starts_with('#')) {
            role = Transcript::Role::Comment;
        } else if (text.starts_with('\\')) {
            reply = TrimRight(text.substr(1));
        } else if (text.empty()) {
            // Blank lines before the start's first reply line only space the top of the file.
            if (turnIndex < 0 && turn->reply.empty()) role = Transcript::Role::Blank;
        } else if (text.starts_with('@')) {
            const std::vector<std::string_view> w = Words(text);
            if (content)
                return fail(lineNo, "misplaced header '" + std::string(w[0]) +
                                        "': the headers @seed and @width belong at the top, "
                                        "before the game's lines");
            const bool seed = w[0] == "@seed", width = w[0] == "@width";
            if (!seed && !width)
                return fail(lineNo, "unknown header '" + std::string(w[0]) +
                                        "' (the headers are @seed N and @width N)");
            if ((seed && seedSeen) || (width && widthSeen))
                return fail(lineNo, std::string(w[0]) + " is given twice");
            const std::optional<uint32_t> n =
                w.size() == 2 ? Number(w[1], seed ? 4294967295u : 100000u) : std::nullopt;
            if (!n)
                return fail(lineNo, std::string(w[0]) + " needs one whole number" +
                                        (seed ? "" : " from 0 to 100000"));
            if (seed) {
                t.seed = *n;
                seedSeen = true;
            } else {
                t.width = *n;
                widthSeen = true;
            }
            role = Transcript::Role::Header;
        } else if (text.starts_with('>')) {
            if (text.size() > 1 && text[1] != ' ')
                return fail(lineNo, "a typed line is written '> LINE'");
            endTurn();
            t.turns.emplace_back();
            turn = &t.turns.back();
            ++turnIndex;
            turn->line = lineNo;
            turn->typed = text.size() > 2 ? std::string(text.substr(2)) : std::string();
            role = Transcript::Role::Typed;
        } else if (text.starts_with('~') || text.starts_with("!~")) {
            const bool lacks = text.starts_with('!');
            const std::string_view rest = text.substr(lacks ? 2 : 1);
            if (rest.size() < 2 || rest[0] != ' ')
                return fail(lineNo, std::string("a text check is written '") +
                                        (lacks ? "!~" : "~") + " TEXT'");
            TranscriptCheck c;
            c.kind = lacks ? TranscriptCheck::Kind::Lacks : TranscriptCheck::Kind::Contains;
            c.text = rest.substr(1);
            c.line = lineNo;
            c.source = TrimRight(raw);
            turn->checks.push_back(std::move(c));
            role = Transcript::Role::Check;
        } else if (text.starts_with('?')) {
            std::optional<TranscriptCheck> c = ReadStateCheck(text);
            if (!c)
                return fail(lineNo, "cannot read the check '" + std::string(TrimRight(raw)) +
                                        "': " + CheckForms);
            c->line = lineNo;
            c->source = TrimRight(raw);
            turn->checks.push_back(std::move(*c));
            role = Transcript::Role::Check;
        } else if (text.starts_with('!')) {
            return fail(lineNo, "unknown directive (write '\\" + std::string(TrimRight(raw)) +
                                    "' for a reply line that begins with '!')");
        } else {
            reply = text;
        }
        if (role == Transcript::Role::Reply) turn->reply.push_back(reply);
        if (role != Transcript::Role::Comment && role != Transcript::Role::Blank &&
            role != Transcript::Role::Header)
            content = true;
        t.source.push_back({std::string(raw), role, turnIndex});
    }
    endTurn();
    result.transcript = std::move(t);
    return result;
}

std::string BlessedTranscript(const Transcript& t,
                              const std::vector<std::vector<std::string>>& replies) {
    using Role = Transcript::Role;
    std::vector<std::string> out;
    // Where each turn's new reply goes: at its first reply line; without one, after the typed
    // line, or in the start before its first check or the blank lines that end it.
    const int turns = static_cast<int>(t.turns.size());
    std::vector<long> at(static_cast<size_t>(turns) + 1, -1);
    auto slot = [&](int turn) -> long& { return at[static_cast<size_t>(turn + 1)]; };
    for (size_t i = 0; i < t.source.size(); ++i) {
        const Transcript::SourceLine& s = t.source[i];
        if (s.role == Role::Reply && slot(s.turn) < 0) slot(s.turn) = static_cast<long>(i);
    }
    for (int turn = -1; turn < turns; ++turn) {
        if (slot(turn) >= 0) continue;
        long first = -1, last = -1;
        for (size_t i = 0; i < t.source.size(); ++i) {
            if (t.source[i].turn != turn) continue;
            if (first < 0) first = static_cast<long>(i);
            last = static_cast<long>(i);
        }
        if (turn >= 0) {
            slot(turn) = first + 1;
            continue;
        }
        long place = last + 1;
        for (long i = last; i >= first && i >= 0; --i) {
            const Role r = t.source[static_cast<size_t>(i)].role;
            if (r == Role::Blank)
                place = i;
            else
                break;
        }
        for (long i = first; i >= 0 && i <= last; ++i) {
            if (t.source[static_cast<size_t>(i)].role == Role::Check) {
                place = i;
                break;
            }
        }
        slot(turn) = place < 0 ? 0 : place;
    }

    auto writeReply = [&](int turn) {
        const size_t k = static_cast<size_t>(turn + 1);
        if (k >= replies.size()) return;
        bool first = true;
        for (const std::string& line : replies[k]) {
            std::string text(TrimRight(GameToUtf8(line)));
            // A blank first line of the start would read as spacing.
            if (NeedsEscape(text) || (text.empty() && first && turn < 0)) text = "\\" + text;
            out.push_back(std::move(text));
            first = false;
        }
    };
    std::vector<std::vector<int>> before(t.source.size() + 1);
    for (int turn = -1; turn < turns; ++turn)
        before[static_cast<size_t>(slot(turn))].push_back(turn);
    for (size_t i = 0; i <= t.source.size(); ++i) {
        for (int turn : before[i]) writeReply(turn);
        if (i == t.source.size()) break;
        if (t.source[i].role != Role::Reply) out.push_back(t.source[i].text);
    }

    std::string file = t.bom ? "\xEF\xBB\xBF" : "";
    for (const std::string& line : out) file += line + (t.crlf ? "\r\n" : "\n");
    return file;
}

}  // namespace vm
