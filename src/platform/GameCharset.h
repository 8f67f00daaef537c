// The game's single-byte character set: Windows-1252 for the bytes 0x80-0x9F that the code
// page defines, Latin-1 for every other byte, so that every byte has a character and back.
// The desktop's conversion (platform/qt/TextCodecQt), the text files of the authoring tools and
// the standard streams of vellumark-cli (UTF-8 both) use this one table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Windows-1252 characters of the bytes 0x80-0x9F; 0 where the code page defines none, in which
// case the byte keeps its Latin-1 (control character) meaning.
inline constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character of a game byte.
constexpr char32_t GameByteToCodePoint(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && Cp1252High[b - 0x80] != 0) return Cp1252High[b - 0x80];
    return b;
}

// The game byte of a character, or -1 when the set has none for it.
constexpr int CodePointToGameByte(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] == u) return 0x80 + i;
    // An undefined Windows-1252 byte came in as its control character.
    if (u >= 0x80 && u <= 0x9F && Cp1252High[u - 0x80] == 0) return static_cast<int>(u);
    return -1;
}

// Appends a character of the game's set (below U+10000) to UTF-8 text.
inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Between the game's bytes and UTF-8: every command line text, test file and text file of the
// authoring tools crosses here.
std::string GameToUtf8(std::string_view game);
// The game's bytes of UTF-8 text; nullopt when a character has no byte in the game's set (then
// `bad` is its code point) or the text is no UTF-8 (then `bad` is U+FFFD).
std::optional<std::string> Utf8ToGame(std::string_view utf8, uint32_t& bad);

// The next character of UTF-8 text at `i`, which is advanced past it; nullopt (and `i` left)
// where the bytes are no UTF-8: a stray or missing continuation byte, an overlong form, a
// surrogate or a code point beyond U+10FFFF.
std::optional<char32_t> NextUtf8(std::string_view s, size_t& i);

// One line of UTF-8 text as the game's bytes, for a line the player types: a character the
// game's set lacks, and a byte that is no UTF-8, is left out, and the first of them is named in
// `refused` ("the character U+2603 (☃)" or "the byte 0xE9"), which stays empty when the whole
// line converted.
std::string TypedUtf8ToGame(std::string_view utf8, std::string& refused);

// "U+00E9".
std::string CodePointName(char32_t u);

// The capital of a game byte as the Test window's input line makes it: the letters of the set
// that have a capital in it (a-z, à-þ but ÷, š, œ, ž, ÿ); every other byte as it is (ß, µ and ƒ
// have no capital of their own in the set).
constexpr unsigned char GameUpper(unsigned char b) {
    if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 0x20);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<unsigned char>(b - 0x20);
    switch (b) {
        case 0x9A:  // š
        case 0x9C:  // œ
        case 0x9E:  // ž
            return static_cast<unsigned char>(b - 0x10);
        case 0xFF:  // ÿ
            return 0x9F;
        default:
            return b;
    }
}

}  // namespace vm
