// What a headless game prints: the output area's lines as they become final, the boxes of QUIT,
// END and ANYKEY as their caption and text, and how a typed line answers such a box. Play
// prints these lines on the terminal and the transcript runner compares them, so both see the
// same lines.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MessageBox.h"
#include "runtime/GameOutput.h"

namespace vm {

// The line CLS prints when the area held anything: one form feed.
inline constexpr const char* ClearedLine = "\f";

// Hands on the output area's lines as they become final: a line is printed once the next text
// can no longer continue it. A box shows everything first, the open line too; when later text
// continues that line, only the new part is printed. CLS prints ClearedLine when the area held
// anything.
class PrintedOutput final : public OutputView {
  public:
    using Sink = std::function<void(std::string_view line)>;
    PrintedOutput(const GameOutput& output, Sink sink) : output_(output), sink_(std::move(sink)) {}

    void LineAppended(const std::string& line) override;
    void FirstLineRemoved() override { --shown_; }
    void LastLineRemoved() override;
    void Cleared() override;
    // Prints the final lines; `all`: also the open last line that later text could continue.
    void Flush(bool all);
    // The part of the open last line not printed yet (a prompt the game left open).
    std::string Unprinted() const;
    // While set (explaining), each printed line follows the line this makes of its writers.
    std::function<std::string(const std::vector<WriterId>&)> Explain;

  private:
    struct Pending {
        std::string text;
        size_t printed;  // characters already printed
        bool written;
        std::vector<WriterId> writers;  // while explaining
    };
    const GameOutput& output_;
    Sink sink_;
    std::vector<Pending> pending_;
    std::string carried_;  // the printed part of the line being continued
    long shown_ = 0;
};

// The lines a box prints: its caption, then its text line by line.
std::vector<std::string> BoxLines(const std::string& text, const std::string& title);

// The answer that a typed line gives a box with these buttons; nullopt when a Yes/No box takes
// it for no answer (anything but y, yes, n or no in any case, spaces aside). Any line answers
// the other boxes.
std::optional<MsgAnswer> BoxAnswer(MsgButtons buttons, const std::string& line);
// What the end of the input answers: No, or what any line would.
MsgAnswer BoxAnswerAtEnd(MsgButtons buttons);

// A typed line as the game receives it: its letters in capitals, as the Test window makes them
// (GameUpper).
std::string TypedLine(std::string line);

}  // namespace vm
