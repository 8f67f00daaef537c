// The message editor's whole dialogue: boxes, trace lines, the text box's kept state and
// the message list afterwards.
#include <gtest/gtest.h>

#include "editor/Mesmenu.h"
#include "fakes/EditorFixture.h"
#include "fakes/FakeDialog.h"
#include "fakes/Fakes.h"

namespace vm {
namespace {

using testing::FakeDialog;
using testing::ShownBox;
using R = DialogResult;
using Lines = std::vector<std::string>;

// Drives a MessageEditor through scripted dialogs and checks what it shows, traces and stores. The
// number and text dialogs, the context and the message box come from the base fixture, and the
// editor works on that same context, so a test can read ctx.changeLoc and db after a command to
// see what was left behind.
class MessageEditorTest : public testing::EditorFixture {
  protected:
    MessageEditorTest() {}
    // Goes round the editor and its checks, so a test can set up any list. The sort keeps the list
    // in number order whatever order the calls come in.
    void Add(uint16_t number, const std::string& text) {
        db.Messages.MessageList.push_back({number, text});
        db.Messages.SortMessages();
    }
    std::vector<uint16_t> Numbers() const {
        std::vector<uint16_t> out;
        for (const auto& m : db.Messages.MessageList) out.push_back(m.Number);
        return out;
    }
    // The index is used as it comes back, so the number must be in the list. The tests check
    // Numbers() or add the message first.
    const std::string& TextOf(uint16_t number) {
        return db.Messages.MessageList[db.Messages.FindMessageIndex(number)].Text;
    }
    // Takes the lines by value and adds the two that end a command's trace. Refused and cancelled
    // commands end with them too, so a test spells out only what comes before.
    static Lines Closed(Lines lines) {
        lines.push_back("  Return to menu");
        lines.push_back(" ");
        return lines;
    }

    // Must stand before editor: members are built in the order they are declared, and the
    // initialiser of editor uses this one.
    FakeDialog<NoMoreMessagesState> noMoreDlg;
    // The dialogs go in by position: number box, text box, then the notice that no number is free.
    MessageEditor editor{ctx, {Later(numberDlg), Later(textDlg), Later(noMoreDlg)}};
};

const ShownBox NoSuchMessage{"There is no message with that number", "Error", MsgIcon::Warning,
                             MsgButtons::Ok};

// With 1, 2 and 4 taken, the new message gets 3, the first gap, and not 5, the number after the
// highest.
TEST_F(MessageEditorTest, newMessage_takesLowestFreeNumberTracesAndResetsLabel) {
    Add(1, "a");
    Add(2, "b");
    Add(4, "d");
    TypeText("Hello\r\nthere");
    editor.NewMessageBtnClick();

    ASSERT_EQ(textDlg.shown.size(), 1u);
    EXPECT_EQ(textDlg.shown[0].Caption, "Add Message");
    EXPECT_EQ(textDlg.shown[0].Label, "Message:");
    EXPECT_EQ(textDlg.shown[0].NumberLabel, "3");
    // Number 3 stands between 2 and 4, so the list is in order again after the insertion and the
    // new message is not just left at the end.
    EXPECT_EQ(Numbers(), (std::vector<uint16_t>{1, 2, 3, 4}));
    EXPECT_EQ(TextOf(3), "Hello\r\nthere");
    EXPECT_EQ(trace.lines, Closed({"  New Messages Clicked", "    Message entered OK",
                                   "    Message Entered into List"}));
    // The text box's state lives in the shared context, so what New Message put there must be gone
    // before another command shows it.
    EXPECT_EQ(ctx.changeLoc.Label, "Location:");
    EXPECT_TRUE(ctx.changeLoc.Text.empty());
}

// An empty text confirmed with OK is told in a box and traced as invalid. Cancel gives neither, so
// its trace has nothing between the opening and closing lines.
TEST_F(MessageEditorTest, newMessage_emptyTextAndCancel) {
    TypeText("");
    editor.NewMessageBtnClick();
    EXPECT_EQ(box.shown,
              (std::vector<ShownBox>{{"Message Text is zero bytes long.  Message not created.",
                                      "Messages", MsgIcon::Warning, MsgButtons::Ok}}));
    EXPECT_EQ(trace.lines, Closed({"  New Messages Clicked", "    Message Entered invalid"}));

    // The trace grows over the whole test, so it is emptied before the second command is compared.
    trace.lines.clear();
    TypeText("dropped", R::Cancel);
    editor.NewMessageBtnClick();
    EXPECT_EQ(trace.lines, Closed({"  New Messages Clicked"}));
    EXPECT_TRUE(db.Messages.MessageList.empty());
    // The cancelled text "dropped" does not stay in the box. Modify Message behaves differently
    // here: its cancelled text is kept.
    EXPECT_TRUE(ctx.changeLoc.Text.empty());
    EXPECT_EQ(ctx.changeLoc.Label, "Location:");
}

// Byte 26 ends a text in the stored form, as the bytes built for Load in the next test show, so a
// message holding it could not be read back whole.
TEST_F(MessageEditorTest, newMessage_refusesByte26InTheOpenBox) {
    const std::string text = std::string("x") + char(26);
    TypeText(text);
    editor.NewMessageBtnClick();  // then given up
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].text.find("character 26"), std::string::npos);
    EXPECT_EQ(box.shown[0].title, "Messages");
    EXPECT_TRUE(db.Messages.MessageList.empty());
    // Two showings: the first takes the bad text, the second comes after the refusal and still
    // holds it, so the author can correct it instead of typing it again.
    ASSERT_EQ(textDlg.shown.size(), 2u);
    EXPECT_EQ(textDlg.shown[1].Text, text);
    EXPECT_EQ(trace.lines[1], "    Message Entered invalid");
}

TEST_F(MessageEditorTest, newMessage_allNumbersUsed_showsNoMoreDialog) {
    std::string bytes;
    // Builds one record for each number: low byte, high byte, then 26 to end an empty text.
    // Message 258 becomes 2, 1, 26. Loading them in one go fills the list without a sort for each
    // message.
    for (uint32_t n = 1; n <= MaxNumber; ++n) {
        bytes += char(n & 0xFF);
        bytes += char(n >> 8);
        bytes += char(26);
    }
    ASSERT_TRUE(db.Messages.Load(bytes).ok);
    editor.NewMessageBtnClick();

    ASSERT_EQ(noMoreDlg.shown.size(), 1u);
    EXPECT_EQ(noMoreDlg.shown[0].Caption, "No More Messages");
    EXPECT_EQ(noMoreDlg.shown[0].Texts[0],
              "Your application contains 65,500 messages, which is the maximum amount allowed. ");
    // The text box must not open at all, as there is no number left to give the message.
    EXPECT_TRUE(textDlg.shown.empty());
    EXPECT_EQ(db.Messages.MessageList.size(), MaxNumber);
    EXPECT_EQ(trace.lines, Closed({"  New Messages Clicked", "    Can't add message"}));
    // The captions were already set before the numbers ran out.
    EXPECT_EQ(ctx.changeLoc.Label, "Message:");
}

// An empty text is accepted here, while New Message refuses it. Message 2 stays in the list with
// no text and is not removed.
TEST_F(MessageEditorTest, modifyMessage_storesEvenEmptyTextAndKeepsItInBox) {
    Add(2, "old two");
    Add(7, "seven");
    EnterNumber(2);
    TypeText("");
    editor.ModifyMessageBtnClick();

    EXPECT_EQ(numberDlg.shown[0].Caption, "Enter Message Number");
    EXPECT_EQ(numberDlg.shown[0].Prompt, "Enter the number of the message you wish to change.");
    // The fake notes the state as the dialog opens, before the scripted answer changes it. That is
    // why the old text is seen here although the answer empties it.
    const ChangeLocState& shown = textDlg.shown[0];
    EXPECT_EQ(shown.Caption, "Modify Message Text");
    EXPECT_EQ(shown.Label, "Message:");
    EXPECT_EQ(shown.NumberLabel, "2");
    EXPECT_EQ(shown.Text, "old two");
    EXPECT_EQ(Numbers(), (std::vector<uint16_t>{2, 7}));
    EXPECT_EQ(TextOf(2), "");
    EXPECT_EQ(ctx.changeLoc.Label, "Location:");
    EXPECT_EQ(trace.lines, Closed({"  Modify Message Clicked", "    User entered number",
                                   "      Number entered OK", "    Message changed",
                                   "    Message entered into list"}));
}

// Cancel leaves the label and the edited text in the shared state. The second half shows the
// effect: the next New Message opens with "edited" in its box.
TEST_F(MessageEditorTest, modifyMessage_cancelKeepsMessageButBoxShowsItNext) {
    Add(5, "original");
    EnterNumber(5);
    TypeText("edited", R::Cancel);
    editor.ModifyMessageBtnClick();
    EXPECT_EQ(TextOf(5), "original");
    EXPECT_EQ(ctx.changeLoc.Label, "Message:");
    EXPECT_EQ(trace.lines, Closed({"  Modify Message Clicked", "    User entered number",
                                   "      Number entered OK", "    Message change cancelled"}));

    // This answer types nothing, so the text seen afterwards can only be what the cancelled change
    // left. The number is 1 because only 5 is taken.
    textDlg.Answer(R::Cancel);
    editor.NewMessageBtnClick();
    EXPECT_EQ(textDlg.shown.back().Text, "edited");
    EXPECT_EQ(textDlg.shown.back().NumberLabel, "1");
}

// Three ways to fail, in the order the command meets them: number box cancelled, number not in the
// list, text one character over the limit.
TEST_F(MessageEditorTest, modifyMessage_refusals) {
    numberDlg.Answer(R::Cancel);
    editor.ModifyMessageBtnClick();
    EXPECT_EQ(trace.lines, Closed({"  Modify Message Clicked"}));

    trace.lines.clear();
    EnterNumber(3);
    editor.ModifyMessageBtnClick();
    EXPECT_EQ(box.shown, std::vector<ShownBox>{NoSuchMessage});
    EXPECT_EQ(trace.lines, Closed({"  Modify Message Clicked", "    User entered number",
                                   "      Invalid number entered"}));

    // The number refused a moment ago now exists, so only the length of the text can stop the
    // change.
    Add(3, "three");
    EnterNumber(3);
    TypeText(std::string(MaxMessageText + 1, 'y'));
    editor.ModifyMessageBtnClick();
    EXPECT_EQ(box.shown.back(),
              (ShownBox{"String copy failed!", "Error", MsgIcon::Warning, MsgButtons::Ok}));
    EXPECT_EQ(TextOf(3), "three");
    // The scripted text was used up, which proves that the text box did open and that the refusal
    // came after it.
    EXPECT_TRUE(textDlg.script.empty());
}

// The same message is first spared and then deleted, which shows that the answer to the question
// decides and that a cancelled deletion leaves the list usable.
TEST_F(MessageEditorTest, deleteMessage_asksWithTypedNumberAndObeys) {
    Add(1, "one");
    Add(4, "four");
    EnterNumber(4);
    box.answers = {MsgAnswer::Cancel};
    editor.DeleteMessageBtnClick();
    EXPECT_EQ(numberDlg.shown[0].Caption, "Enter Message Number");
    EXPECT_EQ(numberDlg.shown[0].Prompt, "Enter number of message to delete:");
    // The question names the message by its quoted text and, in the title, by its number. Its
    // default is the refusing button, so a hasty Enter deletes nothing.
    EXPECT_EQ(box.shown,
              (std::vector<ShownBox>{{"Are you sure you want to delete this message?\n\r\n\r"
                                      "\"four\"",
                                      "Message 4", MsgIcon::Question, MsgButtons::OkCancel, -1, -1,
                                      /*defaultNo=*/true}}));
    EXPECT_EQ(Numbers(), (std::vector<uint16_t>{1, 4}));
    EXPECT_EQ(trace.lines,
              Closed({"  Delete message clicked", "    Message Entered",
                      "      Message number valid", "    Message deletion cancelled"}));

    trace.lines.clear();
    // No answer is queued for the question this time, and the fake's own reply lets the deletion
    // go ahead.
    EnterNumber(4);
    editor.DeleteMessageBtnClick();
    EXPECT_EQ(Numbers(), std::vector<uint16_t>{1});
    // Index 3 is the fourth line, after the click, the entry and the valid number. It holds only
    // because the trace was emptied above.
    EXPECT_EQ(trace.lines.at(3), "    Message Deleted");
}

TEST_F(MessageEditorTest, deleteMessage_refusals) {
    editor.DeleteMessageBtnClick();
    // With an empty list the command stops before it asks for a number.
    EXPECT_TRUE(numberDlg.shown.empty());
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{{"There are no messages in the database", "Error",
                                                 MsgIcon::Warning, MsgButtons::Ok}}));
    EXPECT_EQ(trace.lines, Closed({"  Delete message clicked", "    No messages in list"}));

    Add(1, "one");
    trace.lines.clear();
    EnterNumber(2);
    editor.DeleteMessageBtnClick();
    EXPECT_EQ(box.shown.back(), NoSuchMessage);
    EXPECT_EQ(trace.lines, Closed({"  Delete message clicked", "    Message Entered",
                                   "      Invalid message number"}));

    trace.lines.clear();
    numberDlg.Answer(R::Cancel);
    editor.DeleteMessageBtnClick();
    EXPECT_EQ(trace.lines, Closed({"  Delete message clicked"}));
    // The two boxes are those of the empty list and the unknown number. Cancelling the number box
    // adds none.
    EXPECT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(Numbers(), std::vector<uint16_t>{1});
}

TEST_F(MessageEditorTest, viewMessages_showsEachInTurnUntilCancel) {
    editor.ViewMessagesBtnClick();
    EXPECT_EQ(box.shown,
              (std::vector<ShownBox>{{"There are no messages in this game yet!", "View Messages",
                                      MsgIcon::Information, MsgButtons::Ok}}));
    EXPECT_EQ(trace.lines, Closed({"  View Messages Clicked", "    No messages in list"}));

    Add(1, "one");
    Add(2, "two");
    Add(3, "three");
    // One OK for each message; the walk ends by itself after the third.
    trace.lines.clear();
    textDlg.Answer(R::Ok);
    textDlg.Answer(R::Ok);
    textDlg.Answer(R::Ok);
    editor.ViewMessagesBtnClick();
    ASSERT_EQ(textDlg.shown.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(textDlg.shown[i].Caption, "View Messages");
        EXPECT_EQ(textDlg.shown[i].Label, "Message:");
        EXPECT_EQ(textDlg.shown[i].NumberLabel, std::to_string(i + 1));
        EXPECT_TRUE(textDlg.shown[i].ReadOnly);
    }
    EXPECT_EQ(textDlg.shown[1].Text, "two");
    // The walk is traced once, however many messages it shows.
    EXPECT_EQ(trace.lines, Closed({"  View Messages Clicked", "    Show messages"}));
    // The read-only mark has to be taken off again, or the next New or Modify would open a text
    // box that cannot be edited.
    EXPECT_FALSE(ctx.changeLoc.ReadOnly);
    EXPECT_EQ(ctx.changeLoc.Label, "Location:");
    EXPECT_TRUE(ctx.changeLoc.Text.empty());

    // Cancel (or the close box) ends the walk at once.
    textDlg.shown.clear();
    trace.lines.clear();
    textDlg.Answer(R::Ok);
    textDlg.Answer(R::Cancel);
    editor.ViewMessagesBtnClick();
    // Cancel at the second of three messages: the third is not shown, and the state is reset just
    // as after a full walk.
    EXPECT_EQ(textDlg.shown.size(), 2u);
    EXPECT_EQ(trace.lines, Closed({"  View Messages Clicked", "    Show messages"}));
    EXPECT_FALSE(ctx.changeLoc.ReadOnly);
    EXPECT_EQ(ctx.changeLoc.Label, "Location:");
}

// Exit writes its own two lines, not the indented ending of the other commands, so Closed is not
// used here.
TEST_F(MessageEditorTest, exit_tracesReturnToMainMenu) {
    editor.ExitBtnClick();
    EXPECT_EQ(trace.lines, (Lines{"Return to Main Menu", " "}));
}

}  // namespace
}  // namespace vm
