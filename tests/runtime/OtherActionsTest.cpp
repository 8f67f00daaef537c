// The other actions: flag arithmetic and its limits, bulbs, GOTO and MOVE, DESC, END and
// ANYKEY through their boxes, the text writers, colours, PAUSE and BEEP.
#include <gtest/gtest.h>

#include <functional>

#include "TinyGame.h"
#include "runtime/OtherActions.h"

namespace vm::testing {
namespace {

using Lines = std::vector<std::string>;

class OtherActionsTest : public ::testing::Test {
  protected:
    OtherActionsTest() {
        // The empty braces zero the exits, and 0 stands for no exit. Direction 1 uses element 0,
        // so just that direction leads from location 1, to location 7.
        ExitArray exits{};
        exits[0] = 7;  // north
        g.Location(1, "A field.", exits);
        g.Location(7, "A wood.");
        g.Location(12, "A cave.");
        g.Message(1, "Hello");
        g.Message(2, " world _");
        g.Message(3, "Three");
        g.Message(4, "Line\r\n");
        g.Message(5, "\r\n");
        g.Message(6, "");
        g.Location(20, "A hut.\r\n");
        g.rt.InitGameState();
    }
    uint16_t Flag(uint16_t f) { return g.rt.GetFlag(f); }
    void Flag(uint16_t f, uint16_t v) { g.rt.SetFlag(f, v); }

    TinyGame g;
};

TEST_F(OtherActionsTest, flagArithmetic_countingStopsAt65500AndTakingAwayAt0) {
    using Act = std::function<void(RuntimeState&)>;
    // Two flags go in and both are checked afterwards, so a result written to the wrong operand is
    // caught. ADD and SUB change the second flag and leave the first as it was.
    struct Case {
        const char* what;
        uint16_t f10, f11;
        Act act;
        uint16_t f10After, f11After;
    };
    // The sums have to be made wider than 16 bits before the limit is applied: 60000 + 60000 is
    // 120000, which would otherwise wrap to 54464 and miss the stop at 65500. Taking away stops at
    // 0 and is not cut at the top, so 65535 - 20 gives 65515.
    const Case cases[] = {
        {"SET gives 65500", 3, 0, [](RuntimeState& rt) { DoSet(rt, 10); }, 65500, 0},
        {"SET then PLUS stays at 65500", 3, 0,
         [](RuntimeState& rt) {
             DoSet(rt, 10);
             DoPlus(rt, 10, 5);
         },
         65500, 0},
        {"CLEAR", 3, 4, [](RuntimeState& rt) { DoClear(rt, 10); }, 0, 4},
        {"LET stores any value", 3, 4, [](RuntimeState& rt) { DoLet(rt, 10, 65535); }, 65535, 4},
        {"PLUS 0 brings 65535 down", 65535, 0, [](RuntimeState& rt) { DoPlus(rt, 10, 0); }, 65500,
         0},
        {"PLUS", 3, 0, [](RuntimeState& rt) { DoPlus(rt, 10, 4); }, 7, 0},
        {"PLUS wide", 60000, 0, [](RuntimeState& rt) { DoPlus(rt, 10, 60000); }, 65500, 0},
        {"MINUS", 25, 0, [](RuntimeState& rt) { DoMinus(rt, 10, 20); }, 5, 0},
        {"MINUS stops at 0", 5, 0, [](RuntimeState& rt) { DoMinus(rt, 10, 20); }, 0, 0},
        // Only the counting actions stop at 65500: taking away keeps a value above it.
        {"MINUS 0 leaves 65535", 65535, 0, [](RuntimeState& rt) { DoMinus(rt, 10, 0); }, 65535, 0},
        {"MINUS from 65535", 65535, 0, [](RuntimeState& rt) { DoMinus(rt, 10, 20); }, 65515, 0},
        {"ADD into the second flag", 3, 4, [](RuntimeState& rt) { DoAdd(rt, 10, 11); }, 3, 7},
        {"ADD limit", 65000, 1000, [](RuntimeState& rt) { DoAdd(rt, 10, 11); }, 65000, 65500},
        {"ADD 0 brings 65535 down", 0, 65535, [](RuntimeState& rt) { DoAdd(rt, 10, 11); }, 0,
         65500},
        {"SUB from the second flag", 3, 4, [](RuntimeState& rt) { DoSub(rt, 10, 11); }, 3, 1},
        {"SUB stops at 0", 4, 3, [](RuntimeState& rt) { DoSub(rt, 10, 11); }, 4, 0},
        {"SUB from 65535", 20, 65535, [](RuntimeState& rt) { DoSub(rt, 10, 11); }, 20, 65515},
        {"SUB 0 leaves 65535", 0, 65535, [](RuntimeState& rt) { DoSub(rt, 10, 11); }, 0, 65535},
        {"COPYFF", 65535, 4, [](RuntimeState& rt) { DoCopyFF(rt, 10, 11); }, 65535, 65535},
        {"ADD a flag to itself", 40000, 0, [](RuntimeState& rt) { DoAdd(rt, 10, 10); }, 65500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Flag(10, c.f10);
        Flag(11, c.f11);
        c.act(g.rt);
        EXPECT_EQ(Flag(10), c.f10After);
        EXPECT_EQ(Flag(11), c.f11After);
        // The neighbours on both sides must stay 0, which catches a write that is off by one.
        EXPECT_EQ(Flag(9), 0);
        EXPECT_EQ(Flag(12), 0);
    }
}

TEST_F(OtherActionsTest, random_reseedsAndDrawsBelow100) {
    // The draw is reduced modulo 100: 99 stays 99, 100 becomes 0 and 250 becomes 50.
    g.rng.values = {99, 100, 250};
    for (uint16_t expected : {99, 0, 50}) {
        DoRandom(g.rt, 10);
        EXPECT_EQ(Flag(10), expected);
    }
    // One reseed for each of the three draws.
    EXPECT_EQ(g.rng.reseeds, 3);
}

TEST_F(OtherActionsTest, bulbs) {
    DoTurnOn(g.rt, 5);
    EXPECT_TRUE(g.rt.GetBulb(5));
    EXPECT_FALSE(g.rt.GetBulb(4));
    DoTurnOff(g.rt, 5);
    EXPECT_FALSE(g.rt.GetBulb(5));
}

TEST_F(OtherActionsTest, goTo_setsTheLocationAndDescribesNothing) {
    DoGoTo(g.rt, 12);
    // Writes a known text after the move: had GOTO described the cave, its line would come first.
    DoMes(g.rt, 3);
    EXPECT_EQ(Flag(FlagLocation), 12);
    EXPECT_EQ(g.Lines(), Lines{"Three"});
}

TEST_F(OtherActionsTest, move_stepsTheFlagAlongTheInputDirection) {
    // The flag to move along, the location number it holds and the typed direction, then the
    // result. A failed move leaves the flag unchanged.
    struct Case {
        const char* what;
        uint16_t flag, holds, direction;
        bool ok;
        uint16_t after;
        Lines trace;
    };
    const Case cases[] = {
        {"through an exit", 4, 1, 1, true, 7, {}},
        {"any flag", 50, 1, 1, true, 7, {}},
        {"no exit that way", 4, 1, 2, false, 1, {}},
        {"no noun", 4, 1, 0, false, 1, {}},
        {"not a direction", 4, 1, 14, false, 1, {}},
        {"no such location",
         4,
         99,
         1,
         false,
         99,
         {"error occurred retreiving location from list in DoConnect"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Any flag can hold the position. Flag 50 moves from 1 to 7 just as flag 4, the player's
        // location, does.
        Flag(c.flag, c.holds);
        Flag(FlagNoun1, c.direction);
        // Throws away older trace lines, so the comparison below sees what this move wrote. A
        // direction without an exit leaves no trace; a location that does not exist does.
        g.NewTrace();
        EXPECT_EQ(DoMove(g.rt, c.flag), c.ok);
        EXPECT_EQ(Flag(c.flag), c.after);
        EXPECT_EQ(g.NewTrace(), c.trace);
        EXPECT_TRUE(g.Lines().empty());
    }
}

TEST_F(OtherActionsTest, move_failureEndsTheScan) {
    Flag(FlagNoun1, 0);
    const EntryResult r =
        ExecuteEntry(g.rt, MGameTableEntry{{C(op::MOVE, 4), C(op::MES, 1)}, 0, 0}, true);
    // Normal and not NewText, because a failed MOVE writes nothing. The scan still ends, as Done
    // shows, and MES does not run.
    EXPECT_EQ(r, EntryResult::Normal);
    EXPECT_TRUE(g.rt.Done);
    EXPECT_FALSE(g.rt.NewText);
    EXPECT_TRUE(g.Lines().empty());
    EXPECT_EQ(g.NewTrace(), Lines{"DoMove(4) failed"});
}

TEST_F(OtherActionsTest, desc_writesTheLocationAndRunsTable1) {
    // An entry in table 1, the table DESC runs after it has written the location. Its text starts
    // on a new line because the description ended its own.
    g.Entry(1, 0, 0, {C(op::MES, 3)});
    Flag(FlagLocation, 7);
    DoDesc(g.rt);
    EXPECT_EQ(g.Lines(), (Lines{"A wood.", "Three"}));
}

TEST_F(OtherActionsTest, end_asksWhetherToPlayAgain) {
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        // Without this, shown[0] in the second round would still be the box from the first.
        g.box.shown.clear();
        g.box.answers = {answer};
        g.rt.GameEnded = false;
        // Starts as true so that the answer No has to change it. GameEnded becomes true for both
        // answers; just PlayAgain depends on which one was given.
        g.rt.PlayAgain = true;
        DoEnd(g.rt);
        ASSERT_EQ(g.box.shown.size(), 1u);
        EXPECT_EQ(g.box.shown[0], (ShownBox{"Game Over\r\nDo you want to play again?", "END",
                                            MsgIcon::None, MsgButtons::YesNo}));
        EXPECT_TRUE(g.rt.GameEnded);
        EXPECT_EQ(g.rt.PlayAgain, answer == MsgAnswer::Yes);
    }
}

TEST_F(OtherActionsTest, end_stopsTheEntryWhateverTheAnswer) {
    g.box.answers = {MsgAnswer::Yes};
    const EntryResult r =
        ExecuteEntry(g.rt, MGameTableEntry{{C(op::END), C(op::MES, 1)}, 0, 0}, true);
    EXPECT_EQ(r, EntryResult::GameEnded);
    EXPECT_TRUE(g.Lines().empty());
    // END stops the entry without a trace line, unlike a failed condact such as MOVE.
    EXPECT_TRUE(g.NewTrace().empty());
}

TEST_F(OtherActionsTest, anyKey_showsItsBoxUnderTheShortTitleAndRestoresIt) {
    // Sets a known long title first, so the test can tell that it is back after the box has
    // closed.
    g.title.SetTitle(ApplicationTitle);
    DoAnyKey(g.rt);
    ASSERT_EQ(g.box.shown.size(), 1u);
    EXPECT_EQ(g.box.shown[0],
              (ShownBox{"Press a key...", "VLM", MsgIcon::None, MsgButtons::Ok, 100, 100}));
    EXPECT_EQ(g.title.GetTitle(), ApplicationTitle);
}

TEST_F(OtherActionsTest, turnsAndScore) {
    struct Case {
        uint16_t turns;
        const char* line;
    };
    // The singular is used for exactly 1; 0 takes the plural, and the largest flag value is
    // written in full.
    const Case cases[] = {{0, "You have taken 0 turns."},
                          {1, "You have taken 1 turn."},
                          {2, "You have taken 2 turns."},
                          {65535, "You have taken 65535 turns."}};
    for (const Case& c : cases) {
        g.rt.CLS();
        Flag(FlagTurns, c.turns);
        DoTurns(g.rt);
        EXPECT_EQ(g.Lines(), Lines{c.line});
    }
    g.rt.CLS();
    Flag(FlagScore, 40);
    DoScore(g.rt);
    // The 1 lands on a line of its own, which it could not do if SCORE had left its line open.
    DoPrint(g.rt, 1);  // TURNS and SCORE end their line
    EXPECT_EQ(g.Lines(), (Lines{"You have scored 40%", "1"}));
}

TEST_F(OtherActionsTest, textWriters_lineEndsAndNoSubstitution) {
    Flag(FlagNoun1, 30);  // names no object; MES would not substitute anyway
    // Each case is a short sequence, because what a writer produces depends on whether the one
    // before left its line open. MES leaves it open unless its text ends in a line break; MESSAGE
    // adds a line end of its own, so the break in message 4 gives an additional empty line.
    struct Case {
        const char* what;
        std::function<void(RuntimeState&)> act;
        Lines lines;
    };
    // Messages 40 and 41 do not exist, and MESSAGE 41 does not even end the line, hence
    // "HelloThree". NEWLINE leaves a line holding one space, not an empty one.
    const Case cases[] = {
        {"MES then MES: one line",
         [](RuntimeState& rt) {
             DoMes(rt, 1);
             DoMes(rt, 2);
         },
         {"Hello world _"}},
        {"MESSAGE then MES: two lines",
         [](RuntimeState& rt) {
             DoMessage(rt, 1);
             DoMes(rt, 2);
         },
         {"Hello", " world _"}},
        {"PRINT writes its number, not the flag",
         [](RuntimeState& rt) {
             rt.SetFlag(7, 99);
             DoPrint(rt, 7);
             DoMes(rt, 1);
         },
         {"7Hello"}},
        {"a message that is gone writes nothing",
         [](RuntimeState& rt) {
             DoMes(rt, 1);
             DoMes(rt, 40);
             DoMessage(rt, 41);
             DoMes(rt, 3);
         },
         {"HelloThree"}},
        {"NEWLINE gives an empty line",
         [](RuntimeState& rt) {
             DoMessage(rt, 1);
             DoNewLine(rt);
             DoMessage(rt, 3);
         },
         {"Hello", " ", "Three"}},
        {"MES of a text ending in a line break ends the line",
         [](RuntimeState& rt) {
             DoMes(rt, 4);
             DoMes(rt, 3);
         },
         {"Line", "Three"}},
        {"MESSAGE of it keeps the empty line typed",
         [](RuntimeState& rt) {
             DoMessage(rt, 4);
             DoMes(rt, 3);
         },
         {"Line", "", "Three"}},
        {"MES of only a line break ends the open line",
         [](RuntimeState& rt) {
             DoMes(rt, 1);
             DoMes(rt, 5);
             DoMes(rt, 3);
         },
         {"Hello", "Three"}},
        {"MES of only a line break after an ended line gives an empty line",
         [](RuntimeState& rt) {
             DoMessage(rt, 1);
             DoMes(rt, 5);
             DoMes(rt, 3);
         },
         {"Hello", "", "Three"}},
        {"MESSAGE of an empty message gives an empty line",
         [](RuntimeState& rt) {
             DoMessage(rt, 1);
             DoMessage(rt, 6);
             DoMes(rt, 3);
         },
         {"Hello", "", "Three"}},
        {"a location text ending in a line break keeps the empty line",
         [](RuntimeState& rt) {
             DoGoTo(rt, 20);
             DoDesc(rt);
             DoMes(rt, 3);
         },
         {"A hut.", "", "Three"}},
        {"CLS clears",
         [](RuntimeState& rt) {
             DoMessage(rt, 1);
             DoCls(rt);
             DoMessage(rt, 3);
         },
         {"Three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.rt.CLS();
        // Cases such as the first end with an open line. Closing it by hand keeps that from
        // joining onto the next case's first text.
        g.rt.Output.LineOpen = false;
        c.act(g.rt);
        EXPECT_EQ(g.Lines(), c.lines);
    }
}

TEST_F(OtherActionsTest, colours_fromTheTableWithWhiteOutsideIt) {
    struct Case {
        uint16_t code;
        Rgb rgb;
    };
    // Codes 1 to 15 choose a colour; 0 and anything from 16 up give white. The rows cover both
    // edges of that range and the largest possible code.
    const Case cases[] = {{0, 0xFFFFFF},  {1, 0x000000},  {2, 0x800000},
                          {8, 0x808080},  {9, 0xC0C0C0},  {10, 0xFF0000},
                          {15, 0x00FFFF}, {16, 0xFFFFFF}, {65535, 0xFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DoBG(g.rt, c.code);
        EXPECT_EQ(g.rt.Output.Background, c.rgb);
        DoFG(g.rt, static_cast<uint16_t>(c.code));
        EXPECT_EQ(g.rt.Output.TextColour, c.rgb);
    }
    // The loop gives both actions the same code, so it could not show one of them writing the
    // other's field. Two different codes can.
    DoBG(g.rt, 5);
    DoFG(g.rt, 12);
    EXPECT_EQ(g.rt.Output.Background, Rgb{0x000080});
    EXPECT_EQ(g.rt.Output.TextColour, Rgb{0xFFFF00});
}

TEST_F(OtherActionsTest, pauseWaitsAHundredMicrosecondsAStepAndBeepBeeps) {
    EXPECT_EQ(PauseLength(0).count(), 0);
    EXPECT_EQ(PauseLength(10).count(), 1000);
    // 65535 steps of 100 microseconds make 6553500, about 6.5 seconds, far beyond 16 bits.
    // Checking the computed length spares the test that wait; the real pause below has just 5
    // steps.
    EXPECT_EQ(PauseLength(65535).count(), 6553500);
    DoPause(g.rt, 5);
    EXPECT_TRUE(g.Lines().empty());
    DoBeep(g.rt);
    EXPECT_EQ(g.beep.count, 1);
}

}  // namespace
}  // namespace vm::testing
