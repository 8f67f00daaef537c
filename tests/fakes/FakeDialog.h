// A scripted dialog: each Execute runs the next step of the script on the state (the
// "author" editing fields) and answers its button; every shown state is recorded. When a
// check keeps the dialog open, the next step is the author's next try in the same dialog
// (recorded as shown again); with no step left the author gives up with Cancel.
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
        for (;;) {
            if (script.empty()) return DialogResult::Cancel;
            Step step = std::move(script.front());
            script.pop_front();
            const DialogResult result = step(state);
            if (result != DialogResult::Ok || this->MayClose(state)) return result;
            shown.push_back(state);
        }
    }
    // Convenience: answer a button without touching the fields.
    void Answer(DialogResult r) {
        script.push_back([r](State&) { return r; });
    }
    std::deque<Step> script;
    std::vector<State> shown;  // the state as each Execute found it
};

}  // namespace vm::testing
