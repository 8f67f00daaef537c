// TChangeLocDlg, the text box shared by the location and message commands. It keeps its
// text until a command empties it; commands set the captions and labels they need and do
// not restore them.
#pragma once

#include <string>

#include "editor/DialogSeam.h"

namespace vm {

struct ChangeLocState {
    std::string Caption = "Location text modification Box";
    std::string Label = "Location:";  // "Message:" while the message commands use it
    std::string NumberLabel;
    std::string Text;  // at most 32,000 characters, the game's 8-bit characters
    bool ReadOnly = false;
};

using ChangeLocDialog = DialogSeam<ChangeLocState>;

}  // namespace vm
