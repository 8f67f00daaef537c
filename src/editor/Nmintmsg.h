// TNoMoreIntMsgsDlg: tells the author that all 65,500 internal message numbers are in use.
// Its contents never change; the view shows them as they stand here.
#pragma once

#include <array>
#include <string>

#include "editor/DialogSeam.h"

namespace vm {

struct NoMoreIntMsgsState {
    std::string Caption = "NoMoreIntMsgsDlg";
    std::array<std::string, 3> Texts = {
        "Your application contains 65,500 Internal Messages, which is the maximum amount "
        "allowed",
        "If you want more messages than this, and have any free ordinary Messages, use them.",
        "Alternatively, search your database for messages, and internal messages, which are "
        "not being used, and delete them, to make the message numbers available once more."};
};

using NoMoreIntMsgsDialog = DialogSeam<NoMoreIntMsgsState>;

}  // namespace vm
