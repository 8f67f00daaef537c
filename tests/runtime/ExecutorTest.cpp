// The executor: the entry loop, its result, the control actions and the trace line of every
// action that cannot fail.
#include <gtest/gtest.h>

#include "TinyGame.h"

namespace vm::testing {
namespace {

using Lines = std::vector<std::string>;

// Drives the executor at two levels and checks what it returns, which flags it leaves and what it
// traces. Run executes one loose entry and gives its EntryResult directly, while tests that add
// entries to numbered tables and call ProcessActionTables show whether the scan goes on to the
// next entry. A MES 3 placed after the condact under test is the usual probe: its trace line
// appears only if execution got that far. NewTrace hands back the lines added since its last call,
// so it also serves to discard earlier ones.
class ExecutorTest : public ::testing::Test {
  protected:
    ExecutorTest() {
        g.Location(1, "Hall");
        // The box lies in location 9, away from the player, so PRESENT 5 fails.
        g.Object(5, "box", 9);
        g.Message(3, "three");
        g.rt.InitGameState();
        g.NewTrace();
    }
    // The entry belongs to no table, so matchWords shows only through TABLE, which passes it on to
    // the nested run.
    EntryResult Run(std::initializer_list<MGameCondAct> condacts, bool matchWords = true) {
        MGameTableEntry e;
        e.TableEntry = condacts;
        return ExecuteEntry(g.rt, e, matchWords);
    }
    TinyGame g;
};

// The failed PRESENT skips GET and DONE, yet the scan moves on and the second entry prints message
// 3.
TEST_F(ExecutorTest, falseConditionEndsOnlyItsEntry) {
    g.Entry(3, 0, 0, {C(op::PRESENT, 5), C(op::GET, 5), C(op::DONE)});
    g.Entry(3, 0, 0, {C(op::MES, 3)});
    ProcessActionTables(g.rt, 3, true);
    EXPECT_EQ(g.NewTrace(), (Lines{"In ProcessActionTables.  Processing Table 3",
                                   "CheckPresent : Fail", "DoMes(3) executed"}));
}

TEST_F(ExecutorTest, resultAndFlagsDescribeTheLastCondact) {
    EXPECT_EQ(Run({C(op::NEWTEXT)}), EntryResult::NewText);
    // The MES that follows replaces the NewText result with Normal and clears the flag too.
    EXPECT_EQ(Run({C(op::NEWTEXT), C(op::MES, 3)}), EntryResult::Normal);
    EXPECT_FALSE(g.rt.NewText);
    EXPECT_EQ(Run({C(op::DONE), C(op::MES, 3)}), EntryResult::Normal);
    EXPECT_TRUE(g.rt.Done);
    g.NewTrace();
    // An entry without condacts still resets Done, which the DONE run above left true.
    EXPECT_EQ(Run({}), EntryResult::Normal);
    EXPECT_FALSE(g.rt.Done);
    EXPECT_TRUE(g.NewTrace().empty());
    // Set before the run, it outranks the NewText that this entry would otherwise return.
    g.rt.GameEnded = true;
    EXPECT_EQ(Run({C(op::NEWTEXT)}), EntryResult::GameEnded);
}

// Unlike a failed condition, NOTDONE also keeps the second entry from running, so neither MES
// leaves a line.
TEST_F(ExecutorTest, notDoneStopsTheEntryAndTheScan) {
    g.Entry(3, 0, 0, {C(op::NOTDONE), C(op::MES, 3)});
    g.Entry(3, 0, 0, {C(op::MES, 3)});
    ProcessActionTables(g.rt, 3, true);
    EXPECT_EQ(g.NewTrace(), (Lines{"In ProcessActionTables.  Processing Table 3",
                                   "NotDone executed - done and fail are true"}));
}

TEST_F(ExecutorTest, controlActionTraceLines) {
    Run({C(op::DONE)});
    Run({C(op::NEWTEXT)});
    // Table 9 has no entries, so the nested run traces its heading alone. The two calls differ
    // only in the matchWords value shown as TRUE or FALSE.
    Run({C(op::TABLE, 9)}, true);
    Run({C(op::TABLE, 9)}, false);
    // None of these adds a line; the expected trace ends with the second heading for table 9.
    Run({C(op::DOALL, 1), C(op::PUTO, 1), C(op::WHATO), C(op::SAVE), C(op::LOAD), C(0, 1), C(33),
         C(100), C(165), C(-5)});
    EXPECT_EQ(g.NewTrace(),
              (Lines{"Done executed - done is true", "NewText executed - newtext is true",
                     "Executing Table(9,TRUE)", "In ProcessActionTables.  Processing Table 9",
                     "Executing Table(9,FALSE)", "In ProcessActionTables.  Processing Table 9"}));
}

// DONE in table 7 reaches back through TABLE: the rest of the calling entry and the second entry
// of table 3 are both skipped.
TEST_F(ExecutorTest, tableWhoseRunEndsWithDoneStopsTheCaller) {
    g.Entry(7, 0, 0, {C(op::DONE)});
    g.Entry(3, 0, 0, {C(op::TABLE, 7), C(op::MES, 3)});
    g.Entry(3, 0, 0, {C(op::MES, 3)});
    ProcessActionTables(g.rt, 3, true);
    EXPECT_EQ(
        g.NewTrace(),
        (Lines{"In ProcessActionTables.  Processing Table 3", "Executing Table(7,TRUE)",
               "In ProcessActionTables.  Processing Table 7", "Done executed - done is true"}));
}

TEST_F(ExecutorTest, newTextOfANestedRunSurvivesOnlyAsTheLastCondact) {
    g.Entry(7, 0, 0, {C(op::NEWTEXT)});
    EXPECT_EQ(Run({C(op::TABLE, 7)}), EntryResult::NewText);
    // The nested NEWTEXT does not stop the caller. MES runs next and turns the result back to
    // Normal.
    EXPECT_EQ(Run({C(op::TABLE, 7), C(op::MES, 3)}), EntryResult::Normal);
}

TEST_F(ExecutorTest, endLeavesTheEntryWhateverTheAnswer) {
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        g.box.answers = {answer};
        // GameEnded stays set after the first round and by itself would make the result GameEnded,
        // so without this reset the second round would prove little.
        g.rt.GameEnded = false;
        EXPECT_EQ(Run({C(op::END), C(op::MES, 3)}), EntryResult::GameEnded);
        EXPECT_EQ(g.rt.PlayAgain, answer == MsgAnswer::Yes);
        // Empty for two reasons: END writes no line, and the MES after it is not reached.
        EXPECT_TRUE(g.NewTrace().empty());
    }
}

// The caller's MESSAGE still prints, but unlike NewText the ended state is not cleared by a later
// condact, so the entry returns GameEnded.
TEST_F(ExecutorTest, endInANestedTableLetsTheCallerGoOn) {
    g.Entry(7, 0, 0, {C(op::END)});
    EXPECT_EQ(Run({C(op::TABLE, 7), C(op::MESSAGE, 3)}), EntryResult::GameEnded);
    EXPECT_EQ(g.Lines(), (Lines{"three"}));
}

TEST_F(ExecutorTest, failingActionsSetTheirFlags) {
    struct Case {
        MGameCondAct c;
        const char* line;
        bool done, newText;
    };
    // Flag 17 is 0 and object 99 does not exist, so each of these fails.
    const Case cases[] = {
        {C(op::AUTOG), "Autog failed", true, true},
        {C(op::AUTOD), "Autod failed", true, true},
        {C(op::AUTOW), "Autow failed", true, true},
        {C(op::AUTOR), "Autor failed", true, true},
        {C(op::AUTOE), "Autoe failed", false, false},
        {C(op::GET, 99), "DoGet(99) failed", true, true},
        {C(op::DROP, 99), "DoDrop(99) failed", true, true},
        {C(op::WEAR, 99), "DoWear(99) failed", true, true},
        {C(op::REMOVE, 99), "DoRemove(99) failed", true, true},
        {C(op::MOVE, 4), "DoMove(4) failed", true, false},
    };
    // Every failure stops the entry, as the missing MES line shows, but the flags differ. AUTOE
    // leaves both false, MOVE sets Done alone, and the others set both and so return NewText.
    for (const Case& c : cases) {
        EXPECT_EQ(Run({c.c, C(op::MES, 3)}), c.newText ? EntryResult::NewText : EntryResult::Normal)
            << c.line;
        EXPECT_EQ(g.rt.Done, c.done) << c.line;
        EXPECT_EQ(g.NewTrace(), Lines{c.line});
    }
    g.Object(6, "lamp", 1);
    // The lamp was added after the fixture's setup, so the state is built again with it. GET and
    // DROP then both leave a line, showing that a successful action lets the entry continue.
    g.rt.InitGameState();
    g.NewTrace();
    EXPECT_EQ(Run({C(op::GET, 6), C(op::DROP, 6)}), EntryResult::Normal);
    EXPECT_EQ(g.NewTrace(), (Lines{"DoGet(6) succeeded", "DoDrop(6) succeeded"}));
}

TEST_F(ExecutorTest, neverFailingActionsTraceTheirDataItems) {
    struct Case {
        MGameCondAct c;
        const char* line;
    };
    // The rows run in order on one game, so changes pile up, but no expected line depends on them.
    // Object 8 is never defined, yet actions on it still trace as executed. Numbers print
    // unsigned, as 65535 does for BG and LET.
    const Case cases[] = {
        {C(op::DROPALL), "DropAll executed"},
        {C(op::TURNS), "Turns executed"},
        {C(op::SCORE), "Score executed"},
        {C(op::CLS), "CLS executed"},
        {C(op::NEWLINE), "NewLine executed"},
        {C(op::LISTOBJ), "ListObj executed"},
        {C(op::INVEN), "Inven executed"},
        {C(op::ANYKEY), "AnyKey executed"},
        {C(op::BEEP, 4, 6), "DoBeep executed"},
        {C(op::CREATE, 8), "DoCreate(8) executed"},
        {C(op::DESTROY, 8), "DoDestroy(8) executed"},
        {C(op::AUTOP, 8), "DoAutop(8) executed"},
        {C(op::AUTOT, 8), "DoAutot(8) executed"},
        {C(op::SET, 40), "DoSet(40) executed"},
        {C(op::CLEAR, 40), "DoClear(40) executed"},
        {C(op::TURNON, 40), "DoTurnOn(40) executed"},
        {C(op::TURNOFF, 40), "DoTurnOff(40) executed"},
        {C(op::RANDOM, 40), "DoRandom(40) executed"},
        {C(op::GOTO, 1), "DoGoTo(1) executed"},
        {C(op::WEIGHT, 40), "DoWeight(40) executed"},
        {C(op::PRINT, 40), "DoPrint(40) executed"},
        {C(op::MES, 3), "DoMes(3) executed"},
        {C(op::MESSAGE, 3), "DoMessage(3) executed"},
        {C(op::INTMESS, 3), "DoIntMess(3) executed"},
        {C(op::BG, 65535), "DoBG(65535) executed"},
        {C(op::FG, 2), "DoFG(2) executed"},
        {C(op::LISTAT, 9), "DoListAt(9) executed"},
        {C(op::PAUSE, 1), "DoPause(1) executed"},
        {C(op::EXAMINE, 8), "DoExamine(8) Executed"},
        {C(op::SWAP, 8, 5), "DoSwap(8,5) executed"},
        {C(op::PLACE, 8, 1), "DoPlace(8,1) executed"},
        {C(op::PUTIN, 8, 5), "DoPutIn(8,5) executed"},
        {C(op::TAKEOUT, 8, 5), "DoTakeOut(8,5) executed"},
        {C(op::COPYOO, 8, 5), "DoCopyOO(8,5) executed"},
        {C(op::COPYOF, 8, 40), "DoCopyOF(8,40) executed"},
        {C(op::COPYFO, 40, 8), "DoCopyFO(40,8) executed"},
        {C(op::ABILITY, 100, 10), "DoAbility(100,10) executed"},
        {C(op::PLUS, 40, 3), "DoPlus(40,3) executed"},
        {C(op::MINUS, 40, 3), "DoMinus(40,3) executed"},
        {C(op::ADD, 40, 41), "DoAdd(40,41) executed"},
        {C(op::SUB, 40, 41), "DoSub(40,41) executed"},
        {C(op::COPYFF, 40, 41), "DoCopyFF(40,41) executed"},
        {C(op::LET, 40, 65535), "DoLet(40,65535) executed"},
    };
    for (const Case& c : cases) {
        // DONE is the probe here: its line after the action's own proves that the entry went on.
        EXPECT_EQ(Run({c.c, C(op::DONE)}), EntryResult::Normal) << c.line;
        EXPECT_EQ(g.NewTrace(), (Lines{c.line, "Done executed - done is true"})) << c.line;
    }
}

TEST_F(ExecutorTest, descEndsTheScanWithNewText) {
    g.Entry(3, 0, 0, {C(op::DESC)});
    g.Entry(3, 0, 0, {C(op::MES, 3)});
    EXPECT_EQ(ProcessActionTables(g.rt, 3, true), TablesResult::NewText);
    const Lines trace = g.NewTrace();
    // The Desc line being last shows that the second entry's MES did not run.
    EXPECT_EQ(trace.back(), "Desc executed - new location is true");
    EXPECT_TRUE(g.rt.Done);
}

}  // namespace
}  // namespace vm::testing
