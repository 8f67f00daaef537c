// The connections editor's Modify and View commands against the fakes: traces, boxes, the
// exit dialog's kept state and the exits stored.
#include <gtest/gtest.h>

#include "editor/Cnctmenu.h"
#include "fakes/EditorFixture.h"
#include "fakes/FakeDialog.h"
#include "fakes/Fakes.h"

namespace vm {
namespace {

using testing::FakeDialog;
using testing::ShownBox;
using Lines = std::vector<std::string>;

// These two lines close the trace of the commands tested here, so each expected trace is its own
// lines plus this tail, and even a command refused at once leaves four lines.
const Lines kReturn = {"  Return to menu", ""};

// Takes the first list by value, so the append works on a copy and a shared constant such as
// kReturn can be passed as either argument.
Lines Join(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds the whole box a refused row must produce. The typed value stays 64 bits wide because the
// message has to quote what was entered, such as 65537 or -65535, and not a 16-bit remainder of
// it.
ShownBox NoDestination(const std::string& row, int64_t typed) {
    return {"Destination for " + row + " does not exist\n\rThere is no location " +
                std::to_string(typed) + ".  Enter the number of a location, or 0 for no exit.",
            "Error", MsgIcon::Warning, MsgButtons::Ok};
}

// The fake exit dialog takes one scripted answer per showing and records the state it was shown
// with; once the script is empty it answers Cancel. The dialog is declared before the editor
// because the editor's handles refer to it, and members are built in declaration order.
struct ConnectFixture : testing::EditorFixture {
    FakeDialog<ChngCnctState> exitDlg;
    ConnectionsEditor editor{ctx, {Later(numberDlg), Later(exitDlg)}};

    void SetUp() override { editor.FormShow(); }
    // Exits are given as pairs of a 1-based row and a destination, so {1, 9} sets e[0] to 9. Rows
    // not named stay 0, which means no exit. A row number must lie between 1 and the number of
    // exits, since it indexes the array directly.
    void Location(uint16_t number, std::initializer_list<std::pair<int, uint16_t>> exits) {
        ExitArray e{};
        for (auto [k, to] : exits) e[k - 1] = to;
        db.Locations.AddLocation(number, "", e);
    }
    // Goes from number to index to location, so the tests read what the database holds now and not
    // a copy taken earlier. The number must belong to a location that exists.
    const ExitArray& ExitsOf(uint16_t number) {
        return db.Locations.LocationAt(db.Locations.LocationIndex(number)).Exits;
    }
    // The author types into rows (1-based) and presses OK.
    void EnterExits(std::initializer_list<std::pair<int, int64_t>> rows) {
        // The pairs are copied into a vector because the array behind an initializer_list ends
        // with the call, while the lambda runs later, when the editor shows the dialog.
        std::vector<std::pair<int, int64_t>> r(rows);
        // One call scripts one showing, and only the listed rows change; the others keep what the
        // editor put there. Several calls in a row therefore describe an OK that is refused and
        // the corrections that follow it.
        exitDlg.script.push_back([r](ChngCnctState& s) {
            for (auto [k, v] : r) s.Boxes[k - 1] = v;
            return DialogResult::Ok;
        });
    }
};

TEST_F(ConnectFixture, Modify_refusedWithoutWordsOrLocations) {
    editor.ModifyBtnClick();
    EXPECT_EQ(trace.lines,
              Join({"  Modify Connections clicked", "    No words in database"}, kReturn));
    // With a word present the first check passes, and the same click now stops at the second one,
    // for locations.
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    editor.ModifyBtnClick();
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{
                             {"There are no words in this game yet!\n\n\r"
                              "Connections cannot be defined until the game has vocabulary.",
                              "Notice", MsgIcon::Information, MsgButtons::Ok},
                             {"There are no locations in this game yet!", "Notice",
                              MsgIcon::Information, MsgButtons::Ok}}));
    // Two refusals of four lines each give eight, so index 5 is the second line of the second
    // click.
    EXPECT_EQ(trace.lines.size(), 8u);
    EXPECT_EQ(trace.lines[5], "    No locations in database");
    EXPECT_TRUE(numberDlg.shown.empty());
    EXPECT_TRUE(exitDlg.shown.empty());
}

// The Check window opens a location's exits straight in the exit dialog, one Undo step.
TEST_F(ConnectFixture, ModifyConnections_ofALocationChosenElsewhere) {
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    // Exit 1 leads to location 9, which does not exist. The dialog must still open and show the 9,
    // so that a broken exit can be seen and corrected.
    Location(1, {{1, 9}});
    Location(2, {});
    EnterExits({{1, 2}});
    editor.ModifyConnections(1);
    EXPECT_TRUE(numberDlg.shown.empty());
    ASSERT_EQ(exitDlg.shown.size(), 1u);
    EXPECT_EQ(exitDlg.shown[0].LocationNumber, "1");
    EXPECT_EQ(exitDlg.shown[0].Boxes[0], 9);
    EXPECT_EQ(ExitsOf(1)[0], 2);
    EXPECT_EQ(ctx.history.UndoName(), "Modify Connections 1");
    // An unknown number is refused before the exit dialog opens, so the count of showings stays at
    // one.
    editor.ModifyConnections(5);
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{{"There is no location with that number", "Error",
                                                 MsgIcon::Warning, MsgButtons::Ok}}));
    EXPECT_EQ(exitDlg.shown.size(), 1u);
}

TEST_F(ConnectFixture, Modify_cancelledOrUnknownNumber) {
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    Location(1, {});
    // Cancel in the number box ends the command without a message: the trace goes straight from
    // the click to the return lines.
    numberDlg.Answer(DialogResult::Cancel);
    editor.ModifyBtnClick();
    EXPECT_EQ(trace.lines, Join({"  Modify Connections clicked"}, kReturn));
    ASSERT_EQ(numberDlg.shown.size(), 1u);
    EXPECT_EQ(numberDlg.shown[0].Caption, "Enter Location Number");
    EXPECT_EQ(numberDlg.shown[0].Prompt, "Enter the location number to change connections.");

    // The trace grows from one command to the next, so it is emptied before the second click is
    // compared in full.
    trace.lines.clear();
    EnterNumber(2);
    editor.ModifyBtnClick();
    EXPECT_EQ(trace.lines,
              Join({"  Modify Connections clicked", "    Got location number from user",
                    "      Invalid location number"},
                   kReturn));
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{{"There is no location with that number", "Error",
                                                 MsgIcon::Warning, MsgButtons::Ok}}));
    EXPECT_TRUE(exitDlg.shown.empty());
    EXPECT_EQ(ctx.enterNumber.Number, 2);  // the number box keeps it
}

TEST_F(ConnectFixture, Modify_setsUpRowsFromTheNounsAndStoresWhatIsEntered) {
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    db.Vocabulary.AddWord("N", "Noun", "1");  // the later noun names the row
    db.Vocabulary.AddWord("GO", "Verb", "2");
    db.Vocabulary.AddWord("EAST", "Noun", "3");
    db.Vocabulary.AddWord("WEST", "Noun", "4");
    db.Vocabulary.AddWord("OUT", "Noun", "14");
    // The value 15 lies just past the 14 rows, so this noun must not name one.
    db.Vocabulary.AddWord("LAMP", "Noun", "15");
    Location(1, {{1, 2}, {2, 2}, {4, 2}, {14, 1}});
    Location(2, {});
    EnterNumber(1);
    // Row 3 is the only bad entry, as 9 names no location. It makes the whole OK fail, though rows
    // 1, 4 and 14 are valid.
    EnterExits({{1, 0}, {3, 9}, {4, 2}, {14, 2}});

    EnterExits({{3, 0}});  // corrected in the open dialog

    editor.ModifyBtnClick();

    ASSERT_EQ(exitDlg.shown.size(), 2u);
    const ChngCnctState& shown = exitDlg.shown[0];
    EXPECT_EQ(shown.Caption, "Change Connections");
    EXPECT_EQ(shown.LocationNumber, "1");
    EXPECT_EQ(shown.Labels[0], "N");
    EXPECT_EQ(shown.Boxes[0], 2);
    EXPECT_FALSE(shown.ReadOnly[0]);
    EXPECT_EQ(shown.Labels[1], "(nothing)");  // a verb does not name a row
    EXPECT_EQ(shown.Boxes[1], 2);             // but the row shows its exit
    EXPECT_TRUE(shown.ReadOnly[1]);
    EXPECT_EQ(shown.Labels[2], "EAST");
    EXPECT_EQ(shown.Labels[13], "OUT");
    EXPECT_EQ(shown.Boxes[13], 1);
    EXPECT_FALSE(shown.ReadOnly[13]);
    // Shown again as typed, the focus on the row that names no location.
    EXPECT_EQ(exitDlg.shown[1].Boxes[2], 9);
    EXPECT_EQ(exitDlg.shown[1].Boxes[13], 2);
    // The focus is a 0-based index, so 2 is row 3, EAST.
    EXPECT_EQ(exitDlg.shown[1].focus, 2);

    EXPECT_EQ(box.shown, std::vector<ShownBox>{NoDestination("EAST", 9)});
    // Rows 1, 4 and 14 come from the first OK and row 3 from the correction, since typed values
    // survive the refusal. Row 2 was read-only and keeps its old exit, 2.
    const ExitArray want{0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    EXPECT_EQ(ExitsOf(1), want);
    // The contents are verified once for each OK, hence the line twice, but the location is
    // inserted only once, after the OK that passes.
    EXPECT_EQ(trace.lines, Join({"  Modify Connections clicked",
                                 "    Got location number from user", "      Valid location number",
                                 "    Extract location's exits", "    Extract corresponding vocab",
                                 "Set-up dialog box", "    Verify dialog box contents",
                                 "    Verify dialog box contents", "    Insert location into list"},
                                kReturn));
    // Afterwards the dialog is reset and editable; its caption and number stay.
    EXPECT_EQ(editor.exits.Labels[0], "(nothing)");
    EXPECT_EQ(editor.exits.Boxes[3], 0);
    EXPECT_FALSE(editor.exits.ReadOnly[1]);
    EXPECT_EQ(editor.exits.LocationNumber, "1");
}

// Rows without a noun cannot be edited, and OK keeps their exits.
TEST_F(ConnectFixture, Modify_onlyVerbs_okKeepsEveryExit) {
    // A verb is enough to pass the check for words, yet it names no row, so the dialog opens with
    // every row locked.
    db.Vocabulary.AddWord("GO", "Verb", "1");
    Location(1, {{1, 1}, {7, 1}, {14, 1}});
    EnterNumber(1);
    exitDlg.Answer(DialogResult::Ok);
    editor.ModifyBtnClick();
    ASSERT_EQ(exitDlg.shown.size(), 1u);
    for (int k = 0; k < ExitCount; ++k) {
        EXPECT_EQ(exitDlg.shown[0].Labels[k], "(nothing)");
        EXPECT_TRUE(exitDlg.shown[0].ReadOnly[k]);
    }
    const ExitArray kept{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(ExitsOf(1), kept);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(ConnectFixture, Modify_destinationsThatNameNoLocationAreRefusedInTheOpenDialog) {
    // Rows past the first have no range: numbers outside 16 bits are not wrapped onto one.
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    db.Vocabulary.AddWord("SOUTH", "Noun", "2");
    db.Vocabulary.AddWord("UP", "Noun", "9");
    Location(1, {{2, 1}});
    EnterNumber(1);
    // Cut to 16 bits, both 65537 and -65535 would become 1, a location that exists, and would be
    // stored without complaint. The check must therefore run on the full value.
    EnterExits({{1, 1}, {2, 65537}, {9, -65535}});
    EnterExits({{2, 99}});
    EnterExits({{2, 0}});
    exitDlg.script.push_back([this](ChngCnctState& s) {
        EXPECT_EQ(ExitsOf(1)[1], 1);  // nothing stored while a row is refused
        s.Boxes[8] = 1;
        return DialogResult::Ok;
    });
    editor.ModifyBtnClick();
    // Each OK reports just the first bad row. UP is wrong from the start but is named only at the
    // third OK, once SOUTH has been set to 0; the fourth showing corrects it.
    EXPECT_EQ(box.shown,
              (std::vector<ShownBox>{NoDestination("SOUTH", 65537), NoDestination("SOUTH", 99),
                                     NoDestination("UP", -65535)}));
    const ExitArray want{1, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(ExitsOf(1), want);

    // Cancel after a refusal leaves the exits as they were.
    box.shown.clear();
    EnterNumber(1);
    // Only one answer is scripted, so when the refused dialog is shown again the fake cancels it.
    EnterExits({{1, 99}});
    editor.ModifyBtnClick();
    EXPECT_EQ(box.shown, std::vector<ShownBox>{NoDestination("NORTH", 99)});
    EXPECT_EQ(ExitsOf(1), want);
}

TEST_F(ConnectFixture, Modify_cancelKeepsTheExitsAndSortsNothing) {
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    Location(1, {{1, 1}});
    EnterNumber(1);
    exitDlg.script.push_back([](ChngCnctState& s) {
        s.Boxes[0] = 0;
        return DialogResult::Cancel;
    });
    editor.ModifyBtnClick();
    EXPECT_EQ(ExitsOf(1)[0], 1);
    // Six lines up to the dialog's set-up and the two return lines make eight, which leaves no
    // room for a verify or insert line after Cancel.
    EXPECT_EQ(trace.lines.size(), 8u);
    EXPECT_EQ(trace.lines[5], "Set-up dialog box");
    EXPECT_EQ(editor.exits.Labels[0], "(nothing)");
}

TEST_F(ConnectFixture, Modify_sortsTheLocationsAfterOk) {
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    // One location record after its number: a single byte, then 28 zero bytes, two for each of the
    // 14 exits.
    const std::string empty = std::string(1, '\x1a') + std::string(28, '\0');
    // The records are loaded with location 2 ahead of location 1, so that finding 1 first
    // afterwards shows the sort. The explicit length 2 is needed because a string built from the
    // bare literal would end at its zero byte.
    ASSERT_TRUE(
        db.Locations.Load(std::string("\x02\x00", 2) + empty + std::string("\x01\x00", 2) + empty)
            .ok);
    EnterNumber(2);
    EnterExits({{1, 1}});
    editor.ModifyBtnClick();
    EXPECT_EQ(db.Locations.LocationAt(0).Number, 1);
    EXPECT_EQ(db.Locations.LocationAt(1).Exits[0], 1);
}

TEST_F(ConnectFixture, View_noLocationsIsTold) {
    editor.ViewBtnClick();
    EXPECT_EQ(trace.lines,
              Join({"  View locations clicked", "    No locations in database"}, kReturn));
    EXPECT_EQ(box.shown,
              (std::vector<ShownBox>{{"There are no locations in the database", "View Connections",
                                      MsgIcon::Information, MsgButtons::Ok}}));
}

TEST_F(ConnectFixture, View_walksEveryLocationUntilCancel) {
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    Location(1, {{1, 2}, {5, 3}});  // no noun has the value 5
    Location(2, {{1, 1}});
    Location(3, {});
    // OK moves on to the next location and Cancel ends the walk, so location 3 is never shown.
    exitDlg.Answer(DialogResult::Ok);
    exitDlg.Answer(DialogResult::Cancel);
    editor.ViewBtnClick();

    ASSERT_EQ(exitDlg.shown.size(), 2u);
    const ChngCnctState& first = exitDlg.shown[0];
    EXPECT_EQ(first.Caption, "View Connections");
    EXPECT_EQ(first.LocationNumber, "1");
    EXPECT_EQ(first.Labels[0], "NORTH");
    EXPECT_EQ(first.Boxes[0], 2);
    // View leaves the label empty for a row that has an exit but no noun, whereas Modify writes
    // "(nothing)" there. In View that text marks a row without an exit.
    EXPECT_EQ(first.Labels[4], "");
    EXPECT_EQ(first.Boxes[4], 3);
    EXPECT_EQ(first.Labels[1], "(nothing)");
    EXPECT_TRUE(first.ReadOnly[0]);
    const ChngCnctState& second = exitDlg.shown[1];
    EXPECT_EQ(second.LocationNumber, "2");
    EXPECT_EQ(second.Labels[4], "(nothing)");  // reset after OK
    EXPECT_EQ(second.Boxes[4], 0);

    EXPECT_EQ(trace.lines, Join({"  View locations clicked", "    Show locations"}, kReturn));
    // Cancel leaves location 2 in the dialog, editable again.
    EXPECT_EQ(editor.exits.Boxes[0], 1);
    EXPECT_FALSE(editor.exits.ReadOnly[0]);

    // The next walk starts from a reset dialog: location 1 shows no stale rows.
    db.Locations.LocationAt(0).Exits = {};
    exitDlg.Answer(DialogResult::Cancel);
    editor.ViewBtnClick();
    ASSERT_EQ(exitDlg.shown.size(), 3u);
    EXPECT_EQ(exitDlg.shown[2].LocationNumber, "1");
    // The cancelled walk left a 1 in this box, so a 0 proves the reset. The label is "(nothing)"
    // although NORTH has the value 1, because View names only rows that have an exit.
    EXPECT_EQ(exitDlg.shown[2].Boxes[0], 0);
    EXPECT_EQ(exitDlg.shown[2].Labels[0], "(nothing)");
}

TEST_F(ConnectFixture, ExitAndShow) {
    // Values are put into the dialog state by hand so that the reset done by FormShow has
    // something to clear.
    editor.exits.Labels[3] = "WEST";
    editor.exits.Boxes[3] = 4;
    editor.FormShow();
    EXPECT_EQ(editor.exits.Labels[3], "(nothing)");
    EXPECT_EQ(editor.exits.Boxes[3], 0);
    editor.ExitBtnClick();
    // The trace holds only the lines of the exit button, which also shows that neither call of
    // FormShow writes any.
    EXPECT_EQ(trace.lines, (Lines{"Return to Main Menu", ""}));
}

}  // namespace
}  // namespace vm
