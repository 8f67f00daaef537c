// The game's single-byte character set (Windows-1252 over Latin-1) in both directions.
#include "platform/qt/TextCodecQt.h"

#include <array>

#include "platform/GameCharset.h"

namespace vm {
namespace {

QChar ByteToChar(unsigned char b) {
    return QChar(static_cast<char16_t>(GameByteToCodePoint(b)));
}

// The byte of a character, or -1 when it has none.
int CharToByte(QChar c) {
    return CodePointToGameByte(c.unicode());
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
