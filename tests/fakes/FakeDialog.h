// A scripted dialog: each Execute runs the next step of the script on the state (the
// "author" editing fields) and answers its button; every shown state is recorded.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "editor/DialogSeam.h"

namespace vm::testing {

template <class State>
class FakeDialog final : public DialogSeam<State> {
public:
    using Step = std::function<DialogResult(State&)>;
    DialogResult Execute(State& state) override {
        shown.push_back(state);
        if (script.empty()) return DialogResult::Cancel;
        Step step = std::move(script.front());
        script.pop_front();
        return step(state);
    }
    // Convenience: answer a button without touching the fields.
    void Answer(DialogResult r) {
        script.push_back([r](State&) { return r; });
    }
    std::deque<Step> script;
    std::vector<State> shown;  // the state as each Execute found it
};

}  // namespace vm::testing
