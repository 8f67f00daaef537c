// The turn cycle: game start, movement, the order of the tables, the replies when nothing
// matched, turns, the rest of a line after a move, and nested table runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

#include "TinyGame.h"

namespace vm::testing {
namespace {

using Lines = std::vector<std::string>;

// Two rooms, Hall (1) and Garden (7), north and south of each other, and a few words.
void MakeGame(TinyGame& g) {
    g.Word("NORTH", "Noun", 1);
    g.Word("SOUTH", "Noun", 2);
    g.Word("LOOK", "Verb", 10);
    g.Word("GET", "Verb", 20);
    g.Word("LAMP", "Noun", 30);
    g.Word("XYZZY", "Verb", 99);
    g.Word("FOO", "Noun", 14);
    ExitArray hall{};
    hall[0] = 7;  // north
    g.Location(1, "Hall", hall);
    ExitArray garden{};
    garden[1] = 1;  // south
    g.Location(7, "Garden\r\nFull of roses.", garden);
    g.Message(1, "m1");
}

// The tables run since the last look at the trace, in order.
std::vector<int> TablesRun(TinyGame& g) {
    std::vector<int> out;
    const std::string prefix = "In ProcessActionTables.  Processing Table ";
    for (const std::string& line : g.NewTrace())
        if (line.rfind(prefix, 0) == 0) out.push_back(std::stoi(line.substr(prefix.size())));
    return out;
}

class TurnCycleTest : public ::testing::Test {
  protected:
    TurnCycleTest() { MakeGame(g); }
    std::vector<int> TablesRun() { return vm::testing::TablesRun(g); }
    TinyGame g;
};

TEST_F(TurnCycleTest, startGame_describesRunsTablesOneAndTwoAndPrompts) {
    g.rt.AddText("left over", true);
    g.runtime.StartGame();
    EXPECT_EQ(g.Lines(), (Lines{"Hall", " ", "What next?"}));
    EXPECT_EQ(TablesRun(), (std::vector<int>{1, 2}));
}

TEST_F(TurnCycleTest, moveThroughExit_describesAndSkipsTableThree) {
    g.runtime.StartGame();
    g.NewTrace();
    g.Play("north");
    EXPECT_EQ(g.rt.GetFlag(4), 7);
    EXPECT_EQ(g.Lines(), (Lines{"Hall", " ", "What next?", "north", "Garden", "Full of roses.", " ",
                                "What next?"}));
    EXPECT_EQ(TablesRun(), (std::vector<int>{1, 2}));
}

TEST_F(TurnCycleTest, repliesWhenNoEntryMatches) {
    struct Case {
        const char* line;
        const char* reply;
    };
    const Case cases[] = {
        {"south", "You can't go that way"},  // a direction without exit
        {"xyzzy", "You can't do that"},
        {"get lamp", "You can't do that"},
        {"lamp", "You can't do that"},
        {"foo", "You can't do that"},  // noun 14 is no direction
        {"hello there", "I didn't understand."},
        {"...", "I didn't understand."},
    };
    g.runtime.StartGame();
    for (const Case& c : cases) {
        g.rt.CLS();
        g.Play(c.line);
        ASSERT_GE(g.Lines().size(), 2u) << c.line;
        EXPECT_EQ(g.Lines()[1], c.reply) << c.line;
    }
}

TEST_F(TurnCycleTest, wildcardKeysMatchAndSuppressReplies) {
    g.Entry(3, 20, AnyWordStar, {C(op::MES, 1)});
    g.Entry(3, AnyWordHash, 30, {C(op::MES, 2)});
    g.runtime.StartGame();
    g.NewTrace();
    g.Play("get");  // verb 20, no noun: only the first entry
    const Lines trace = g.NewTrace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "DoMes(1) executed"), trace.end());
    EXPECT_EQ(std::find(trace.begin(), trace.end(), "DoMes(2) executed"), trace.end());
    EXPECT_EQ(g.Lines().size(), 6u);  // no reply after the echo
    g.Play("lamp");                   // no verb, noun 30: only the second
    const Lines trace2 = g.NewTrace();
    EXPECT_NE(std::find(trace2.begin(), trace2.end(), "DoMes(2) executed"), trace2.end());

    TinyGame h;
    h.Entry(3, AnyWordStar, AnyWordStar, {});
    h.runtime.StartGame();
    h.Play("zzz");
    EXPECT_EQ(h.Lines(), (Lines{" ", "What next?", "zzz", " ", "What next?"}));
}

TEST_F(TurnCycleTest, doneInTableThreeStillRunsTableTwoAndTurnsCountLines) {
    g.Entry(3, 10, 0, {C(op::DONE), C(op::MES, 1)});
    g.Entry(3, 10, 0, {C(op::MES, 1)});
    g.runtime.StartGame();
    g.NewTrace();
    g.Play("look. look, look");
    EXPECT_EQ(TablesRun(), (std::vector<int>{3, 2, 3, 2, 3, 2}));
    EXPECT_EQ(g.rt.GetFlag(5), 1);
    g.Play("");
    EXPECT_EQ(g.rt.GetFlag(5), 1);
    EXPECT_TRUE(g.NewTrace().empty());
}

TEST_F(TurnCycleTest, emptyEntryDoesNotPassOnAnEarlierDone) {
    g.Entry(3, 10, 0, {C(op::DONE)});
    g.Entry(2, 0, 0, {});
    g.Entry(2, 0, 0, {C(op::MES, 1)});
    g.runtime.StartGame();
    g.NewTrace();
    g.Play("look");
    const Lines trace = g.NewTrace();
    EXPECT_EQ(trace.back(), "DoMes(1) executed");
}

TEST_F(TurnCycleTest, phrasesAfterAMoveAreSkipped) {
    g.Entry(3, 10, 0, {C(op::NEWTEXT)});
    g.runtime.StartGame();
    g.NewTrace();
    g.Play("north, look, look");
    EXPECT_EQ(TablesRun(), (std::vector<int>{1, 2}));
    EXPECT_EQ(g.rt.GetFlag(4), 7);
    // A table run that ends with new text counts as a move too.
    g.Play("look, south");
    EXPECT_EQ(TablesRun(), (std::vector<int>{3, 2}));
    EXPECT_EQ(g.rt.GetFlag(4), 7);
    g.Play("south");
    EXPECT_EQ(g.rt.GetFlag(4), 1);
}

TEST_F(TurnCycleTest, endAnsweredYesStartsANewGameWithoutTableTwo) {
    g.Word("STOP", "Verb", 12);
    g.Entry(3, 12, 0, {C(op::END)});
    g.runtime.StartGame();
    g.Play("north");
    g.NewTrace();
    g.box.answers = {MsgAnswer::Yes};
    g.Play("stop");
    EXPECT_EQ(g.box.shown.at(0), (ShownBox{"Game Over\r\nDo you want to play again?", "END",
                                           MsgIcon::None, MsgButtons::YesNo}));
    EXPECT_EQ(g.Lines(), (Lines{"Hall", " ", "What next?"}));
    EXPECT_EQ(TablesRun(), (std::vector<int>{3, 1}));
    EXPECT_EQ(g.rt.GetFlag(4), 1);
    EXPECT_EQ(g.rt.GetFlag(5), 0);
    EXPECT_FALSE(g.rt.GameEnded);
    EXPECT_FALSE(g.runtime.Closed);
}

TEST_F(TurnCycleTest, endAnsweredNoClosesAfterTheLine) {
    g.Word("STOP", "Verb", 12);
    g.Entry(3, 12, 0, {C(op::END)});
    int cleared = 0, closed = 0;
    g.runtime.ClearInput = [&] { ++cleared; };
    g.runtime.CloseWindow = [&] { ++closed; };
    g.runtime.StartGame();
    g.box.answers = {MsgAnswer::No};
    g.Play("stop");
    EXPECT_EQ(g.Lines().back(), "What next?");
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(g.runtime.Closed);
    // Opening the window again starts a new game.
    g.runtime.WindowShown();
    g.runtime.StartGame();
    EXPECT_FALSE(g.runtime.Closed);
    EXPECT_EQ(g.Lines(), (Lines{"Hall", " ", "What next?"}));
}

// Once END has been answered, nothing more of the line runs (not even table 2) and the answer
// takes effect at once: No closes the window, Yes starts a new game. The same holds for an END
// while a game starts, and for one whose table run was followed by others in the same phrase.
TEST(TurnCycleEndTest, endAnsweredEndsTheLineAndTakesEffectAtOnce) {
    using Setup = std::function<void(TinyGame&)>;
    const Setup stopEnds = [](TinyGame& g) {
        g.Entry(3, 12, 0, {C(op::END)});
        g.Entry(3, 10, 0, {C(op::MESSAGE, 1)});
    };
    const Lines afterStopLook = {"Hall", " ", "What next?", "stop, look", " ", "What next?"};
    const Lines newGame = {"Hall", " ", "What next?"};
    struct Case {
        const char* what;
        Setup tables;
        const char* line;  // nullptr: the END comes while the game starts
        std::deque<MsgAnswer> answers;
        std::vector<int> tablesRun;  // from the start of the game, or of the line
        bool closed;
        Lines lines;
    };
    const Case cases[] = {
        {"in a phrase, No", stopEnds, "stop, look", {MsgAnswer::No}, {3}, true, afterStopLook},
        {"in a phrase, Yes", stopEnds, "stop, look", {MsgAnswer::Yes}, {3, 1}, false, newGame},
        {"in table 2 after a phrase",
         [](TinyGame& g) {
             g.Entry(3, 12, 0, {C(op::SET, 100)});
             g.Entry(3, 10, 0, {C(op::MESSAGE, 1)});
             g.Entry(2, 0, 0, {C(op::NOTZERO, 100), C(op::END)});
         },
         "stop, look",
         {MsgAnswer::No},
         {3, 2},
         true,
         afterStopLook},
        {"in a nested table, with another table run after it",
         [](TinyGame& g) {
             g.Entry(3, 12, 0, {C(op::TABLE, 5), C(op::TABLE, 6)});
             g.Entry(3, 10, 0, {C(op::MESSAGE, 1)});
             g.Entry(5, 0, 0, {C(op::END)});
             g.Entry(6, 0, 0, {});
         },
         "stop, look",
         {MsgAnswer::No},
         {3, 5, 6},
         true,
         afterStopLook},
        {"in table 1 after a move",
         [](TinyGame& g) {
             g.Entry(1, 0, 0, {C(op::AT, 7), C(op::END)});
             g.Entry(3, 10, 0, {C(op::MESSAGE, 1)});
         },
         "north, look",
         {MsgAnswer::No},
         {1},
         true,
         {"Hall", " ", "What next?", "north, look", "Garden", "Full of roses.", " ", "What next?"}},
        {"in table 1 at the start, No",
         [](TinyGame& g) { g.Entry(1, 0, 0, {C(op::END)}); },
         nullptr,
         {MsgAnswer::No},
         {1},
         true,
         newGame},
        {"in table 1 at the start, Yes then No",
         [](TinyGame& g) { g.Entry(1, 0, 0, {C(op::END)}); },
         nullptr,
         {MsgAnswer::Yes, MsgAnswer::No},
         {1, 1},
         true,
         newGame},
        {"in table 2 at the start, Yes: the new game runs no table 2",
         [](TinyGame& g) { g.Entry(2, 0, 0, {C(op::END)}); },
         nullptr,
         {MsgAnswer::Yes},
         {1, 2, 1},
         false,
         newGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TinyGame g;
        MakeGame(g);
        g.Word("STOP", "Verb", 12);
        c.tables(g);
        int closes = 0;
        g.runtime.CloseWindow = [&] { ++closes; };
        if (c.line) {
            g.runtime.StartGame();
            g.NewTrace();
            g.box.answers = c.answers;
            g.Play(c.line);
        } else {
            g.box.answers = c.answers;
            g.runtime.StartGame();
        }
        EXPECT_EQ(g.box.shown.size(), c.answers.size());
        EXPECT_EQ(TablesRun(g), c.tablesRun);
        EXPECT_EQ(g.runtime.Closed, c.closed);
        EXPECT_EQ(closes, c.closed ? 1 : 0);
        EXPECT_EQ(g.Lines(), c.lines);
    }
}

TEST_F(TurnCycleTest, locationThatDoesNotExist) {
    g.db.Settings.StartLocation = 50;
    g.runtime.StartGame();
    // Nothing described, table 1 still runs.
    EXPECT_EQ(g.Lines(), (Lines{" ", "What next?"}));
    EXPECT_EQ(TablesRun(), (std::vector<int>{1, 2}));
    g.Play("north");
    EXPECT_EQ(g.NewTrace(),
              (Lines{"User entered : \"north\"", "  Phrase is: \"NORTH \"", "    Noun1 : 1",
                     "error occurred retreiving location from list in DoConnect",
                     "In ProcessActionTables.  Processing Table 2"}));
    EXPECT_EQ(g.Lines(), (Lines{" ", "What next?", "north", " ", "What next?"}));
}

TEST_F(TurnCycleTest, tableRunWritesItsTraceLineEvenWhenMissing) {
    g.NewTrace();
    EXPECT_EQ(ProcessActionTables(g.rt, 42, false), TablesResult::Normal);
    EXPECT_EQ(g.NewTrace(), Lines{"In ProcessActionTables.  Processing Table 42"});
}

TEST_F(TurnCycleTest, doConnectResults) {
    g.rt.InitGameState();
    g.rt.SetFlag(30, 7);
    EXPECT_EQ(DoConnect(g.rt, 30, 1), ConnectResult::NoExit);
    EXPECT_EQ(DoConnect(g.rt, 30, 2), ConnectResult::Moved);
    EXPECT_EQ(g.rt.GetFlag(30), 1);
    EXPECT_EQ(g.rt.GetFlag(4), 1);
    g.rt.SetFlag(30, 0);
    EXPECT_EQ(DoConnect(g.rt, 30, 1), ConnectResult::Failed);
    EXPECT_TRUE(g.Lines().empty());
}

TEST_F(TurnCycleTest, tableNestingIsBounded) {
    g.Entry(7, 0, 0, {C(op::TABLE, 7), C(op::MES, 1)});
    g.Entry(1, 0, 0, {C(op::TABLE, 1)});
    g.rt.InitGameState();
    g.NewTrace();
    ProcessActionTables(g.rt, 7, false);
    const Lines trace = g.NewTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Executing Table(7,FALSE)"), 256);
    EXPECT_EQ(std::count(trace.begin(), trace.end(),
                         "  Table 7 not run: table runs nested deeper than 256"),
              1);
    // The entry that met the bound stops as if DONE had run, and so does every level above.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "DoMes(1) executed"), 0);

    g.NewTrace();
    g.runtime.StartGame();
    const Lines start = g.NewTrace();
    EXPECT_EQ(std::count(start.begin(), start.end(),
                         "  Table 1 not run: table runs nested deeper than 256"),
              1);
    EXPECT_EQ(start.back(), "In ProcessActionTables.  Processing Table 2");

    // In a line the bound ends only that phrase's scan: table 2 still runs after it, and the
    // next phrase is answered as usual.
    g.Entry(3, 10, 0, {C(op::TABLE, 7)});
    g.rt.CLS();
    g.NewTrace();
    g.Play("look, xyzzy");
    const std::vector<int> run = TablesRun();
    ASSERT_GT(run.size(), 4u);
    EXPECT_EQ(std::vector<int>(run.end() - 4, run.end()), (std::vector<int>{7, 2, 3, 2}));
    EXPECT_EQ(g.Lines(), (Lines{"look, xyzzy", "You can't do that", " ", "What next?"}));

    // DESC in table 1 describes again, which runs table 1 again.
    TinyGame h;
    h.Location(1, "Hall");
    h.Entry(1, 0, 0, {C(op::DESC)});
    h.runtime.StartGame();
    const Lines desc = h.NewTrace();
    EXPECT_EQ(std::count(desc.begin(), desc.end(),
                         "  Table 1 not run: table runs nested deeper than 256"),
              1);
    EXPECT_EQ(h.Lines().size(), 259u);  // 257 descriptions and the two prompt lines
}

TEST_F(TurnCycleTest, tableRunsOfOneTurnAreBounded) {
    // Each run of table 7 runs it twice more, 60 levels deep (a counter in flag 50): 2^60
    // runs, well within the nesting bound.
    g.Word("LOOK", "Verb", 2);
    g.Location(1, "Hall");
    g.Entry(7, 0, 0,
            {C(op::NOTZERO, 50), C(op::MINUS, 50, 1), C(op::TABLE, 7), C(op::TABLE, 7),
             C(op::PLUS, 50, 1)});
    g.Entry(3, 0, 0, {C(op::LET, 50, 60), C(op::TABLE, 7), C(op::MES, 1)});
    g.Message(1, "after");
    g.rt.TableRunBudget = 1000;
    g.runtime.StartGame();
    g.NewTrace();
    g.Play("LOOK");
    const Lines trace = g.NewTrace();
    EXPECT_LE(std::count(trace.begin(), trace.end(), "Executing Table(7,FALSE)"), 1000);
    EXPECT_EQ(std::count(trace.begin(), trace.end(),
                         "  Table 7 not run: more than 1000 table runs in one turn"),
              1);
    // The entry that met the bound stops as if DONE had run; the prompt still comes.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "DoMes(1) executed"), 0);
    EXPECT_EQ(g.Lines().back(), "What next?");

    // Past the budget no table of the turn runs: table 2 neither, and a later phrase gets no
    // reply; a move still moves the player, but table 1 does not run.
    g.Entry(1, 0, 0, {C(op::MES, 1)});
    g.rt.CLS();
    g.NewTrace();
    g.Play("LOOK, XYZZY");
    EXPECT_EQ(g.Lines(), (Lines{"LOOK, XYZZY", " ", "What next?"}));
    g.rt.CLS();
    g.db.Locations.LocationAt(g.db.Locations.LocationIndex(1)).Exits[0] = 7;
    g.Play("LOOK, NORTH");
    EXPECT_EQ(g.rt.GetFlag(4), 7);
    EXPECT_EQ(g.Lines(), (Lines{"LOOK, NORTH", "Garden", "Full of roses.", " ", "What next?"}));
    g.NewTrace();

    // The next line has a budget of its own.
    g.Play("LOOK");
    const Lines again = g.NewTrace();
    EXPECT_EQ(std::count(again.begin(), again.end(),
                         "  Table 7 not run: more than 1000 table runs in one turn"),
              1);
}

}  // namespace
}  // namespace vm::testing
