// A message box for headless runs: prints the title and text to standard error and answers
// the first button of the set.
#pragma once

#include <cstdio>

#include "platform/MessageBox.h"

namespace vm::cli {

class StderrMessageBox final : public MessageBox {
  public:
    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon,
                   MsgButtons buttons) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
};

}  // namespace vm::cli
