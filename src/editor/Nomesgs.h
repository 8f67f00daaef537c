// TNoMoreMessagesDlg: tells the author that all 65,500 message numbers are in use. Its
// contents never change; the view shows them as they stand here.
#pragma once

#include <array>
#include <string>

#include "editor/DialogSeam.h"

namespace vm {

struct NoMoreMessagesState {
    std::string Caption = "No More Messages";
    std::array<std::string, 3> Texts = {
        "Your application contains 65,500 messages, which is the maximum amount allowed. ",
        "If you want to have more messages than this, you should use the Internal Messages.  "
        "See the manual for details.",
        "Alternatively, search your database for messages which are not being used, then "
        "delete them, making the message numbers available once more."};
};

using NoMoreMessagesDialog = DialogSeam<NoMoreMessagesState>;

}  // namespace vm
