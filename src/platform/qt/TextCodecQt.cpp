// The game's single-byte character set (Windows-1252 over Latin-1) in both directions.
#include "platform/qt/TextCodecQt.h"

#include <array>

namespace vm {
namespace {

// Windows-1252 characters of the bytes 0x80-0x9F; 0 where the code page defines none, in which
// case the byte keeps its Latin-1 (control character) meaning.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QChar ByteToChar(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && Cp1252High[b - 0x80] != 0) return QChar(Cp1252High[b - 0x80]);
    return QChar(static_cast<char16_t>(b));
}

// The byte of a character, or -1 when it has none.
int CharToByte(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i) {
        if (Cp1252High[i] == u) return 0x80 + i;
    }
    // An undefined Windows-1252 byte came in as its control character.
    if (u >= 0x80 && u <= 0x9F && Cp1252High[u - 0x80] == 0) return u;
    return -1;
}

}  // namespace

QString GameToQt(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char ch : bytes) out.append(ByteToChar(static_cast<unsigned char>(ch)));
    return out;
}

bool IsGameChar(QChar c) {
    return CharToByte(c) >= 0;
}

GameTextResult QtToGame(const QString& text) {
    GameTextResult r;
    r.text.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = CharToByte(text[i]);
        if (b < 0) {
            r.failedAt = i;
            r.failedChar = text[i];
            return r;
        }
        r.text.push_back(static_cast<char>(b));
    }
    return r;
}

std::string UnencodableCharMessage(const GameTextResult& result) {
    // The character itself cannot be put into a game text, so it is named by its code.
    const QString code =
        QStringLiteral("%1").arg(result.failedChar.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("The character U+%1 at position %2 cannot be stored in a game text.")
        .arg(code)
        .arg(result.failedAt + 1)
        .toStdString();
}

}  // namespace vm
