// TModifyMessage, the internal message text box: a number label, a framed one-line text of
// at most 250 characters, OK and Cancel. It keeps its captions from one use to the next.
#pragma once

#include <cstdint>
#include <string>

#include "editor/DialogSeam.h"

namespace vm {

struct ModifyMessageState {
    std::string Caption = "Modify Internal Message Text";
    std::string FrameCaption = "Enter the text of the message";
    uint16_t MesgNum = 0;
    std::string Edit1;      // the game's 8-bit characters, one line
    bool ReadOnly = false;  // View Internal Messages shows texts it does not store
};

using ModifyMessageDialog = DialogSeam<ModifyMessageState>;

}  // namespace vm
