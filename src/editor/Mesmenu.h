// The message editor's commands (TMessageDlg): new, modify, delete and view messages, each
// traced step by step. Texts are shown and edited in the shared text box, whose first label
// reads "Message:" while a message is in it.
#pragma once

#include "editor/AppContext.h"
#include "editor/Later.h"
#include "editor/Nomesgs.h"

namespace vm {

class MessageEditor {
  public:
    // The dialogs the commands show: the shared number box and text box, and "no more
    // messages".
    struct Dialogs {
        Later<EnterNumberDialog> numberDlg;
        Later<ChangeLocDialog> textDlg;
        Later<NoMoreMessagesDialog> noMoreDlg;
    };

    MessageEditor(AppContext& ctx, Dialogs dialogs) : ctx_(ctx), dialogs_(std::move(dialogs)) {}

    void NewMessageBtnClick();
    void ModifyMessageBtnClick();
    // Modify Message on the message numbered `number` (from the tool windows' rows).
    void ModifyMessage(uint16_t number);
    void DeleteMessageBtnClick();
    void ViewMessagesBtnClick();
    void ExitBtnClick();  // the trace lines; the view closes the dialog

  private:
    bool AcceptText(const std::string& text);
    void ReturnToMenu();

    AppContext& ctx_;
    Dialogs dialogs_;
    NoMoreMessagesState noMoreState_;
};

}  // namespace vm
