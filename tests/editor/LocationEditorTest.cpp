// The location editor's whole dialogue against scripted dialogs and boxes.
#include <gtest/gtest.h>

#include "editor/Locmenu.h"
#include "fakes/EditorFixture.h"
#include "fakes/FakeDialog.h"
#include "fakes/Fakes.h"

namespace vm {
namespace {

using testing::FakeDialog;
using testing::ShownBox;
using R = DialogResult;

// Drives the location editor the way an author would: a test fills the store, queues what is typed
// and which button is pressed, calls a button handler, and then checks the dialogs as shown, the
// message boxes and the store. The text box's state is ctx.changeLoc, which outlives a command, so
// several tests look at what one command leaves there for the next. A fake dialog with no answer
// queued returns Cancel.
class LocationEditorTest : public testing::EditorFixture {
  protected:
    LocationEditorTest() {}
    // Puts a location straight into the store, past the editor and its checks. Exits not given are
    // zero.
    void Add(uint16_t number, const std::string& text, ExitArray exits = {}) {
        db.Locations.AddLocation(number, text, exits);
    }
    // Lists the numbers in the store's own order, so a comparison checks the sorting as well as
    // which locations exist.
    std::vector<uint16_t> Numbers() const {
        std::vector<uint16_t> out;
        for (uint16_t i = 0; i < db.Locations.Count(); ++i)
            out.push_back(db.Locations.LocationAt(i).Number);
        return out;
    }
    // Turns the number into a position first. The result of that search is not checked, so pass
    // only a number the test knows to be in the store.
    const GameLocation& Loc(uint16_t number) {
        return db.Locations.LocationAt(db.Locations.LocationIndex(number));
    }

    LocationEditor editor{ctx, {Later(numberDlg), Later(textDlg)}};
};

// Modify and Delete answer an unknown number with the same box.
const ShownBox NoSuchLocation{"There is no location with that number", "Error", MsgIcon::Warning,
                              MsgButtons::Ok};

TEST_F(LocationEditorTest, newLocation_takesLowestFreeNumberAndSorts) {
    Add(1, "one");
    Add(2, "two");
    // With 1, 2 and 4 taken the lowest free number is 3, not 5, and the new location has to end up
    // between 2 and 4.
    Add(4, "four");
    TypeText("Hall\r\nA big hall.");
    editor.NewLocationBtnClick();

    ASSERT_EQ(textDlg.shown.size(), 1u);
    EXPECT_EQ(textDlg.shown[0].Caption, "Add Location");
    EXPECT_EQ(textDlg.shown[0].NumberLabel, "3");
    EXPECT_EQ(Numbers(), (std::vector<uint16_t>{1, 2, 3, 4}));
    EXPECT_EQ(Loc(3).Text, "Hall\r\nA big hall.");
    EXPECT_EQ(Loc(3).Exits, ExitArray{});
    EXPECT_TRUE(ctx.changeLoc.Text.empty());
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(LocationEditorTest, newLocation_emptyTextOrCancelCreatesNothing) {
    TypeText("");
    editor.NewLocationBtnClick();
    EXPECT_EQ(box.shown,
              (std::vector<ShownBox>{{"Location Text is zero bytes long.  Location not created.",
                                      "Locations", MsgIcon::Warning, MsgButtons::Ok}}));

    TypeText("typed then cancelled", R::Cancel);
    editor.NewLocationBtnClick();
    EXPECT_EQ(db.Locations.Count(), 0);
    // Still the one box from the empty text: a cancelled box is left without a message.
    EXPECT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(ctx.changeLoc.Text.empty());  // emptied whichever button closed it
}

// A text the file cannot hold is refused in the open box, which keeps it for the author to
// correct.
TEST_F(LocationEditorTest, newLocation_refusesTextTheFileCannotHoldInTheOpenBox) {
    const std::string withEof = std::string("Cave") + char(26) + "more";
    // Two answers for a single command: the first text is refused, the box opens again, and the
    // second is accepted.
    TypeText(withEof);
    TypeText("Cave");
    editor.NewLocationBtnClick();
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{{"The location text holds the character 26 "
                                                 "(Ctrl+Z), which the location file cannot "
                                                 "hold.  Remove it and try again.",
                                                 "Locations", MsgIcon::Warning, MsgButtons::Ok}}));
    ASSERT_EQ(textDlg.shown.size(), 2u);
    // The state is recorded as the box opens, before the second answer is typed, so it shows that
    // the refused text was kept.
    EXPECT_EQ(textDlg.shown[1].Text, withEof);
    ASSERT_EQ(db.Locations.Count(), 1);
    EXPECT_EQ(db.Locations.LocationAt(0).Text, "Cave");
    // Emptied so that the count of 0 below speaks for the overlong text alone.
    db.Locations.Clear();

    // One character over the limit. No further answer is queued, so a box opened again is
    // cancelled and nothing is created.
    TypeText(std::string(MaxLocationText + 1, 'x'));
    editor.NewLocationBtnClick();
    EXPECT_EQ(box.shown.back(),
              (ShownBox{"String copy failed!", "Error", MsgIcon::Warning, MsgButtons::Ok}));
    EXPECT_EQ(db.Locations.Count(), 0);
}

TEST_F(LocationEditorTest, newLocation_allNumbersTaken_saysSoAndShowsNoBox) {
    // 65,500 empty locations as file bytes: number, byte 26, 28 bytes of exits.
    std::string bytes;
    // The counter is wider than the 16-bit numbers it writes, low byte first: 300 becomes 0x2C,
    // 0x01.
    for (uint32_t n = 1; n <= MaxNumber; ++n) {
        bytes += char(n & 0xFF);
        bytes += char(n >> 8);
        bytes += char(26);
        bytes += std::string(28, '\0');
    }
    ASSERT_TRUE(db.Locations.Load(bytes).ok);
    editor.NewLocationBtnClick();
    // The numbers are checked before the box opens, so the author does not type a text that could
    // not be stored.
    EXPECT_TRUE(textDlg.shown.empty());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "All 65,500 location numbers are in use.  Location not created.");
    EXPECT_EQ(db.Locations.Count(), MaxNumber);
}

TEST_F(LocationEditorTest, modifyLocation_changesTextKeepsExitsAndLeavesTextInBox) {
    ExitArray exits{};
    exits[0] = 2;
    Add(1, "old", exits);
    Add(2, "two");
    EnterNumber(1);
    TypeText("");  // a location may be emptied
    editor.ModifyLocationBtnClick();

    ASSERT_EQ(numberDlg.shown.size(), 1u);
    EXPECT_EQ(numberDlg.shown[0].Caption, "Enter Location number");
    EXPECT_EQ(numberDlg.shown[0].Prompt, "Enter the number of the location you wish to change.");
    EXPECT_EQ(textDlg.shown[0].Caption, "Modify Location Text");
    EXPECT_EQ(textDlg.shown[0].NumberLabel, "1");
    EXPECT_EQ(textDlg.shown[0].Text, "old");
    EXPECT_EQ(Loc(1).Text, "");
    // Changing the text must leave the exits alone, the one to location 2 included.
    EXPECT_EQ(Loc(1).Exits, exits);

    // Cancel keeps the old text; the box keeps what was typed.
    EnterNumber(2);
    TypeText("changed my mind", R::Cancel);
    editor.ModifyLocationBtnClick();
    EXPECT_EQ(Loc(2).Text, "two");
    EXPECT_EQ(ctx.changeLoc.Text, "changed my mind");
    EXPECT_TRUE(box.shown.empty());
}

// New Location opens for a location with an empty text, whatever the box last showed (a
// message after Modify Message and Cancel, the last location's text after Modify Location).
TEST_F(LocationEditorTest, newLocation_opensEmptyAndLabelledForALocation) {
    // Plants what a message command may leave in the shared state: label, number and text all have
    // to be replaced.
    ctx.changeLoc.Label = "Message:";
    ctx.changeLoc.NumberLabel = "3";
    ctx.changeLoc.Text = "The text of message 3.";
    // Answer presses the button without touching the text, so a leftover would be stored if New
    // did not empty the box first.
    textDlg.Answer(R::Ok);  // Enter at once
    editor.NewLocationBtnClick();
    ASSERT_EQ(textDlg.shown.size(), 1u);
    EXPECT_EQ(textDlg.shown[0].Label, "Location:");
    EXPECT_EQ(textDlg.shown[0].NumberLabel, "1");
    EXPECT_EQ(textDlg.shown[0].Text, "");
    EXPECT_EQ(db.Locations.Count(), 0);  // nothing created from the message's text
    EXPECT_EQ(box.shown.size(), 1u);     // only the zero-bytes refusal
}

TEST_F(LocationEditorTest, modifyLocation_refusals) {
    Add(1, "one");
    numberDlg.Answer(R::Cancel);
    editor.ModifyLocationBtnClick();
    EXPECT_TRUE(textDlg.shown.empty());

    EnterNumber(9);
    editor.ModifyLocationBtnClick();
    // One box in all: cancelling the number box said nothing, and the unknown number 9 was refused
    // before the text box opened.
    EXPECT_EQ(box.shown, std::vector<ShownBox>{NoSuchLocation});
    EXPECT_TRUE(textDlg.shown.empty());

    EnterNumber(1);
    // Byte 26 ends a text in the location file, so Modify refuses it as New does, and the old text
    // stays.
    TypeText(std::string("a") + char(26));
    editor.ModifyLocationBtnClick();
    EXPECT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(Loc(1).Text, "one");
}

TEST_F(LocationEditorTest, deleteLocation_refusalsAskNothing) {
    editor.DeleteLocationBtnClick();
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{{"There are no locations in the database", "Error",
                                                 MsgIcon::Warning, MsgButtons::Ok}}));
    // An empty store is reported before any number is asked for.
    EXPECT_TRUE(numberDlg.shown.empty());

    Add(5, "five");
    EnterNumber(6);
    editor.DeleteLocationBtnClick();
    EXPECT_EQ(numberDlg.shown.back().Caption, "Enter Location Number");
    EXPECT_EQ(numberDlg.shown.back().Prompt, "Enter number of location to delete:");
    EXPECT_EQ(box.shown.back(), NoSuchLocation);
    EXPECT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(db.Locations.Count(), 1);
}

TEST_F(LocationEditorTest, deleteLocation_runsTheProcedureWithTypedNumberInTitle) {
    ExitArray toFive{};
    // Both locations lead to 5, location 5 itself included; the link that has to be cleared
    // afterwards is the one in location 2.
    toFive[3] = 5;
    Add(2, "two", toFive);
    Add(5, "five", toFive);
    EnterNumber(5);
    // One answer for each box in the order they come: Yes to the question, OK to the confirmation,
    // OK to the closing notice.
    box.answers = {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Ok};
    editor.DeleteLocationBtnClick();

    ASSERT_EQ(box.shown.size(), 3u);
    EXPECT_EQ(box.shown[0].title, "Question");
    EXPECT_EQ(box.shown[1],
              (ShownBox{"Are you sure you want to delete this location?\n\r\n\r\"five\"",
                        "Location 5", MsgIcon::Question, MsgButtons::OkCancel, -1, -1,
                        /*defaultNo=*/true}));
    EXPECT_EQ(box.shown[2].text, "Likns from other locations to this one have been deleted");
    EXPECT_EQ(Numbers(), std::vector<uint16_t>{2});
    // The exit to 5 was the only one location 2 had, so all its exits are now zero.
    EXPECT_EQ(Loc(2).Exits, ExitArray{});
}

TEST_F(LocationEditorTest, viewLocations_showsEachInTurnUntilCancel) {
    editor.ViewLocationsBtnClick();
    EXPECT_EQ(box.shown,
              (std::vector<ShownBox>{{"There are no locations in this game yet!", "View Locations",
                                      MsgIcon::Information, MsgButtons::Ok}}));
    EXPECT_TRUE(textDlg.shown.empty());

    // Added as 3, 1, 2 but shown as 1, 2, 3. The three answers queued below are one for each
    // location, and OK moves on to the next.
    Add(3, "three");
    Add(1, "one");
    Add(2, "two");
    TypeText("typed into a read-only view");
    TypeText("", R::Ok);
    TypeText("", R::Ok);
    editor.ViewLocationsBtnClick();
    ASSERT_EQ(textDlg.shown.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(textDlg.shown[i].Caption, "View Locations");
        EXPECT_EQ(textDlg.shown[i].NumberLabel, std::to_string(i + 1));
        EXPECT_TRUE(textDlg.shown[i].ReadOnly);
    }
    EXPECT_EQ(textDlg.shown[2].Text, "three");
    // What was typed into the first box did not reach the store.
    EXPECT_EQ(Loc(1).Text, "one");

    // Cancel (or the close box) ends the walk at once.
    textDlg.shown.clear();
    textDlg.Answer(R::Cancel);
    editor.ViewLocationsBtnClick();
    EXPECT_EQ(textDlg.shown.size(), 1u);
    // The view marks the shared state read-only and has to take that back, or the next New or
    // Modify would open a box that cannot be typed in.
    EXPECT_FALSE(ctx.changeLoc.ReadOnly);
    EXPECT_TRUE(ctx.changeLoc.Text.empty());
}

}  // namespace
}  // namespace vm
