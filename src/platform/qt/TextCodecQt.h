// Conversion between the game's 8-bit texts and Qt strings. The game stores the author's
// characters as single bytes: Windows-1252 for the bytes 0x80-0x9F, Latin-1 for every other
// byte. Every window and editor that shows or takes a game text must convert through these
// functions and nothing else (no QString::fromLatin1/fromUtf8/toStdString on game texts), so
// that a text survives being shown and stored again byte for byte.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vm {

// Every byte has a character: the five bytes that Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same code, so nothing is lost.
QString GameToQt(std::string_view bytes);

// Whether the character has an 8-bit form in the game's character set.
bool IsGameChar(QChar c);

// The result of converting a Qt string to the game's bytes. When a character has no 8-bit
// form, `failedAt` is its position in the Qt string and `failedChar` the character; `text` then
// holds the part before it.
struct GameTextResult {
    std::string text;
    qsizetype failedAt = -1;
    QChar failedChar;
    bool ok() const { return failedAt < 0; }
};
GameTextResult QtToGame(const QString& text);

// A ready-made message for a failed conversion, for the caller's own message box.
std::string UnencodableCharMessage(const GameTextResult& result);

}  // namespace vm
