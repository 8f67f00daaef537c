// The internal message editor's whole dialogue: TModifyMessage's kept captions, the number
// box, the boxes and the store afterwards.
#include <gtest/gtest.h>

#include "editor/Intdlg.h"
#include "fakes/EditorFixture.h"
#include "fakes/FakeDialog.h"
#include "fakes/Fakes.h"

namespace vm {
namespace {

using testing::FakeDialog;
using testing::ShownBox;
using R = DialogResult;

// Runs the editor against fake dialogs: a test queues answers, calls a button handler, then reads
// the states the dialogs were shown with, the message boxes and the store. Answers are used in the
// order queued, and a fake with none left answers Cancel. The editor is declared after the dialogs
// it refers to, so it is built after them and destroyed before them.
class IntMessageEditorTest : public testing::EditorFixture {
  protected:
    void LoadDefaults() { ASSERT_TRUE(db.IntMessages.Load(MGameIntMessage::DefaultFile()).ok); }
    // Queues one visit to the text box: when it is shown, the text is put in and the button
    // returned. The lambda holds copies because it runs long after the arguments are gone.
    void Type(const std::string& text, R button = R::Ok) {
        modifyDlg.script.push_back([text, button](ModifyMessageState& s) {
            s.Edit1 = text;
            return button;
        });
    }

    FakeDialog<ModifyMessageState> modifyDlg;
    FakeDialog<NoMoreIntMsgsState> noMoreDlg;
    IntMessageEditor editor{ctx, {Later(numberDlg), Later(modifyDlg), Later(noMoreDlg)}};
};

TEST_F(IntMessageEditorTest, newMessage_addsNextNumberAndLeavesItsCaption) {
    LoadDefaults();
    // New has to open with an empty text whatever the kept state still holds from before.
    editor.Modify().Edit1 = "left over";
    Type("");  // an empty text is accepted
    editor.NewMessageBtnClick();

    ASSERT_EQ(modifyDlg.shown.size(), 1u);
    EXPECT_EQ(modifyDlg.shown[0].Caption, "Add a new Message");
    // The default file holds messages 1 to 53, so the next number is 54.
    EXPECT_EQ(modifyDlg.shown[0].MesgNum, 54);
    EXPECT_EQ(modifyDlg.shown[0].Edit1, "");
    EXPECT_EQ(db.IntMessages.Count(), 54);
    EXPECT_EQ(db.IntMessages.GetMessageText(54), "");

    // A later Modify shows the caption New left behind; after a View it is the designed one.
    EnterNumber(3);
    Type("Your move?");
    editor.ModifyMessageBtnClick();
    EXPECT_EQ(numberDlg.shown[0].Caption, "Internal Messages");
    EXPECT_EQ(numberDlg.shown[0].Prompt,
              "Enter the number of the internal message you wish to change");
    EXPECT_EQ(modifyDlg.shown[1].Caption, "Add a new Message");
    EXPECT_EQ(modifyDlg.shown[1].MesgNum, 3);
    EXPECT_EQ(modifyDlg.shown[1].Edit1, "What next?");
    EXPECT_EQ(db.IntMessages.GetMessageText(3), "Your move?");
    EXPECT_EQ(db.IntMessages.Count(), 54);

    // A View cancelled at its first message is enough to put the designed captions back.
    modifyDlg.Answer(R::Cancel);
    editor.ViewMessagesBtnClick();
    EnterNumber(3);
    modifyDlg.Answer(R::Cancel);
    editor.ModifyMessageBtnClick();
    EXPECT_EQ(modifyDlg.shown.back().Caption, "Modify Internal Message Text");
    EXPECT_EQ(modifyDlg.shown.back().FrameCaption, "Enter the text of the message");
    EXPECT_EQ(db.IntMessages.GetMessageText(3), "Your move?");
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(IntMessageEditorTest, newMessage_cancelAndFullStore) {
    Type("not kept", R::Cancel);
    editor.NewMessageBtnClick();
    EXPECT_EQ(db.IntMessages.Count(), 0);

    std::string file;
    // Fills every number with a line of the text file: number, space, text, line end.
    for (uint32_t n = 1; n <= MaxNumber; ++n) file += std::to_string(n) + " t\r\n";
    ASSERT_TRUE(db.IntMessages.Load(file).ok);
    editor.NewMessageBtnClick();
    ASSERT_EQ(noMoreDlg.shown.size(), 1u);
    EXPECT_EQ(noMoreDlg.shown[0].Caption, "NoMoreIntMsgsDlg");
    EXPECT_EQ(noMoreDlg.shown[0].Texts[1],
              "If you want more messages than this, and have any free ordinary Messages, use "
              "them.");
    // The one showing is the cancelled box at the start of the test; with no number free, New
    // opened only the notice.
    EXPECT_EQ(modifyDlg.shown.size(), 1u);
    EXPECT_EQ(db.IntMessages.Count(), MaxNumber);
}

TEST_F(IntMessageEditorTest, textsTheFileCannotHoldAreRefused) {
    LoadDefaults();
    struct Case {
        std::string text;
        // The first text is one character over the limit. The others would break the file's one
        // line per message, and a lone carriage return counts as a break too.
        const char* why;
    } cases[] = {{std::string(MaxIntMessageText + 1, 'x'), "longer than 250"},
                 {"two\r\nlines", "line break"},
                 {"lone\rreturn", "line break"}};
    for (const Case& c : cases) {
        // Cleared on each pass so that the two boxes counted below are those of this text, the
        // first from New and the second from Modify.
        box.shown.clear();
        Type(c.text);
        editor.NewMessageBtnClick();
        EnterNumber(4);
        Type(c.text);
        editor.ModifyMessageBtnClick();
        ASSERT_EQ(box.shown.size(), 2u) << c.why;
        EXPECT_NE(box.shown[0].text.find(c.why), std::string::npos) << box.shown[0].text;
        EXPECT_EQ(box.shown[0].title, "Internal Messages");
        EXPECT_EQ(db.IntMessages.Count(), 53);
        EXPECT_EQ(db.IntMessages.GetMessageText(4), "I didn't understand.");
    }
    // The text file holds every other byte, 26 included.
    const std::string full = std::string(MaxIntMessageText - 1, 'x') + char(26);
    Type(full);
    editor.NewMessageBtnClick();
    EXPECT_EQ(db.IntMessages.GetMessageText(54), full);
}

TEST_F(IntMessageEditorTest, modifyMessage_keepsOverlongTextFromFile) {
    const std::string longText(300, 'z');
    ASSERT_TRUE(db.IntMessages.Load("8 " + longText + "\r\n").ok);
    EnterNumber(8);
    // Answering OK without typing leaves the 300 characters as loaded. The limit of 250 must not
    // keep an author from closing a message that came from a file.
    modifyDlg.Answer(R::Ok);
    editor.ModifyMessageBtnClick();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(db.IntMessages.GetMessageText(8), longText);
}

TEST_F(IntMessageEditorTest, modifyMessage_refusals) {
    LoadDefaults();
    numberDlg.Answer(R::Cancel);
    editor.ModifyMessageBtnClick();
    EnterNumber(60);
    editor.ModifyMessageBtnClick();
    // Comparing the whole list also shows that cancelling the number box brought up no message.
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{{"There is no Internal Message with that number",
                                                 "Error", MsgIcon::Warning, MsgButtons::Ok}}));
    EXPECT_TRUE(modifyDlg.shown.empty());
}

TEST_F(IntMessageEditorTest, viewMessages_stopsAtCancelAndStoresNothing) {
    editor.ViewMessagesBtnClick();
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{{"There are no Internal Messages in the Database",
                                                 "View Internal Messages", MsgIcon::Information,
                                                 MsgButtons::Ok}}));
    EXPECT_TRUE(modifyDlg.shown.empty());

    LoadDefaults();
    // OK moves the view on to message 2 and Cancel ends it there, so two of the 53 messages are
    // shown.
    Type("typed while viewing");
    Type("", R::Cancel);
    editor.ViewMessagesBtnClick();
    ASSERT_EQ(modifyDlg.shown.size(), 2u);
    EXPECT_EQ(modifyDlg.shown[0].Caption, "View Internal Messages");
    EXPECT_EQ(modifyDlg.shown[0].FrameCaption, "Message Text:");
    EXPECT_EQ(modifyDlg.shown[0].MesgNum, 1);
    EXPECT_TRUE(modifyDlg.shown[0].ReadOnly);  // nothing typed would be stored
    EXPECT_EQ(modifyDlg.shown[1].MesgNum, 2);
    EXPECT_EQ(modifyDlg.shown[1].Edit1, "You can also see:");
    EXPECT_EQ(db.IntMessages.GetMessageText(1), "It's dark.");
    // View borrows the state that Modify uses, so captions and the read-only mark have to be put
    // back, or the next Modify would open as a view.
    EXPECT_EQ(editor.Modify().Caption, "Modify Internal Message Text");
    EXPECT_EQ(editor.Modify().FrameCaption, "Enter the text of the message");
    EXPECT_FALSE(editor.Modify().ReadOnly);
}

}  // namespace
}  // namespace vm
