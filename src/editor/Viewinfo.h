// TViewInfoDlg: a read-only listing (tables, or the entries of the current table). Hiding it
// clears the memo; View Entries leaves its caption and labels changed.
#pragma once

#include <string>
#include <vector>

#include "editor/DialogSeam.h"

namespace vm {

struct ViewInfoState {
    std::string Caption = "View Table Information";
    std::string Label1 = "Table Number";
    std::string Label2 = "Number Of Entries";
    std::vector<std::string> Memo1;
};

using ViewInfoDialog = DialogSeam<ViewInfoState>;

}  // namespace vm
