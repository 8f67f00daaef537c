// What the commands show on a terminal beyond plain lines: a few colours on standard output
// (when Colour() says so) and one progress line on standard error that redraws itself in
// place, shown only on a terminal and never with --quiet.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/Arguments.h"

namespace vm::cli {

enum class Paint { Pass, Fail, Error, Warning, Note };

// `text` in the colour of `paint` when standard output shows colours, else as it is.
inline std::string Painted(Paint paint, std::string_view text) {
    if (!Colour()) return std::string(text);
    const char* code = "";
    switch (paint) {
        case Paint::Pass:
            code = "\x1b[32m";  // green
            break;
        case Paint::Fail:
        case Paint::Error:
            code = "\x1b[1;31m";  // bold red
            break;
        case Paint::Warning:
            code = "\x1b[1;35m";  // bold magenta, as compilers show warnings
            break;
        case Paint::Note:
            code = "\x1b[1;36m";  // bold cyan
            break;
    }
    return code + std::string(text) + "\x1b[0m";
}

// A line of progress on standard error: each Show replaces the last one in place, at most ten
// times a second (the shows between are passed over); Done ends it, so that what follows
// starts on a line of its own. On a pipe, in a log or with --quiet nothing is written (a log
// of a thousand progress lines helps nobody).
class ProgressLine {
  public:
    ProgressLine() : shown_(!Quiet() && isatty(STDERR_FILENO) != 0) {}
    ~ProgressLine() { Done(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Show(std::string_view text) {
        if (!shown_) return;
        const auto now = Clock::now();
        if (drawn_ && now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        // Back to the line's start, the text, and the rest of the old line cleared.
        std::fprintf(stderr, "\r%.*s\x1b[K", static_cast<int>(text.size()), text.data());
        std::fflush(stderr);
        drawn_ = true;
    }
    void Done() {
        if (!drawn_) return;
        std::fputc('\n', stderr);
        drawn_ = false;
    }

  private:
    using Clock = std::chrono::steady_clock;
    bool shown_;
    bool drawn_ = false;
    Clock::time_point last_{};
};

}  // namespace vm::cli
