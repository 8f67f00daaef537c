// The misspelt words of a text box, underlined.
#include "editor/SpellHighlighterQt.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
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

std::vector<std::pair<int, int>> MisspeltWords(const QString& text,
                                               const spell::Dictionary& dictionary) {
    // One game byte per character of the box, so that a word's place is the same in both; a
    // character the game's set lacks stands as a space, which ends a word.
    std::string bytes(static_cast<size_t>(text.size()), ' ');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = CodePointToGameByte(text[i].unicode());
        if (b > 0) bytes[static_cast<size_t>(i)] = static_cast<char>(b);
    }
    std::vector<std::pair<int, int>> out;
    spell::EachWord(bytes, [&](size_t column, std::string_view word) {
        if (!dictionary.Known(word))
            out.emplace_back(static_cast<int>(column), static_cast<int>(word.size()));
    });
    return out;
}

void TSpellHighlighter::highlightBlock(const QString& text) {
    if (!dictionary_) return;
    QTextCharFormat misspelt;
    misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelt.setUnderlineColor(Qt::red);
    for (const auto& [start, length] : MisspeltWords(text, *dictionary_))
        setFormat(start, length, misspelt);
}

TLineSpelling::TLineSpelling(QLineEdit* box, TSpellHighlighter::Source dictionary)
    : QObject(box), box_(box), source_(std::move(dictionary)) {
    box->installEventFilter(this);
}

void TLineSpelling::Refresh() {
    dictionary_ = source_ ? source_() : nullptr;
    checked_.clear();
    misspelt_.clear();
    if (dictionary_) misspelt_ = MisspeltWords(checked_ = box_->text(), *dictionary_);
    box_->update();
}

const std::vector<std::pair<int, int>>& TLineSpelling::Misspelt() {
    if (!dictionary_) {
        misspelt_.clear();
    } else if (box_->text() != checked_) {
        checked_ = box_->text();
        misspelt_ = MisspeltWords(checked_, *dictionary_);
    }
    return misspelt_;
}

bool TLineSpelling::eventFilter(QObject* watched, QEvent* e) {
    if (watched != box_ || e->type() != QEvent::Paint || !dictionary_) return false;
    // The box paints itself first (an event handed on directly meets no filter), then the
    // lines go over it.
    static_cast<QObject*>(box_)->event(e);
    Paint();
    return true;
}

void TLineSpelling::Paint() {
    const std::vector<std::pair<int, int>>& words = Misspelt();
    if (words.empty() || box_->echoMode() != QLineEdit::Normal) return;
    const QString text = box_->text();
    const QFontMetrics metrics(box_->font());
    // Where the cursor stands is the one place of the text the box tells; every other is
    // measured from it, so the lines follow the text as the box scrolls it.
    const QRect cursor = box_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int cursorX =
        cursor.x() + 5 - metrics.horizontalAdvance(text.left(box_->cursorPosition()));
    const int y = cursor.top() + metrics.ascent() + 2;
    QPainter painter(box_);
    painter.setClipRect(box_->contentsRect().adjusted(2, 0, -2, 0));
    painter.setPen(QPen(Qt::red, 1));
    for (const auto& [start, length] : words) {
        const int from = cursorX + metrics.horizontalAdvance(text.left(start));
        const int to = cursorX + metrics.horizontalAdvance(text.left(start + length));
        QPolygon wave;
        for (int x = from, i = 0; x <= to; x += 2, ++i) wave << QPoint(x, y + (i % 2 ? 0 : 2));
        painter.drawPolyline(wave);
    }
}

}  // namespace vm
