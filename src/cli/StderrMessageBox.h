// A message box for headless runs: prints the title and text to standard error, on one line
// that starts with the command's name, and answers the first button of the set.
#pragma once

#include <cstdio>

#include "cli/Arguments.h"
#include "platform/MessageBox.h"

namespace vm::cli {

// A box's text on one line: its lines (whatever breaks them) joined by spaces.
inline std::string OneLine(const std::string& text) {
    std::string line;
    bool pendingSpace = false;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            pendingSpace = !line.empty();
            continue;
        }
        if (pendingSpace) line += ' ';
        pendingSpace = false;
        line += c;
    }
    return line;
}

class StderrMessageBox final : public MessageBox {
  public:
    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon,
                   MsgButtons buttons) override {
        std::fprintf(stderr, "vellumark-cli %s: %s: %s\n", CommandName().c_str(), title.c_str(),
                     OneLine(text).c_str());
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
};

}  // namespace vm::cli
