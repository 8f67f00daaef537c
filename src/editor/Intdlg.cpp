// The internal message editor's commands.
#include "editor/Intdlg.h"

#include <algorithm>
#include <string>

namespace vm {

// Internal messages are one line each in a text file: a line break in a text would split it
// into two lines, the second of which no longer starts with a number.
bool IntMessageEditor::AcceptText(const std::string& text, size_t limit) {
    // The limit is inclusive and counts bytes of the std::string: with a limit of 100, a text of
    // 100 bytes passes and one of 101 is refused.
    if (text.size() > limit) {
        ctx_.box.Show("The internal message text is longer than " + std::to_string(limit) +
                          " characters.  Shorten it and try again.",
                      "Internal Messages", MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    if (text.find_first_of("\r\n") != std::string::npos) {
        ctx_.box.Show(
            "The internal message text holds a line break, which the internal "
            "message file cannot hold.  Remove it and try again.",
            "Internal Messages", MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    return true;
}

// Picks the number first, then asks for the text. The number is not stored until Ok, so cancelling
// leaves the database and the Undo history as they were.
void IntMessageEditor::NewMessageBtnClick() {
    MGameIntMessage& store = ctx_.db.IntMessages;
    const uint16_t number = store.FirstFreeNumber();
    if (number == NoneIndex) {
        dialogs_.noMoreDlg->Execute(noMoreState_);
        return;
    }
    modify_.Caption = "Add a new Message";
    modify_.MesgNum = number;
    // modify_ is shared by the three commands and still holds the last text shown, so it has to be
    // emptied here.
    modify_.Edit1.clear();
    const auto storable = [this](ModifyMessageState& s) {
        return AcceptText(s.Edit1, MaxIntMessageText);
    };
    if (dialogs_.modifyDlg->ExecuteChecked(modify_, storable) != DialogResult::Ok) return;
    GameEdit edit(ctx_.db);
    edit.AddIntMessage(number, modify_.Edit1);
    ctx_.history.Record("New Internal Message " + std::to_string(number), std::move(edit));
}

// The number box's state lives in ctx_ and is shared with other editors, so its caption and prompt
// are set again each time.
void IntMessageEditor::ModifyMessageBtnClick() {
    EnterNumberState& num = ctx_.enterNumber;
    num.Caption = "Internal Messages";
    num.Prompt = "Enter the number of the internal message you wish to change";
    if (dialogs_.numberDlg->Execute(num) != DialogResult::Ok) return;
    ModifyMessage(num.Number);
}

// FindMessage turns the message's number into its position in the store, and MessageAt takes that
// position, not the number. The dialog works on copies in modify_, so the store changes only
// through the GameEdit after Ok.
void IntMessageEditor::ModifyMessage(uint16_t number) {
    MGameIntMessage& store = ctx_.db.IntMessages;
    const uint16_t position = store.FindMessage(number);
    if (position == NoneIndex) {
        ctx_.box.Show("There is no Internal Message with that number", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        return;
    }
    const IntMessage& message = *store.MessageAt(position);
    modify_.MesgNum = message.Number;
    modify_.Edit1 = message.Text;
    // A text read from the file may already be longer than the box's limit; keeping it
    // unchanged must not be refused.
    const size_t limit = std::max(MaxIntMessageText, message.Text.size());
    // Were MaxIntMessageText 100, a stored text of 130 bytes could be changed to at most 130
    // bytes, while one of 40 could still grow to 100.
    const auto storable = [this, limit](ModifyMessageState& s) {
        return AcceptText(s.Edit1, limit);
    };
    if (dialogs_.modifyDlg->ExecuteChecked(modify_, storable) != DialogResult::Ok) return;
    GameEdit edit(ctx_.db);
    edit.ChangeIntMessage(modify_.MesgNum, modify_.Edit1);
    ctx_.history.Record("Modify Internal Message " + std::to_string(modify_.MesgNum),
                        std::move(edit));
}

// Shows the messages one after another in store order, in the same box used for editing. Ok goes
// on to the next one and any other answer ends the round.
void IntMessageEditor::ViewMessagesBtnClick() {
    const MGameIntMessage& store = ctx_.db.IntMessages;
    if (store.Count() == 0) {
        ctx_.box.Show("There are no Internal Messages in the Database", "View Internal Messages",
                      MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    modify_.FrameCaption = "Message Text:";
    modify_.Caption = "View Internal Messages";
    modify_.ReadOnly = true;
    for (uint16_t i = 0; i < store.Count(); ++i) {
        const IntMessage& message = *store.MessageAt(i);
        modify_.MesgNum = message.Number;
        modify_.Edit1 = message.Text;
        // Leaves the loop rather than the method, so that the lines below still run.
        if (dialogs_.modifyDlg->Execute(modify_) != DialogResult::Ok) break;
    }
    // Without this, the next New or Modify would open the shared box read-only.
    modify_.ReadOnly = false;
    modify_.Caption = "Modify Internal Message Text";
    modify_.FrameCaption = "Enter the text of the message";
}

}  // namespace vm
