// The message editor's commands and their trace lines.
#include "editor/Mesmenu.h"

#include <string>

#include "editor/Naming.h"
#include "editor/StoredText.h"

namespace vm {

namespace {
// Runs the commands that add, change, delete and show a game's messages, tracing each step. A
// command fills a dialog state shared through ctx_, shows the dialog and looks at its result. A
// change to the list is made on a GameEdit, which is then moved into the history under a name such
// as "New Message 5". Every path through a command other than Exit ends in ReturnToMenu, so that
// each trace is closed once.
constexpr const char* EditorTitle = "Messages";
}

void MessageEditor::ReturnToMenu() {
    ctx_.trace.AddText("  Return to menu");
    ctx_.trace.AddText(" ");
}

// New and Modify call this from the check they pass to ExecuteChecked, so a refusal leaves the
// text box open with the author's text still in it.
bool MessageEditor::AcceptText(const std::string& text) {
    return AcceptStoredText(ctx_.box, text, MaxMessageText, "message", EditorTitle);
}

void MessageEditor::NewMessageBtnClick() {
    ctx_.trace.AddText("  New Messages Clicked");
    ChangeLocState& box = ctx_.changeLoc;
    box.Caption = "Add Message";
    box.Label = "Message:";
    MessageStore& messages = ctx_.db.Messages;
    const uint16_t number = messages.FirstFreeMessageNumber();
    // NoneIndex stands for no free number here. The command ends before the text box opens, so the
    // author types nothing that could not be stored.
    if (number == NoneIndex) {
        ctx_.trace.AddText("    Can't add message");
        dialogs_.noMoreDlg->Execute(noMoreState_);
        ReturnToMenu();
        return;
    }
    box.NumberLabel = std::to_string(number);
    // A text the file cannot hold is refused in the open box; an empty one once it has closed.
    const auto storable = [this](ChangeLocState& s) {
        if (s.Text.empty() || AcceptText(s.Text)) return true;
        ctx_.trace.AddText("    Message Entered invalid");
        return false;
    };
    if (dialogs_.textDlg->ExecuteChecked(box, storable) == DialogResult::Ok) {
        if (box.Text.empty()) {
            ctx_.trace.AddText("    Message Entered invalid");
            ctx_.box.Show("Message Text is zero bytes long.  Message not created.", EditorTitle,
                          MsgIcon::Warning, MsgButtons::Ok);
        } else {
            ctx_.trace.AddText("    Message entered OK");
            GameEdit edit(ctx_.db);
            // The message is sorted in after it is added, because the first free number need not
            // be the highest one in the list.
            edit.AppendMessage(MGameMessage{number, box.Text});
            ctx_.trace.AddText("    Message Entered into List");
            edit.SortMessages();
            ctx_.history.Record("New Message " + std::to_string(number), std::move(edit));
        }
    }
    // The text box state is shared with other commands, so the message's text and label are taken
    // out of it whether the box ended with OK or Cancel.
    box.Text.clear();
    box.Label = "Location:";
    ReturnToMenu();
}

void MessageEditor::ModifyMessageBtnClick() {
    ctx_.trace.AddText("  Modify Message Clicked");
    EnterNumberState& num = ctx_.enterNumber;
    // Only the caption and prompt are set. Number keeps whatever the last use of the shared number
    // box left in it.
    num.Caption = "Enter Message Number";
    num.Prompt = "Enter the number of the message you wish to change.";
    if (dialogs_.numberDlg->Execute(num) != DialogResult::Ok) {
        ReturnToMenu();
        return;
    }
    ctx_.trace.AddText("    User entered number");
    // The number is not checked here, because ModifyMessage can also be called directly and has to
    // check it anyway. It also writes the closing trace lines, so calling ReturnToMenu here as
    // well would write them twice.
    ModifyMessage(num.Number);
}

void MessageEditor::ModifyMessage(uint16_t number) {
    MessageStore& messages = ctx_.db.Messages;
    const uint16_t index = messages.FindMessageIndex(number);
    if (index == NoneIndex) {
        ctx_.trace.AddText("      Invalid number entered");
        ctx_.box.Show("There is no message with that number", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        ReturnToMenu();
        return;
    }
    ctx_.trace.AddText("      Number entered OK");
    ChangeLocState& box = ctx_.changeLoc;
    box.Label = "Message:";
    box.NumberLabel = std::to_string(number);
    box.Caption = "Modify Message Text";
    box.Text = messages.MessageList[index].Text;
    // Unlike the check in NewMessageBtnClick, this one has no exception for an empty text:
    // AcceptText judges whatever was typed while the box is still open.
    const auto storable = [this](ChangeLocState& s) {
        if (AcceptText(s.Text)) return true;
        ctx_.trace.AddText("    Message change refused");
        return false;
    };
    if (dialogs_.textDlg->ExecuteChecked(box, storable) == DialogResult::Ok) {
        box.Label = "Location:";
        ctx_.trace.AddText("    Message changed");
        GameEdit edit(ctx_.db);
        // A change is a removal followed by an append under the same number. With messages 1, 2
        // and 3, changing 2 gives the order 1, 3, 2 until SortMessages puts it right. Both steps
        // are in one edit, so the history gets a single entry.
        edit.RemoveMessageAt(index);
        edit.AppendMessage(MGameMessage{number, box.Text});
        ctx_.trace.AddText("    Message entered into list");
        edit.SortMessages();
        ctx_.history.Record("Modify Message " + std::to_string(number), std::move(edit));
    } else {
        ctx_.trace.AddText("    Message change cancelled");
    }
    ReturnToMenu();
}

void MessageEditor::DeleteMessageBtnClick() {
    ctx_.trace.AddText("  Delete message clicked");
    MessageStore& messages = ctx_.db.Messages;
    // An empty list is reported before the number box opens, since no number could be right.
    if (messages.MessageList.empty()) {
        ctx_.trace.AddText("    No messages in list");
        ctx_.box.Show("There are no messages in the database", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        ReturnToMenu();
        return;
    }
    EnterNumberState& num = ctx_.enterNumber;
    num.Caption = "Enter Message Number";
    num.Prompt = "Enter number of message to delete:";
    if (dialogs_.numberDlg->Execute(num) != DialogResult::Ok) {
        ReturnToMenu();
        return;
    }
    ctx_.trace.AddText("    Message Entered");
    const uint16_t number = num.Number;
    // A message's number is not its place in the list: with messages 1, 2 and 7, number 7 is at
    // index 2. RemoveMessageAt and MessageList need the index, while the question's title and the
    // history entry use the number.
    const uint16_t index = messages.FindMessageIndex(number);
    if (index == NoneIndex) {
        ctx_.trace.AddText("      Invalid message number");
        ctx_.box.Show("There is no message with that number", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        ReturnToMenu();
        return;
    }
    ctx_.trace.AddText("      Message number valid");
    // The question quotes the first words of the text so that a mistyped number can be noticed.
    // The edit is created only after OK; with any other answer the list stays as it is.
    if (ctx_.box.ShowDefaultNo("Are you sure you want to delete this message?\n\r\n\r" +
                                   FirstWords(messages.MessageList[index].Text),
                               "Message " + std::to_string(number), MsgIcon::Question,
                               MsgButtons::OkCancel) == MsgAnswer::Ok) {
        ctx_.trace.AddText("    Message Deleted");
        GameEdit edit(ctx_.db);
        // No sort is needed here, because taking one message out leaves the others in order.
        edit.RemoveMessageAt(index);
        ctx_.history.Record("Delete Message " + std::to_string(number), std::move(edit));
    } else {
        ctx_.trace.AddText("    Message deletion cancelled");
    }
    ReturnToMenu();
}

void MessageEditor::ViewMessagesBtnClick() {
    ctx_.trace.AddText("  View Messages Clicked");
    const MessageStore& messages = ctx_.db.Messages;
    if (messages.MessageList.empty()) {
        ctx_.trace.AddText("    No messages in list");
        ctx_.box.Show("There are no messages in this game yet!", "View Messages",
                      MsgIcon::Information, MsgButtons::Ok);
        ReturnToMenu();
        return;
    }
    ctx_.trace.AddText("    Show messages");
    ChangeLocState& box = ctx_.changeLoc;
    // The dialogs are modal, so the list cannot change while one message is shown.
    for (const MGameMessage& message : messages.MessageList) {
        box.Caption = "View Messages";
        box.Label = "Message:";
        box.NumberLabel = std::to_string(message.Number);
        // The flag is set for each showing and cleared right after it, before the loop can be
        // left. New and Modify use the same state without setting the flag themselves, so leaving
        // it on would carry over to them.
        box.ReadOnly = true;
        box.Text = message.Text;
        const DialogResult shown = dialogs_.textDlg->Execute(box);
        box.ReadOnly = false;
        box.Label = "Location:";
        box.Text.clear();
        if (shown != DialogResult::Ok) break;  // Cancel and the close box end the walk
    }
    ReturnToMenu();
}

// Writes its own closing lines instead of calling ReturnToMenu, because control goes on to the
// main menu and not back to this one.
void MessageEditor::ExitBtnClick() {
    ctx_.trace.AddText("Return to Main Menu");
    ctx_.trace.AddText(" ");
}

}  // namespace vm
