// The trace seam: the one way anything is written to the debug trace.
#pragma once

#include <string>

namespace vm {

class Trace {
  public:
    virtual ~Trace() = default;
    virtual void AddText(const std::string& line) = 0;
    // Whether the lines are kept at all. False lets a busy caller (the entry compiler, run
    // over a whole game by import) skip making lines that would only be dropped.
    virtual bool Keeps() const { return true; }
};

// A trace that drops every line (headless runs without --trace).
class NullTrace final : public Trace {
  public:
    void AddText(const std::string&) override {}
    bool Keeps() const override { return false; }
};

}  // namespace vm
