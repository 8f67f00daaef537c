// The seam between an editor command and a modal dialog. A dialog's contents are a plain
// struct that lives for the whole run (a dialog keeps what it last showed): the command fills
// it, shows it, and reads it back together with the button that closed it. The Qt dialog copies
// the struct into its widgets on show and back on close; tests script the answers.
#pragma once

#include <functional>
#include <utility>

namespace vm {

enum class DialogResult { Ok, Cancel };

template <class State>
class DialogSeam {
  public:
    // Decides, while the dialog is still open, whether OK may close it. A check that refuses
    // has told the author why (and set the state's focus on the field at fault); the dialog
    // then stays open with what the author typed.
    using Check = std::function<bool(State&)>;

    virtual ~DialogSeam() = default;
    // Shows the dialog modally over `state`; the dialog writes what the author entered back
    // into `state` (whichever button closed it) and answers that button.
    virtual DialogResult Execute(State& state) = 0;

    // Execute, with OK closing the dialog only once `check` passes.
    DialogResult ExecuteChecked(State& state, Check check) {
        check_ = std::move(check);
        const DialogResult result = Execute(state);
        check_ = nullptr;
        return result;
    }

  protected:
    // For the views, on OK with `state` holding what the author entered: whether to close.
    bool MayClose(State& state) const { return !check_ || check_(state); }

  private:
    Check check_;
};

}  // namespace vm
