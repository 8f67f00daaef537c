// The misspelt words of a text box, underlined.
#include "editor/SpellHighlighterQt.h"

#include <QTextCharFormat>

#include "authoring/Spelling.h"
#include "platform/GameCharset.h"

namespace vm {

TSpellHighlighter::TSpellHighlighter(QTextDocument* document, Source dictionary)
    : QSyntaxHighlighter(document), source_(std::move(dictionary)) {}

void TSpellHighlighter::Refresh() {
    dictionary_ = source_ ? source_() : nullptr;
    rehighlight();
}

void TSpellHighlighter::highlightBlock(const QString& text) {
    if (!dictionary_) return;
    // One game byte per character of the box, so that a word's place is the same in both; a
    // character the game's set lacks stands as a space, which ends a word.
    std::string bytes(static_cast<size_t>(text.size()), ' ');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = CodePointToGameByte(text[i].unicode());
        if (b > 0) bytes[static_cast<size_t>(i)] = static_cast<char>(b);
    }
    QTextCharFormat misspelt;
    misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelt.setUnderlineColor(Qt::red);
    spell::EachWord(bytes, [&](size_t column, std::string_view word) {
        if (!dictionary_->Known(word))
            setFormat(static_cast<int>(column), static_cast<int>(word.size()), misspelt);
    });
}

}  // namespace vm
