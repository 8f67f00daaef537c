// Escaping of game texts for the text form of a game.
#include "authoring/TextEscape.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/GameCharset.h"

namespace vm::text {

namespace {

constexpr char Hex[] = "0123456789ABCDEF";

void AppendHexEscape(std::string& out, unsigned char b) {
    out += "\\x";
    out += Hex[b >> 4];
    out += Hex[b & 0xF];
}

// Whether a byte is written as itself: printable ASCII other than the backslash and, where
// it has a meaning, the quote and the space. One table per kind of escaping, since every byte
// of a text is looked up.
struct PlainTables {
    std::array<std::array<bool, 256>, 3> plain{};
    constexpr PlainTables() {
        for (int how = 0; how < 3; ++how)
            for (int b = 0x20; b < 0x7F; ++b)
                plain[how][b] = b != '\\' && (how == 0 || b != '"') && (how != 2 || b != ' ');
    }
};
constexpr PlainTables Tables;

// The length of the run of plain bytes at the start of `bytes`. Texts are mostly plain, so
// eight bytes are tested at a time: none below 0x20, none from 0x7F up, no backslash and,
// when quoted, no quote. (Words, which also escape the space, are short: a byte at a time.)
size_t PlainRun(std::string_view bytes, Escaping how) {
    constexpr uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    const auto has = [](uint64_t w, unsigned char b) {
        const uint64_t x = w ^ (ones * b);
        return (x - ones) & ~x & highs;
    };
    size_t i = 0;
    if (how != Escaping::Token) {
        for (; i + 8 <= bytes.size(); i += 8) {
            uint64_t w;
            std::memcpy(&w, bytes.data() + i, 8);
            const uint64_t control = (w - ones * 0x20) & ~w & highs;
            const uint64_t high = (w | (w + ones)) & highs;  // 0x7F and up
            if (control | high | has(w, '\\') | (how == Escaping::Quoted ? has(w, '"') : 0)) break;
        }
    }
    const std::array<bool, 256>& plain = Tables.plain[static_cast<int>(how)];
    while (i < bytes.size() && plain[static_cast<unsigned char>(bytes[i])]) ++i;
    return i;
}
static_assert(static_cast<int>(Escaping::Line) == 0 && static_cast<int>(Escaping::Token) == 2);

// Reads one UTF-8 character at `p`; answers its length (0 when the bytes are not UTF-8).
size_t DecodeUtf8(std::string_view in, size_t p, uint32_t& c) {
    size_t next = p;
    const std::optional<char32_t> u = NextUtf8(in, next);
    if (!u) return 0;
    c = *u;
    return next - p;
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

}  // namespace

int GameByteOf(uint32_t c) {
    return CodePointToGameByte(c);
}

void AppendEscaped(std::string& out, std::string_view bytes, Escaping how) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Most of a text is plain: it is copied a run at a time.
        const size_t run = i + PlainRun(bytes.substr(i), how);
        if (run > i) {
            // A last space would be lost to an editor that trims lines.
            const bool lastSpace =
                how == Escaping::Line && run == bytes.size() && bytes[run - 1] == ' ';
            out.append(bytes.data() + i, run - i - (lastSpace ? 1 : 0));
            if (lastSpace) AppendHexEscape(out, ' ');
            i = run - 1;
            continue;
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        switch (b) {
            case '\\':
                out += "\\\\";
                continue;
            case '"':
                out += "\\\"";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\n':
                out += "\\n";
                continue;
            default:
                break;
        }
        // Undefined and invisible characters (the no-break space and the soft hyphen look
        // like nothing or like a space) are escaped, so that a reader sees them.
        if (b < 0x80 || b == 0xA0 || b == 0xAD || (b <= 0x9F && Cp1252High[b - 0x80] == 0)) {
            AppendHexEscape(out, b);
        } else {
            AppendUtf8(out, GameByteToCodePoint(b));
        }
    }
}

bool Unescape(std::string_view in, std::string& out, std::string& error) {
    size_t p = 0;
    while (p < in.size()) {
        // Plain ASCII is copied a run at a time.
        const size_t run = p + PlainRun(in.substr(p), Escaping::Line);
        if (run > p) {
            out.append(in.data() + p, run - p);
            p = run;
            continue;
        }
        const char ch = in[p];
        if (ch == '\\') {
            if (p + 1 >= in.size()) {
                error = "a backslash ends the text (write a backslash as \\\\)";
                return false;
            }
            const char e = in[p + 1];
            p += 2;
            switch (e) {
                case '\\':
                    out += '\\';
                    continue;
                case '"':
                    out += '"';
                    continue;
                case 't':
                    out += '\t';
                    continue;
                case 'r':
                    out += '\r';
                    continue;
                case 'n':
                    out += '\n';
                    continue;
                case 'x': {
                    const int hi = p < in.size() ? HexDigit(in[p]) : -1;
                    const int lo = p + 1 < in.size() ? HexDigit(in[p + 1]) : -1;
                    if (hi < 0 || lo < 0) {
                        error = "\\x must be followed by two hexadecimal digits";
                        return false;
                    }
                    out += static_cast<char>(hi * 16 + lo);
                    p += 2;
                    continue;
                }
                default:
                    error = std::string("unknown escape \\") + e +
                            " (the escapes are \\\\ \\\" \\t \\r \\n and \\xHH)";
                    return false;
            }
        }
        uint32_t c = 0;
        const size_t length = DecodeUtf8(in, p, c);
        if (length == 0) {
            error = "the text is not valid UTF-8";
            return false;
        }
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            error = "a raw control character (" + CodePointName(c) +
                    ") stands in the text; write it " + "as an escape such as \\x" + Hex[c >> 4] +
                    Hex[c & 0xF];
            return false;
        }
        const int byte = GameByteOf(c);
        if (byte < 0) {
            error =
                "the character " + CodePointName(c) + " has no form in the game's character set";
            return false;
        }
        out += static_cast<char>(byte);
        p += length;
    }
    return true;
}

}  // namespace vm::text

namespace vm {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` (no overlong form, no
// surrogate, nothing above U+10FFFF), or 0.
size_t Utf8SequenceLength(std::string_view s) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(0);
    size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < n || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < n; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string ValidUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const size_t n = Utf8SequenceLength(bytes);
        if (n > 0) {
            out.append(bytes.substr(0, n));
            bytes.remove_prefix(n);
            continue;
        }
        const auto b = static_cast<unsigned char>(bytes[0]);
        out += static_cast<char>(0xC0 | (b >> 6));
        out += static_cast<char>(0x80 | (b & 0x3F));
        bytes.remove_prefix(1);
    }
    return out;
}

std::string HtmlEscaped(std::string_view text, bool apostrophe) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                if (apostrophe) {
                    out += "&#39;";
                    break;
                }
                out += c;
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace vm
