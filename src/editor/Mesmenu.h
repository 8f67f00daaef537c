// The message editor's commands (TMessageDlg): new, modify, delete and view messages, each
// traced step by step. Texts are shown and edited in the shared text box, whose first label
// reads "Message:" while a message is in it.
#pragma once

#include "editor/AppContext.h"
#include "editor/Nomesgs.h"

namespace vm {

class MessageEditor {
  public:
    explicit MessageEditor(AppContext& ctx) : ctx_(ctx) {}

    // The "no more messages" dialog is handed in at click time: it is created after this
    // editor's window.
    void NewMessageBtnClick(NoMoreMessagesDialog& noMore);
    void ModifyMessageBtnClick();
    void DeleteMessageBtnClick();
    void ViewMessagesBtnClick();
    void ExitBtnClick();  // the trace lines; the view closes the dialog

  private:
    bool AcceptText(const std::string& text);
    void ReturnToMenu();

    AppContext& ctx_;
    NoMoreMessagesState noMoreState_;
};

}  // namespace vm
