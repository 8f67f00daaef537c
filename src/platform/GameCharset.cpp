// The game's character set against UTF-8.
#include "platform/GameCharset.h"

#include <cstdio>

namespace vm {

// Cannot fail, since each of the 256 bytes has a character. The reserve is only a lower bound:
// byte 0x80 becomes U+20AC, three bytes of UTF-8.
std::string GameToUtf8(std::string_view game) {
    std::string out;
    out.reserve(game.size());
    for (char ch : game) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else
            AppendUtf8(out, GameByteToCodePoint(b));
    }
    return out;
}

// The caller must keep `i` below the size of `s`, because the lead byte is read unchecked.
std::optional<char32_t> NextUtf8(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t u = 0;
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
    // Tested before the loop reads ahead: with `i` at 5 and two continuation bytes due, `s` must
    // hold at least 8 bytes.
    if (i + static_cast<size_t>(extra) >= s.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: E2 98 83 goes 0x02, 0x98, 0x2603.
        u = (u << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are no UTF-8 either.
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, below the 0x80 that a two-byte form must reach.
    if (u < least[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
    i += static_cast<size_t>(extra) + 1;
    return u;
}

std::optional<std::string> Utf8ToGame(std::string_view utf8, uint32_t& bad) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto ascii = static_cast<unsigned char>(utf8[i]);
        // ASCII is the same byte in both encodings, so it skips the decoder.
        if (ascii < 0x80) {
            out += utf8[i++];
            continue;
        }
        const std::optional<char32_t> u = NextUtf8(utf8, i);
        if (!u) {
            bad = 0xFFFD;
            return std::nullopt;
        }
        const int b = CodePointToGameByte(*u);
        if (b < 0) {
            bad = *u;
            return std::nullopt;
        }
        out += static_cast<char>(b);
    }
    return out;
}

std::string CodePointName(char32_t u) {
    // Even eight hex digits fit: "U+", the digits and the terminator take 11 of the 16.
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(u));
    return buf;
}

std::string TypedUtf8ToGame(std::string_view utf8, std::string& refused) {
    refused.clear();
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t at = i;
        const std::optional<char32_t> u = NextUtf8(utf8, i);
        if (!u) {
            if (refused.empty()) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned char>(utf8[at]));
                refused = std::string("the byte ") + buf;
            }
            // NextUtf8 left `i` in place, so without this step the loop would never end. Moving
            // one byte keeps what follows a broken sequence: E2 98 "a" loses two bytes and yields
            // "a".
            ++i;
            continue;
        }
        const int b = CodePointToGameByte(*u);
        if (b < 0) {
            if (refused.empty())
                refused = "the character " + CodePointName(*u) + " (" +
                          std::string(utf8.substr(at, i - at)) + ")";
            // No step here, as NextUtf8 has already passed the character.
            continue;
        }
        out += static_cast<char>(b);
    }
    return out;
}

}  // namespace vm
