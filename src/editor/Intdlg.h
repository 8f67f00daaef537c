// The internal message editor's commands (TIntMsgDlg): new, modify and view internal
// messages in TModifyMessage. Internal messages cannot be deleted; nothing is traced.
#pragma once

#include "editor/AppContext.h"
#include "editor/MdIntMsg.h"
#include "editor/Nmintmsg.h"

namespace vm {

class IntMessageEditor {
  public:
    explicit IntMessageEditor(AppContext& ctx) : ctx_(ctx) {}

    // The sub-dialogs are handed in at click time: they are created after this editor's window.
    void NewMessageBtnClick(ModifyMessageDialog& modify, NoMoreIntMsgsDialog& noMore);
    void ModifyMessageBtnClick(ModifyMessageDialog& modify);
    void ViewMessagesBtnClick(ModifyMessageDialog& modify);

    // What TModifyMessage shows; it keeps its captions between commands.
    ModifyMessageState& Modify() { return modify_; }

  private:
    bool AcceptText(const std::string& text, size_t limit);

    AppContext& ctx_;
    ModifyMessageState modify_;
    NoMoreIntMsgsState noMoreState_;
};

}  // namespace vm
