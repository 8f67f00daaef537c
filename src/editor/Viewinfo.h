// TViewInfoDlg: a read-only listing (tables, or the entries of the current table). Hiding it
// clears the memo; View Entries leaves its caption and labels changed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/DialogSeam.h"

namespace vm {

struct ViewInfoState {
    std::string Caption = "View Table Information";
    std::string Label1 = "Table Number";
    std::string Label2 = "Number Of Entries";
    std::vector<std::string> Memo1;
    // F9 on line `line` of Memo1: sets or removes a breakpoint on what the line lists, and
    // answers what it did ("" for a line that lists nothing to stop at). Unset: F9 does nothing.
    std::function<std::string(size_t line)> breakAtLine;
};

using ViewInfoDialog = DialogSeam<ViewInfoState>;

}  // namespace vm
