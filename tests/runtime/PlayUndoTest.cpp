// Taking back lines by replay: the game stands as it did before the line, its random numbers
// drawn again as they were, the trace and beeps of the replay held back, and a seeded game goes
// on as a fresh game of that seed would, so that a recording of it plays as it was shown.
#include <gtest/gtest.h>

#include "runtime/GameTurns.h"
#include "runtime/PlayUndo.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

// ROLL draws a number into flag 50 with a beep; LOOK shows a message.
void MakeGame(TinyGame& g) {
    g.Word("ROLL", "Verb", 1);
    g.Word("LOOK", "Verb", 2);
    g.Location(1, "A room.");
    g.Message(1, "Nothing here.");
    g.Entry(3, 1, AnyWordStar, {C(op::RANDOM, 50), C(op::BEEP, 1, 1)});
    g.Entry(3, 2, AnyWordStar, {C(op::MES, 1)});
}

struct Player {
    Player(TinyGame& g, Random& rng)
        : undo(g.trace, g.beep, rng),
          game(g.db, g.layout, TurnSeams{undo.Tracer(), g.title, undo.Beeper(), undo.Rng()}) {
        undo.Started();
        game.Start();
    }
    void Type(const std::string& line) {
        undo.Typed(line);
        game.Type(line);
    }
    // What the Test window does on Ctrl+Z.
    bool Undo() {
        const std::optional<PlayUndo::Script> script = undo.TakeBack();
        if (!script) return false;
        game.Output().CLS();
        game.Start();
        for (const std::string& line : script->lines) game.Type(line);
        undo.Replayed(*script);
        return true;
    }
    // The output, and the number ROLL last drew.
    std::vector<std::string> Lines() {
        std::vector<std::string> seen(game.Runtime().Output.Lines().begin(),
                                      game.Runtime().Output.Lines().end());
        seen.push_back("drawn " + std::to_string(game.Runtime().State().GetFlag(50)));
        return seen;
    }
    PlayUndo undo;
    GameTurns game;
};

TEST(PlayUndo, theGameStandsAsBeforeTheLineWithItsDrawsAndOneTraceLine) {
    TinyGame g;
    MakeGame(g);
    FakeRandom clock;  // no seed: only the log can give its numbers again
    clock.values = {11, 22, 33, 44};
    Player p(g, clock);
    std::vector<std::vector<std::string>> shown{p.Lines()};
    for (const char* line : {"ROLL", "LOOK", "ROLL"}) {
        p.Type(line);
        shown.push_back(p.Lines());
    }
    const size_t traced = g.trace.lines.size();
    const int beeps = g.beep.count;

    ASSERT_TRUE(p.Undo());
    EXPECT_EQ(p.Lines(), shown[2]);
    ASSERT_EQ(g.trace.lines.size(), traced + 1);
    EXPECT_EQ(g.trace.lines.back(),
              "Undo: \"ROLL\" taken back; the game played again from its start with the 2 lines "
              "that stand.");
    EXPECT_EQ(g.beep.count, beeps);  // the replayed ROLL does not beep again
    ASSERT_TRUE(p.Undo());
    EXPECT_EQ(p.Lines(), shown[1]);  // the first draw came again

    // A new line at the same point draws the next number; then back to the start, and no more.
    const std::string before = p.Lines().back();
    p.Type("ROLL");
    EXPECT_NE(p.Lines().back(), before);
    ASSERT_TRUE(p.Undo());
    EXPECT_EQ(p.Lines(), shown[1]);
    ASSERT_TRUE(p.Undo());
    EXPECT_EQ(p.Lines(), shown[0]);
    EXPECT_EQ(p.undo.Lines(), 0u);
    EXPECT_FALSE(p.Undo());
    EXPECT_EQ(g.beep.count, beeps + 2);  // the new ROLL's beep and the refusal's
}

TEST(PlayUndo, aSeededGameGoesOnAsAFreshGameOfItsSeed) {
    std::vector<std::string> fresh;
    {
        TinyGame g;
        MakeGame(g);
        StdRandom rng(7);
        Player p(g, rng);
        p.Type("ROLL");
        p.Type("ROLL");
        fresh = p.Lines();
    }
    TinyGame g;
    MakeGame(g);
    StdRandom rng(7);
    Player p(g, rng);
    p.Type("ROLL");
    p.Type("ROLL");
    p.Type("ROLL");
    ASSERT_TRUE(p.Undo());
    ASSERT_TRUE(p.Undo());
    p.Type("ROLL");
    EXPECT_EQ(p.Lines(), fresh);
}

// The debugger replays a line before the game plays it: the numbers it draws ahead are the ones
// the game then draws, a seeded generator going on as a fresh one of its seed would, and the
// game that stands is the lines, answers and numbers so far.
TEST(PlayUndo, NumbersDrawnAheadAreTheGamesNextAndTheStandingGameHoldsThem) {
    TinyGame g;
    MakeGame(g);
    StdRandom rng(5);
    Player p(g, rng);
    p.Type("ROLL");
    const uint16_t first = p.game.Runtime().State().GetFlag(50);
    const uint32_t ahead = p.undo.DrawAhead(100);
    p.Type("ROLL");
    EXPECT_EQ(p.game.Runtime().State().GetFlag(50), ahead);
    p.Type("ROLL");
    StdRandom fresh(5);
    std::vector<uint32_t> drawn;
    for (int i = 0; i < 3; ++i) drawn.push_back(fresh.Below(100));
    EXPECT_EQ(first, drawn[0]);
    EXPECT_EQ(ahead, drawn[1]);
    EXPECT_EQ(p.game.Runtime().State().GetFlag(50), drawn[2]);
    const ReplayScript standing = p.undo.Standing();
    EXPECT_EQ(standing.lines, (std::vector<std::string>{"ROLL", "ROLL", "ROLL"}));
    EXPECT_EQ(standing.draws, drawn);
    EXPECT_EQ(standing.seed, 5u);
}

// A script cut anywhere and made whole again: the lines after the cut keep their own answers.
TEST(PlayUndo, aScriptCutAndAppendedIsTheSameScript) {
    PlayUndo::Script whole;
    whole.lines = {"LOOK", "WAIT", "LOOK", "QUIT"};
    whole.known = {{"LOOK"}, {"WAIT"}, {"LOOK"}, {"QUIT"}};
    whole.turnAnswers = {1, 0, 2, 0, 1};  // the start, then each line
    whole.answers = {MsgAnswer::Ok, MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes};
    whole.captions = {"start", "wait 1", "wait 2", "quit"};
    for (size_t cut = 0; cut <= whole.lines.size(); ++cut) {
        SCOPED_TRACE(cut);
        PlayUndo::Script again = whole.Head(cut);
        again.Append(whole, cut);
        EXPECT_EQ(again.lines, whole.lines);
        EXPECT_EQ(again.known, whole.known);
        EXPECT_EQ(again.turnAnswers, whole.turnAnswers);
        EXPECT_EQ(again.answers, whole.answers);
        EXPECT_EQ(again.captions, whole.captions);
    }
}

}  // namespace
}  // namespace vm::testing
