// TSMemo, the game output control, and the Qt side of the output model: the layout that
// breaks texts into the lines Memo1 would show (its wrapping twin Memo2's width and font) and
// counts the lines Memo1 shows at once, and the view that mirrors the model's lines into
// Memo1 with its colours.
#pragma once

#include <QPlainTextEdit>

#include "runtime/GameOutput.h"

namespace vm {

class TSMemo final : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TSMemo(QWidget* parent);

    // The lines the control shows at once with its font: 0 while it is hidden; otherwise
    // the count computed last, computed now when it is still 0.
    int VisibleLines();
    void RecomputeVisibleLines();
    // The width at which its text wraps, in pixels.
    int WrapWidth() const;

  signals:
    void OnVScroll();
    void OnHScroll();

  protected:
    void scrollContentsBy(int dx, int dy) override;

  private:
    int visibleLines_ = 0;
};

// Lays texts out as Memo1 would show them, measured on the wrapping twin, which always has
// Memo1's width, height and font.
class TSMemoLayout final : public OutputLayout {
  public:
    TSMemoLayout(TSMemo& shown, TSMemo& twin) : shown_(shown), twin_(twin) {}
    std::vector<std::string> LayOut(const std::string& text) override;
    int VisibleLines() override { return shown_.VisibleLines(); }

  private:
    TSMemo& shown_;
    TSMemo& twin_;
};

// Breaks one line (no line breaks in it) at word boundaries to fit `width` pixels in `font`;
// a word wider than the width is cut; the spaces at a break are dropped. Width <= 0: no
// wrapping.
std::vector<std::string> WrapToWidth(const std::string& line, const QFont& font, int width);

// Shows the output model's lines and colours in Memo1, following each change as it happens
// (a turn may write thousands of lines).
class TSMemoView final : public OutputView {
  public:
    TSMemoView(TSMemo& memo, const GameOutput& output) : memo_(memo), output_(output) {}
    void LineAppended(const std::string& line) override;
    void FirstLineRemoved() override;
    void LastLineRemoved() override;
    void Cleared() override;
    void ColoursChanged() override;

  private:
    TSMemo& memo_;
    const GameOutput& output_;
    size_t shown_ = 0;  // lines in Memo1
};

}  // namespace vm
