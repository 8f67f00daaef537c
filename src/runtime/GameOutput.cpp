// The output area's model: line limit, open lines, the prompt marker and colours.
#include "runtime/GameOutput.h"

#include <array>
#include <utility>

namespace vm {

std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> out;
    const size_t n = text.size();
    size_t start = 0;
    while (start < n) {
        size_t brk = start;
        while (brk < n && text[brk] != '\r' && text[brk] != '\n') ++brk;
        out.emplace_back(text, start, brk - start);
        if (brk == n) break;
        start = brk + 1;
        if (text[brk] == '\r' && start < n && text[start] == '\n') ++start;
    }
    return out;
}

std::vector<std::string> WrapLine(const std::string& line, size_t width) {
    std::vector<std::string> out;
    if (width == 0 || line.size() <= width) {
        out.push_back(line);
        return out;
    }
    size_t start = 0;
    while (line.size() - start > width) {
        // The last space that still lets the piece fit; a space at the very start of the
        // piece would leave it empty, so such a word is cut instead.
        const size_t space = line.rfind(' ', start + width);
        if (space != std::string::npos && space > start) {
            out.push_back(line.substr(start, space - start));
            start = space + 1;
        } else {
            out.push_back(line.substr(start, width));
            start += width;
        }
    }
    out.push_back(line.substr(start));
    return out;
}

std::vector<std::string> FixedColumnLayout::LayOut(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& line : SplitTextLines(text)) {
        for (std::string& piece : WrapLine(line, width_)) out.push_back(std::move(piece));
    }
    return out;
}

std::vector<std::string> FixedColumnLayout::LayOutContinued(std::string openLine,
                                                            const std::string& text) {
    if (width_ > 0) return LayOut(openLine + text);
    // Without wrapping the open line only grows: join instead of scanning it again, so that
    // many short texts on one line cost no more than one long one.
    std::vector<std::string> out = SplitTextLines(text);
    if (out.empty()) {
        if (!openLine.empty()) out.push_back(std::move(openLine));
    } else {
        openLine += out.front();
        out.front() = std::move(openLine);
    }
    return out;
}

Rgb ColourFromCode(uint16_t code) {
    static constexpr std::array<Rgb, 16> table = {
        0xFFFFFF, 0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
        0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF};
    return code < table.size() ? table[code] : 0xFFFFFF;
}

void GameOutput::TagWriters(bool on) {
    tagging_ = on;
    writers_.assign(on ? lines_.size() : 0, {});
}

const std::vector<WriterId>& GameOutput::WritersOf(size_t index) const {
    static const std::vector<WriterId> none;
    return index < writers_.size() ? writers_[index] : none;
}

void GameOutput::RemoveFirst() {
    if (lines_.empty()) return;
    lines_.pop_front();
    if (tagging_) writers_.pop_front();
    if (view_) view_->FirstLineRemoved();
}

void GameOutput::Append(std::string line, std::vector<WriterId> writers) {
    // The writers first, so that a view told of the line can ask for them.
    if (tagging_) writers_.push_back(std::move(writers));
    lines_.push_back(std::move(line));
    if (view_) view_->LineAppended(lines_.back());
}

void GameOutput::AddText(const std::string& text, bool lineEnd) {
    if (Discard) return;
    const long limit = static_cast<long>(layout_.VisibleLines()) - 2;
    if (text == PromptMarker) {
        if (static_cast<long>(lines_.size()) > limit) RemoveFirst();
        Append(" ", tagging_ ? std::vector<WriterId>{writer_} : std::vector<WriterId>{});
        return;
    }
    std::vector<std::string> laid;
    std::vector<WriterId> openWriters;
    const bool continues = LineOpen && !lines_.empty();
    if (continues) {
        std::string open = std::move(lines_.back());
        lines_.pop_back();
        if (tagging_) {
            openWriters = std::move(writers_.back());
            writers_.pop_back();
        }
        if (view_) view_->LastLineRemoved();
        laid = layout_.LayOutContinued(std::move(open), text);
    } else {
        laid = layout_.LayOut(text);
    }
    // A text always takes its line, an empty one too: left open it opens an empty line (the
    // next text must not continue the ended line before it), ended it closes the open line or
    // gives an empty one. Every line break of the text ends a line, the last one as well, so a
    // text that ends with one leaves no open line, and with a line end besides it is followed
    // by an empty line.
    if (laid.empty()) laid.emplace_back();
    const bool endsWithBreak = !text.empty() && (text.back() == '\r' || text.back() == '\n');
    if (endsWithBreak && lineEnd) laid.emplace_back();
    LineOpen = !lineEnd && !endsWithBreak;
    // The continued line keeps its writers and gains this one; a line the text wraps onto is
    // this writer's alone.
    if (tagging_ && (openWriters.empty() || openWriters.back() != writer_))
        openWriters.push_back(writer_);
    for (std::string& line : laid) {
        if (static_cast<long>(lines_.size()) > limit) RemoveFirst();
        if (tagging_) {
            Append(std::move(line), std::exchange(openWriters, {writer_}));
        } else {
            Append(std::move(line), {});
        }
    }
}

void GameOutput::CLS() {
    if (Discard) return;
    if (view_) view_->Cleared();
    lines_.clear();
    writers_.clear();
}

void GameOutput::SetBackground(Rgb c) {
    Background = c;
    if (view_) view_->ColoursChanged();
}

void GameOutput::SetTextColour(Rgb c) {
    TextColour = c;
    if (view_) view_->ColoursChanged();
}

}  // namespace vm
