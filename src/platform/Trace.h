// The trace seam: the one way anything is written to the debug trace.
#pragma once

#include <string>

namespace vm {

class Trace {
public:
    virtual ~Trace() = default;
    virtual void AddText(const std::string& line) = 0;
};

// A trace that drops every line (headless runs without --trace).
class NullTrace final : public Trace {
public:
    void AddText(const std::string&) override {}
};

}  // namespace vm
