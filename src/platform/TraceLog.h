// The debug trace's model: lines are kept while TraceOn; only the newest MaxTraceLines stay.
// The trace window shows it and sets MaxTraceLines from its font; a line that arrives while
// the trace is off is lost.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "platform/Trace.h"

namespace vm {

class TraceLog final : public Trace {
  public:
    void AddText(const std::string& line) override {
        if (!TraceOn) return;
        lines_.push_back(line);
        Trim();
        if (onChange) onChange();
    }
    // Lowering the limit takes effect at the next AddText, as the window would show it.
    void SetMaxTraceLines(size_t n) { MaxTraceLines = n; }
    const std::deque<std::string>& Lines() const { return lines_; }

    bool TraceOn = true;
    size_t MaxTraceLines = 1000;
    std::function<void()> onChange;  // the trace window redraws

  private:
    void Trim() {
        while (lines_.size() > MaxTraceLines) lines_.pop_front();
    }
    std::deque<std::string> lines_;
};

}  // namespace vm
