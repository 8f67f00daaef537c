// Scripted fakes of the platform seams for tests.
#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/SaveFileDialog.h"
#include "platform/Title.h"
#include "platform/Trace.h"

namespace vm::testing {

struct ShownBox {
    std::string text, title;
    MsgIcon icon;
    MsgButtons buttons;
    int x = -1, y = -1;      // where ShowAt placed the box; -1 for Show
    bool defaultNo = false;  // shown by ShowDefaultNo: the second button is the default
    bool operator==(const ShownBox&) const = default;
};

// Failed comparisons show the box as the author would read it.
inline void PrintTo(const ShownBox& b, std::ostream* os) {
    *os << "{\"" << b.text << "\", \"" << b.title << "\", icon " << static_cast<int>(b.icon)
        << ", buttons " << static_cast<int>(b.buttons);
    if (b.x >= 0) *os << ", at " << b.x << "," << b.y;
    if (b.defaultNo) *os << ", default No";
    *os << "}";
}

// Records every box and answers from a script; with an empty script it answers the first
// button of the set (OK or Yes).
class FakeMessageBox final : public MessageBox {
  public:
    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override {
        shown.push_back({text, title, icon, buttons});
        if (!answers.empty()) {
            const MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    MsgAnswer ShowAt(const std::string& text, const std::string& title, MsgIcon icon,
                     MsgButtons buttons, int x, int y) override {
        const MsgAnswer a = Show(text, title, icon, buttons);
        shown.back().x = x;
        shown.back().y = y;
        return a;
    }
    MsgAnswer ShowDefaultNo(const std::string& text, const std::string& title, MsgIcon icon,
                            MsgButtons buttons) override {
        const MsgAnswer a = Show(text, title, icon, buttons);
        shown.back().defaultNo = true;
        return a;
    }
    std::vector<ShownBox> shown;
    std::deque<MsgAnswer> answers;
};

class FakeTrace final : public Trace {
  public:
    void AddText(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

class FakeBeep final : public Beep {
  public:
    void Sound() override { ++count; }
    int count = 0;
};

// Answers scripted numbers (taken modulo n); when the script is empty, 0. Counts reseeds.
class FakeRandom final : public Random {
  public:
    void Reseed() override { ++reseeds; }
    uint32_t Below(uint32_t n) override {
        uint32_t v = 0;
        if (!values.empty()) {
            v = values.front();
            values.pop_front();
        }
        return n ? v % n : 0;
    }
    std::deque<uint32_t> values;
    int reseeds = 0;
};

using FakeTitle = MemoryTitle;

// Answers scripted folders (nullopt: Cancel); when the script is empty, Cancel. Records each
// question's title and starting folder.
class FakeFolderDialog final : public FolderDialog {
  public:
    std::optional<std::string> AskFolder(const std::string& title,
                                         const std::string& start) override {
        asked.push_back({title, start});
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<std::optional<std::string>> answers;
    std::vector<std::pair<std::string, std::string>> asked;
};

}  // namespace vm::testing
