// The seam between an editor command and a modal dialog. A dialog's contents are a plain
// struct that lives for the whole run (a dialog keeps what it last showed): the command fills
// it, shows it, and reads it back together with the button that closed it. The Qt dialog copies
// the struct into its widgets on show and back on close; tests script the answers.
#pragma once

namespace vm {

enum class DialogResult { Ok, Cancel };

template <class State>
class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // Shows the dialog modally over `state`; the dialog writes what the author entered back
    // into `state` (whichever button closed it) and answers that button.
    virtual DialogResult Execute(State& state) = 0;
};

}  // namespace vm
