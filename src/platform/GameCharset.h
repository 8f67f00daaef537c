// The game's single-byte character set: Windows-1252 for the bytes 0x80-0x9F that the code
// page defines, Latin-1 for every other byte, so that every byte has a character and back.
// The desktop's conversion (platform/qt/TextCodecQt) and the text files of the authoring tools
// (UTF-8, written with AppendUtf8) use this one table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

}  // namespace vm
