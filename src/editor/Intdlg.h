// The internal message editor's commands (TIntMsgDlg): new, modify and view internal
// messages in TModifyMessage. Internal messages cannot be deleted; nothing is traced.
#pragma once

#include "editor/AppContext.h"
#include "editor/Later.h"
#include "editor/MdIntMsg.h"
#include "editor/Nmintmsg.h"

namespace vm {

class IntMessageEditor {
  public:
    // The dialogs the commands show: the shared number box, the internal message text box and
    // "no more internal messages".
    struct Dialogs {
        Later<EnterNumberDialog> numberDlg;
        Later<ModifyMessageDialog> modifyDlg;
        Later<NoMoreIntMsgsDialog> noMoreDlg;
    };

    IntMessageEditor(AppContext& ctx, Dialogs dialogs) : ctx_(ctx), dialogs_(std::move(dialogs)) {}

    void NewMessageBtnClick();
    void ModifyMessageBtnClick();
    // Modify Internal Message on the message numbered `number` (from the tool windows' rows).
    void ModifyMessage(uint16_t number);
    void ViewMessagesBtnClick();

    // What TModifyMessage shows; it keeps its captions between commands.
    ModifyMessageState& Modify() { return modify_; }

  private:
    bool AcceptText(const std::string& text, size_t limit);

    AppContext& ctx_;
    Dialogs dialogs_;
    ModifyMessageState modify_;
    NoMoreIntMsgsState noMoreState_;
};

}  // namespace vm
