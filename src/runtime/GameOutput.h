// The game's output area as a model: the lines the player sees (never more than
// VisibleLines - 1 of them, the oldest leaving first), the open last line that the next text
// continues, the prompt marker's empty line, and the area's colours. How a text breaks into
// lines and how many lines the area shows come from an OutputLayout, so the same model serves
// the Test window (real font metrics) and the headless player (fixed columns). Views watch the
// model through OutputView.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// Given to AddText, it is not written: it stands for a line holding one space.
inline constexpr const char* PromptMarker = "^^^^^";

// How the output area lays text out.
class OutputLayout {
  public:
    virtual ~OutputLayout() = default;
    // The lines the area would show for `text`: one for each line of the text (CR LF, a lone
    // CR or a lone LF ends a line; a break at the very end adds no empty line; an empty text
    // gives no line), each broken further by word wrap at the area's width.
    virtual std::vector<std::string> LayOut(const std::string& text) = 0;
    // LayOut(openLine + text), where openLine is a line this layout gave earlier. A layout that
    // can continue a line more cheaply than laying it out again says so here.
    virtual std::vector<std::string> LayOutContinued(std::string openLine,
                                                     const std::string& text) {
        return LayOut(openLine + text);
    }
    // The number of lines the area shows at once; 0 while it is hidden.
    virtual int VisibleLines() = 0;
};

// Splits a text at its own line breaks, as LayOut describes, without wrapping.
std::vector<std::string> SplitTextLines(const std::string& text);

// Breaks one line (no line breaks in it) at word boundaries into pieces of at most `width`
// characters; a word longer than the width is cut. The space at a break is dropped. Width 0
// means no wrapping.
std::vector<std::string> WrapLine(const std::string& line, size_t width);

// A monospaced area: `width` characters per line (0: no wrapping) and `visibleLines` lines.
class FixedColumnLayout final : public OutputLayout {
  public:
    FixedColumnLayout(size_t width, int visibleLines) : width_(width), visible_(visibleLines) {}
    std::vector<std::string> LayOut(const std::string& text) override;
    std::vector<std::string> LayOutContinued(std::string openLine,
                                             const std::string& text) override;
    int VisibleLines() override { return visible_; }
    // Text laid out from now on wraps at `width` (a terminal that was resized).
    void SetWidth(size_t width) { width_ = width; }

  private:
    size_t width_;
    int visible_;
};

// Told about every change of the lines, in the order they happen, so a view can mirror them
// one by one (or redraw from Lines()).
class OutputView {
  public:
    virtual ~OutputView() = default;
    virtual void LineAppended(const std::string& /*line*/) {}
    virtual void FirstLineRemoved() {}
    // The last line was taken back to be continued by the next text (an open line).
    virtual void LastLineRemoved() {}
    // CLS: every line is about to go.
    virtual void Cleared() {}
    virtual void ColoursChanged() {}
};

// Who wrote a line's text, as a number that the listener telling the output (an explaining
// observer) hands out and can name; 0 for no one known.
using WriterId = uint32_t;

// Colours as 0xRRGGBB.
using Rgb = uint32_t;
// BG and FG colour numbers: 1 black ... 15 aqua; 0 and 16 up are white.
Rgb ColourFromCode(uint16_t code);

class GameOutput {
  public:
    explicit GameOutput(OutputLayout& layout) : layout_(layout) {}

    // Writes the text, continuing the open line if there is one. Each line break in the text
    // ends a line, the last one too; a text that ends with one leaves no open line whatever
    // `lineEnd` says. An empty text with a line end closes the open line or, after an ended
    // one, gives an empty line; without a line end it opens an empty line.
    void AddText(const std::string& text, bool lineEnd);
    void CLS();
    // While set, AddText and CLS do nothing: a search that plays many turns no one reads pays
    // nothing for their text.
    bool Discard = false;

    const std::deque<std::string>& Lines() const { return lines_; }
    bool LineOpen = false;

    // nullopt: the area's default (the window background).
    std::optional<Rgb> Background;
    Rgb TextColour = 0x000000;
    void SetBackground(Rgb c);
    void SetTextColour(Rgb c);

    void SetView(OutputView* view) { view_ = view; }  // not owned; nullptr for none

    // Writers: while tagging is on, every line keeps who wrote its text (several when texts
    // of different writers continue one line), the writer being the last one SetWriter named.
    // Off (the default) costs nothing but a test per line.
    void TagWriters(bool on);
    void SetWriter(WriterId writer) { writer_ = writer; }
    // The writers of line `index` of Lines(), in the order they wrote; empty when untagged.
    const std::vector<WriterId>& WritersOf(size_t index) const;

  private:
    void RemoveFirst();
    void Append(std::string line, std::vector<WriterId> writers);

    OutputLayout& layout_;
    OutputView* view_ = nullptr;
    std::deque<std::string> lines_;
    bool tagging_ = false;
    WriterId writer_ = 0;
    std::deque<std::vector<WriterId>> writers_;  // beside lines_ while tagging
};

}  // namespace vm
