// TEnterEntryDlg: the text of a new action table entry. It keeps its text until Add Entry
// succeeds, so a failed compilation offers the same text again.
#pragma once

#include <string>

#include "editor/DialogSeam.h"

namespace vm {

struct EnterEntryState {
    std::string Caption = "Enter new Entry";
    std::string Label1 = "In the box below, type in the tokens and data for the new entry of:";
    std::string Label2;
    std::string Edit1;  // upper case
    // Below the text after the compiler refused it: what to do (EntryHint); "" otherwise.
    std::string Hint;
};

using EnterEntryDialog = DialogSeam<EnterEntryState>;

}  // namespace vm
