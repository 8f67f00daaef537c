// The 32 conditions: each one's rule as a table of cases, their trace lines and extra lines,
// QUIT's box and CHANCE's draws.
#include <gtest/gtest.h>

#include "TinyGame.h"

namespace vm::testing {
namespace {

using Lines = std::vector<std::string>;

// Runs single conditions against one small fixed game and reads each verdict from the trace. The
// constructor places four objects, sets flags and lights a bulb; Trace wraps a condition in an
// entry, executes it and hands back just the lines that run added. The case tables rest on those
// fixture values, so changing a flag or location in the constructor changes expected results
// further down. The QUIT and CHANCE tests also script the message box and the random source before
// they run.
class ConditionsTest : public ::testing::Test {
  protected:
    ConditionsTest() {
        g.Location(10, "Ten");
        // Worn, carried, in the player's location 10 and in location 11. Object 99 is never
        // defined and serves the cases as the missing object.
        g.Object(1, "worn", LocWorn);
        g.Object(2, "carried", LocCarried);
        g.Object(3, "here", 10);
        g.Object(4, "elsewhere", 11);
        g.db.Settings.StartLocation = 10;
        g.rt.InitGameState();
        // ADJECT1, ADVERB, PREPOSITION, NOUN2 and ADJECT2 compare with flags 18 to 22, in that
        // order. The values all differ, so reading the wrong flag shows: 41 is in flag 22 and must
        // fail for ADJECT1.
        g.rt.SetFlag(18, 40);
        g.rt.SetFlag(19, 50);
        g.rt.SetFlag(20, 60);
        g.rt.SetFlag(21, 31);
        g.rt.SetFlag(22, 41);
        g.rt.SetFlag(100, 7);
        // Shows that flags compare unsigned: LESS 100 101 holds as 7 < 65535, but would fail if
        // 65535 were read as -1.
        g.rt.SetFlag(101, 65535);
        g.rt.TurnOnBulb(9);
        g.NewTrace();
    }
    // Runs the condition alone; answers its trace lines.
    Lines Trace(MGameCondAct c) {
        MGameTableEntry e;
        e.TableEntry = {c};
        ExecuteEntry(g.rt, e, true);
        return g.NewTrace();
    }
    TinyGame g;
};

TEST_F(ConditionsTest, eachConditionsRule) {
    struct Case {
        MGameCondAct c;
        const char* name;
        bool holds;
    };
    // The location comparisons are strict: at location 10 both AtGreater 10 and AtLess 10 fail,
    // and AtBetween leaves out both ends. Present accepts worn, carried and here, while Carrying
    // refuses the worn object 1. Missing object 99 counts as absent and not carried.
    const Case cases[] = {
        {C(op::AT, 10), "At", true},
        {C(op::AT, 11), "At", false},
        {C(op::NOTAT, 11), "NotAt", true},
        {C(op::NOTAT, 10), "NotAt", false},
        {C(op::ATGREATER, 9), "AtGreater", true},
        {C(op::ATGREATER, 10), "AtGreater", false},
        {C(op::ATLESS, 11), "AtLess", true},
        {C(op::ATLESS, 10), "AtLess", false},
        {C(op::PRESENT, 1), "Present", true},
        {C(op::PRESENT, 2), "Present", true},
        {C(op::PRESENT, 3), "Present", true},
        {C(op::PRESENT, 4), "Present", false},
        {C(op::PRESENT, 99), "Present", false},
        {C(op::ABSENT, 4), "Absent", true},
        {C(op::ABSENT, 99), "Absent", true},
        {C(op::ABSENT, 3), "Absent", false},
        {C(op::WEARING, 1), "Wearing", true},
        {C(op::WEARING, 2), "Wearing", false},
        {C(op::NOTWEARING, 2), "NotWearing", true},
        {C(op::NOTWEARING, 1), "NotWearing", false},
        {C(op::CARRYING, 2), "Carrying", true},
        {C(op::CARRYING, 1), "Carrying", false},
        {C(op::CARRYING, 99), "Carrying", false},
        {C(op::NOTCARRYING, 3), "NotCarrying", true},
        {C(op::NOTCARRYING, 2), "NotCarrying", false},
        {C(op::ZERO, 102), "Zero", true},
        {C(op::ZERO, 100), "Zero", false},
        {C(op::NOTZERO, 100), "NotZero", true},
        {C(op::NOTZERO, 0), "NotZero", false},
        {C(op::ON, 9), "On", true},
        {C(op::ON, 8), "On", false},
        {C(op::OFF, 8), "Off", true},
        {C(op::OFF, 9), "Off", false},
        {C(op::ADJECT1, 40), "Adject1", true},
        {C(op::ADJECT1, 41), "Adject1", false},
        {C(op::ADVERB, 50), "Adverb", true},
        {C(op::ADVERB, 0), "Adverb", false},
        {C(op::PREPOSITION, 60), "Preposition", true},
        {C(op::PREPOSITION, 61), "Preposition", false},
        {C(op::NOUN2, 31), "Noun2", true},
        {C(op::NOUN2, 30), "Noun2", false},
        {C(op::ADJECT2, 41), "Adject2", true},
        {C(op::ADJECT2, 40), "Adject2", false},
        {C(op::ATBETWEEN, 9, 11), "AtBetween", true},
        {C(op::ATBETWEEN, 10, 11), "AtBetween", false},
        {C(op::ATBETWEEN, 9, 10), "AtBetween", false},
        {C(op::GREATER, 101, 65534), "Greater", true},
        {C(op::GREATER, 100, 7), "Greater", false},
        {C(op::LESSTHAN, 100, 8), "LessThan", true},
        {C(op::LESSTHAN, 100, 7), "LessThan", false},
        {C(op::LESS, 100, 101), "Less", true},
        {C(op::LESS, 101, 100), "Less", false},
        {C(op::LESS, 100, 100), "Less", false},
        {C(op::MORE, 101, 100), "More", true},
        {C(op::MORE, 100, 101), "More", false},
    };
    for (const Case& c : cases) {
        const std::string line =
            std::string("Check") + c.name + (c.holds ? " : Succeed" : " : Fail");
        EXPECT_EQ(Trace(c.c), Lines{line}) << c.c.Opcode << " " << c.c.Data1;
    }
}

TEST_F(ConditionsTest, conditionsWithAnExtraTraceLine) {
    struct Case {
        MGameCondAct c;
        Lines trace;
    };
    // The extra line comes before the verdict and shows the value read, whether the condition
    // holds or not. Carried object 2 reports 65511 and missing object 99 reports 65535, so ISNOTAT
    // holds for an object that does not exist.
    const Case cases[] = {
        {C(op::ISAT, 3, 10), {"*** object 3 is at location 10***", "CheckIsAt : Succeed"}},
        {C(op::ISAT, 2, 10), {"*** object 2 is at location 65511***", "CheckIsAt : Fail"}},
        {C(op::ISNOTAT, 99, 10),
         {"*** object 99 is at location 65535***", "CheckIsNotAt : Succeed"}},
        {C(op::ISNOTAT, 3, 10), {"*** object 3 is at location 10***", "CheckIsNotAt : Fail"}},
        {C(op::EQ, 100, 7), {"***Flag 100 equals 7***", "CheckEq : Succeed"}},
        {C(op::EQ, 100, 8), {"***Flag 100 equals 7***", "CheckEq : Fail"}},
        {C(op::NOTEQ, 101, 7), {"***Flag 101 equals 65535***", "CheckNotEq : Succeed"}},
        {C(op::NOTEQ, 100, 7), {"***Flag 100 equals 7***", "CheckNotEq : Fail"}},
        {C(op::SAME, 100, 100), {"*** Flag 100 = 7, Flag 100 = 7***", "CheckSame : Succeed"}},
        {C(op::SAME, 100, 101), {"*** Flag 100 = 7, Flag 101 = 65535***", "CheckSame : Fail"}},
        {C(op::NOTSAME, 100, 101),
         {"*** Flag 100 = 7, Flag 101 = 65535***", "CheckNotSame : Succeed"}},
        {C(op::NOTSAME, 0, 0), {"*** Flag 0 = 0, Flag 0 = 0***", "CheckNotSame : Fail"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Trace(c.c), c.trace) << c.c.Opcode;
}

TEST_F(ConditionsTest, quitAsksThePlayer) {
    g.box.answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_EQ(Trace(C(op::QUIT)), Lines{"CheckQuit : Succeed"});
    EXPECT_EQ(Trace(C(op::QUIT)), Lines{"CheckQuit : Fail"});
    // Stops the test if a box is missing, before shown[0] is read.
    ASSERT_EQ(g.box.shown.size(), 2u);
    EXPECT_EQ(g.box.shown[0],
              (ShownBox{"Do you really want to quit?", "QUIT", MsgIcon::None, MsgButtons::YesNo}));
}

TEST_F(ConditionsTest, chanceReseedsAndDrawsBelowAHundred) {
    struct Case {
        uint16_t p;
        uint32_t draw;
        bool holds;
    };
    // A draw succeeds up to and including the given number: with 50, a draw of 50 holds and 51
    // does not. So 0 still succeeds on a draw of 0.
    const Case cases[] = {{0, 0, true},   {0, 1, false},    {50, 50, true}, {50, 51, false},
                          {99, 99, true}, {200, 199, true}, {98, 99, false}};
    for (const Case& c : cases) {
        g.rng.values = {c.draw};
        EXPECT_EQ(Trace(C(op::CHANCE, c.p)),
                  Lines{c.holds ? "CheckChance : Succeed" : "CheckChance : Fail"})
            << c.p << " " << c.draw;
    }
    // One reseed for each of the seven rows, so adding a row means raising this number.
    EXPECT_EQ(g.rng.reseeds, 7);
}

TEST_F(ConditionsTest, failingConditionStopsTheEntry) {
    MGameTableEntry e;
    // Flag 100 holds 7, so ZERO fails. The second AT would succeed if reached, and its line would
    // then show up in the trace.
    e.TableEntry = {C(op::AT, 10), C(op::ZERO, 100), C(op::AT, 10)};
    ExecuteEntry(g.rt, e, true);
    EXPECT_EQ(g.NewTrace(), (Lines{"CheckAt : Succeed", "CheckZero : Fail"}));
    EXPECT_FALSE(g.rt.Done);
}

}  // namespace
}  // namespace vm::testing
