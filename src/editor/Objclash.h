// TClashDlg, "Word in Use": asks whether a word that an object names may be deleted, showing
// that object's number and Short Name. OK stands for Yes, Cancel for No (and Escape).
#pragma once

#include <string>

#include "editor/DialogSeam.h"

namespace vm {

struct ClashState {
    std::string ObjectNumber;  // shown as a label
    std::string ShortName;
};

using ClashDialog = DialogSeam<ClashState>;

}  // namespace vm
