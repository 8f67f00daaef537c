// The game output control and its layout on Qt.
#include "runtime/TsmcodeQt.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <cmath>

#include "platform/qt/TextCodecQt.h"

namespace vm {

// Shows the game's output as lines already broken to fit, and keeps the control's text in step
// with them. The layout breaks each line of a text against the twin memo's font and wrap width, so
// the control itself never wraps. The view applies changes one line at a time, at the end or the
// top, and counts them in shown_, which must change with each edit because it decides when the
// whole document is replaced or cleared.
TSMemo::TSMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // The output is laid out line by line by the model; the control never re-wraps or scrolls.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setUndoRedoEnabled(false);
}

// A hidden control reports 0. The count is cached, and 0 also means not yet known, so it is worked
// out again on the next call.
int TSMemo::VisibleLines() {
    if (!isVisible()) return 0;
    if (visibleLines_ == 0) RecomputeVisibleLines();
    return visibleLines_;
}

void TSMemo::RecomputeVisibleLines() {
    visibleLines_ = 0;
    const QFontMetricsF fm(font());
    if (fm.height() <= 0 || static_cast<int>(height() / fm.height()) == 0) return;
    // The lines of the font's real line spacing that fit between the document's margins,
    // which is where the control starts to scroll.
    const qreal margin = 2 * document()->documentMargin();
    const qreal usable = height() - 2 * frameWidth() - margin;
    // Only whole lines count: 200 usable pixels at a spacing of 16 give 12.5, so 12. The max
    // covers margins larger than the control, which make usable negative.
    visibleLines_ = std::max(0, static_cast<int>(std::floor(usable / fm.lineSpacing())));
}

int TSMemo::WrapWidth() const {
    return width() - 2 * frameWidth() - static_cast<int>(2 * document()->documentMargin()) -
           cursorWidth();
}

void TSMemo::scrollContentsBy(int dx, int dy) {
    QPlainTextEdit::scrollContentsBy(dx, dy);
    if (dy != 0) emit OnVScroll();
    if (dx != 0) emit OnHScroll();
}

std::vector<std::string> WrapToWidth(const std::string& line, const QFont& font, int width) {
    // An empty line comes back as one empty piece, so blank lines of the output survive the
    // layout.
    if (width <= 0 || line.empty()) return {line};
    // One character per byte, so positions in the laid-out string are positions in `line`.
    QTextLayout layout(GameToQt(line), font);
    QTextOption option;
    // Breaks fall between words; a word wider than the line is split inside.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<std::pair<int, int>> spans;
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(width);
        spans.emplace_back(l.textStart(), l.textLength());
    }
    layout.endLayout();
    std::vector<std::string> out;
    for (size_t i = 0; i < spans.size(); ++i) {
        std::string piece =
            line.substr(static_cast<size_t>(spans[i].first), static_cast<size_t>(spans[i].second));
        // Spaces at a break are dropped, so "go north" broken after "go " gives "go" and "north";
        // the last piece keeps its trailing spaces.
        if (i + 1 < spans.size()) {
            while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        }
        out.push_back(std::move(piece));
    }
    if (out.empty()) out.push_back(line);
    return out;
}

std::vector<std::string> TSMemoLayout::LayOut(const std::string& text) {
    std::vector<std::string> out;
    const int width = twin_.WrapWidth();
    for (const std::string& line : SplitTextLines(text)) {
        for (std::string& piece : WrapToWidth(line, twin_.font(), width))
            out.push_back(std::move(piece));
    }
    return out;
}

void TSMemoView::LineAppended(const std::string& line) {
    if (shown_ == 0) {
        memo_.setPlainText(GameToQt(line));
    } else {
        memo_.appendPlainText(GameToQt(line));
    }
    ++shown_;
    // Appending can scroll the control to the new end, so the view is put back at the top.
    memo_.verticalScrollBar()->setValue(0);
}

void TSMemoView::FirstLineRemoved() {
    if (shown_ <= 1) {
        Cleared();
        return;
    }
    QTextCursor c(memo_.document()->firstBlock());
    // Selecting up to the next block's start takes the line break too; otherwise an empty line
    // would stay on top.
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    --shown_;
}

void TSMemoView::LastLineRemoved() {
    if (shown_ <= 1) {
        Cleared();
        return;
    }
    // The last line and the line break before it.
    QTextCursor c(memo_.document()->lastBlock());
    c.movePosition(QTextCursor::PreviousBlock);
    c.movePosition(QTextCursor::EndOfBlock);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    --shown_;
}

void TSMemoView::Cleared() {
    memo_.clear();
    shown_ = 0;
}

void TSMemoView::ColoursChanged() {
    QPalette pal = memo_.palette();
    // The application's palette, not the memo's own, which may still hold an earlier background.
    const QPalette defaults = QApplication::palette(&memo_);
    pal.setColor(QPalette::Base, output_.Background ? QColor::fromRgb(*output_.Background)
                                                    : defaults.color(QPalette::Base));
    pal.setColor(QPalette::Text, QColor::fromRgb(output_.TextColour));
    memo_.setPalette(pal);
}

}  // namespace vm
