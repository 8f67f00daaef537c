// TEnterNumberDlg, the number box shared by the editors: a command sets its caption and
// prompt, shows it, and reads the number after OK. It keeps its number, caption and prompt
// from one use to the next.
#pragma once

#include <cstdint>
#include <string>

#include "editor/DialogSeam.h"

namespace vm {

struct EnterNumberState {
    std::string Caption = "Enter Location Number";
    std::string Prompt = "Enter number of location you want to change:";
    uint16_t Number = 1;  // 1 .. 65535, at most 5 digits
};

using EnterNumberDialog = DialogSeam<EnterNumberState>;

}  // namespace vm
