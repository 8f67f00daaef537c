// TClashDlg, "Word in Use": asks whether a word that objects name may be deleted, showing the
// last such object's number and Short Name and then every object that would change. OK stands
// for Yes, Cancel for No (and Escape).
#pragma once

#include <string>

#include "editor/DialogSeam.h"

namespace vm {

struct ClashState {
    std::string ObjectNumber;  // shown as a label
    std::string ShortName;
    std::string Word;     // the word to be deleted
    std::string Objects;  // the objects that would change, one "number name" line each
};

using ClashDialog = DialogSeam<ClashState>;

}  // namespace vm
