// Exploration: the lines it types, the state it tells apart, the walkthrough, dead ends and the
// verdicts on tiny games made to show each, honest reports when a budget ends the search, and
// vellumark-cli explore on the Cloak of Darkness.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "authoring/Explore.h"
#include "authoring/ExploreLines.h"
#include "authoring/ExploreReport.h"
#include "authoring/TestRunner.h"
#include "authoring/Transcript.h"
#include "fakes/TestFiles.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// Turns a goal's text into a goal for the tests below. A text that ParseGoal refuses fails the
// test through EXPECT, which does not return, so value_or gives a default goal instead of reading
// an empty optional. The test then goes on with a goal it did not ask for, and its later failures
// mean nothing.
ExploreGoal Goal(const char* text) {
    std::string error;
    const std::optional<ExploreGoal> g = ParseGoal(text, error);
    EXPECT_TRUE(g) << text << ": " << error;
    return g.value_or(ExploreGoal{});
}

// Runs one search under the given limits. A maxDepth of 0 sets no depth limit, so by default only
// the state budget can cut a small game's search short. Two jobs are the default, so most searches
// here also exercise the threads.
ExploreResult Search(const GameDatabase& db, const char* goal, uint64_t maxStates = 100000,
                     uint32_t maxDepth = 0, unsigned jobs = 2) {
    ExploreOptions o;
    o.goal = Goal(goal);
    o.maxStates = maxStates;
    o.maxDepth = maxDepth;
    o.jobs = jobs;
    return Explore(db, o);
}

// A path holds moves and not words, so it can only be read together with the result it came from,
// whose lines the moves point into.
std::vector<std::string> Lines(const ExploreResult& r, const ExplorePath& p) {
    return PathLines(r, p);
}

// A hall (1) with a door to the garden (2). OPEN DOOR leads there while flag 100 is clear;
// BREAK KEY sets it for good: a dead end with no ending left. A vault (9) nothing leads to,
// and WAVE, which only does something there.
void DoorGame(TinyGame& g) {
    // The entries below name words by these values: 20 with 30 is OPEN DOOR, 21 with 31 is BREAK
    // KEY.
    g.Word("OPEN", "Verb", 20);
    g.Word("BREAK", "Verb", 21);
    g.Word("WAVE", "Verb", 22);
    g.Word("DOOR", "Noun", 30);
    g.Word("KEY", "Noun", 31);
    g.Location(1, "Hall");
    g.Location(2, "Garden");
    g.Location(9, "Vault");
    g.Message(1, "Snap.");
    g.Message(2, "Nothing happens.");
    // The order of these three entries matters: the tests look them up as r.entries[0] to
    // r.entries[2], and the report counts them from 1.
    g.Entry(3, 20, 30, {C(op::ZERO, 100), C(op::GOTO, 2), C(op::DESC)});
    // This entry asks for no place, so the key can be broken in the garden too. The game thus has
    // four reachable states: hall or garden, each with flag 100 clear or set.
    g.Entry(3, 21, 31, {C(op::ZERO, 100), C(op::SET, 100), C(op::MESSAGE, 1), C(op::DONE)});
    g.Entry(3, 22, AnyWordStar, {C(op::AT, 9), C(op::MESSAGE, 2), C(op::DONE)});
}

// Every text that is accepted must come back from GoalText in the same form, with small letters
// for END. The pairs 65535 and 65536 mark the upper limit of a number. For a refused text, `back`
// is not compared.
TEST(ExploreTest, parseGoal_readsEveryKindAndRefusesTheRest) {
    const struct {
        const char* text;
        bool ok;
        const char* back;  // GoalText of what was read
    } cases[] = {
        {"end", true, "end"},
        {"END", true, "end"},
        {"message 12", true, "message 12"},
        {"at 3", true, "at 3"},
        {"carrying 7", true, "carrying 7"},
        {"flag 5 = 3", true, "flag 5 = 3"},
        {"flag 5 != 3", true, "flag 5 != 3"},
        {"flag 5 > 65535", true, "flag 5 > 65535"},
        {"flag 5 3", false, ""},
        {"flag 5 = x", false, ""},
        {"message", false, ""},
        {"message 65536", false, ""},
        {"at -1", false, ""},
        {"end 3", false, ""},
        {"win", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::optional<ExploreGoal> g = ParseGoal(c.text, error);
        ASSERT_EQ(g.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(GoalText(*g), c.back);
        } else {
            // Goal above prints this text when a test's own goal is wrong, so a refusal without a
            // reason would leave nothing to go by.
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(ExploreTest, goalProblem_namesWhatTheGameDoesNotHave) {
    TinyGame g;
    DoorGame(g);
    g.Object(1, "a door", 1, 30);
    const struct {
        const char* goal;
        const char* problem;
    } cases[] = {
        {"end", ""},
        {"flag 256 = 1", ""},
        {"flag 257 = 0", "there is no flag 257 (game code names flags 0 to 256)"},
        {"flag 300 = 1", "there is no flag 300 (game code names flags 0 to 256)"},
        {"message 2", ""},
        {"message 3", "there is no message 3"},
        {"at 9", ""},
        {"at 3", "there is no location 3"},
        {"carrying 1", ""},
        {"carrying 2", "there is no object 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(GoalProblem(Goal(c.goal), g.db), c.problem) << c.goal;
}

TEST(ExploreTest, candidateLines_comeFromKeysExitsAndTheWordsConditionsAskFor) {
    TinyGame g;
    g.Word("NORTH", "Noun", 1);
    g.Word("N", "Noun", 1);  // a synonym: one line for the word
    g.Word("GET", "Verb", 20);
    g.Word("PUT", "Verb", 21);
    g.Word("LOOK", "Verb", 22);
    g.Word("LAMP", "Noun", 30);
    g.Word("BOX", "Noun", 31);
    g.Word("IN", "Preposition", 40);
    ExitArray hall{};
    hall[0] = 2;
    g.Location(1, "Hall", hall);
    g.Location(2, "Cellar");
    g.Object(1, "a lamp", 1, 30);
    g.Entry(3, 20, AnyWordHash, {C(op::AUTOG), C(op::DONE)});
    g.Entry(3, 21, 30, {C(op::PREPOSITION, 40), C(op::NOUN2, 31), C(op::DONE)});
    g.Entry(3, AnyWordStar, 31, {C(op::DONE)});
    g.Entry(3, 22, AnyWordStar, {C(op::DONE)});
    const CandidateSet set = CandidateLines(g.db);
    std::vector<std::string> texts;
    for (const CandidateLine& c : set.lines) texts.push_back(c.text);
    // GET NORTH is a line of its own (where there is no exit no other noun does with GET what
    // NORTH does); LOOK NORTH is not: it moves as NORTH does, or looks as LOOK LAMP does.
    // PUT LAMP IN is a line, PUT LAMP BOX is not (the entry asks for the preposition first);
    // a line of no known word is typed last.
    EXPECT_EQ(texts, (std::vector<std::string>{"NORTH", "BOX", "GET", "GET NORTH", "GET LAMP",
                                               "GET BOX", "PUT LAMP", "PUT LAMP IN",
                                               "PUT LAMP IN BOX", "LOOK", "LOOK BOX", "XYZZY"}));
}

TEST(ExploreTest, deadEnd_isFoundWithItsPointOfNoReturn) {
    TinyGame g;
    DoorGame(g);
    const ExploreResult r = Search(g.db, "at 2");
    EXPECT_TRUE(r.closed);
    ASSERT_TRUE(r.goalReached);
    EXPECT_EQ(Lines(r, r.walkthrough), std::vector<std::string>{"OPEN DOOR"});
    // Breaking the key in the hall is the one fault; behind it, one state.
    EXPECT_EQ(r.deadStates, 1u);
    // The ASSERT guards the index on the next line; a wrong number of groups must end the test
    // here.
    ASSERT_EQ(r.deadEnds.size(), 1u);
    const ExploreDeadEndGroup& d = r.deadEnds[0];
    // The group's line is a move's code, not an index: it has to go through FromCode before it can
    // pick a text from r.lines.
    EXPECT_EQ(r.lines[ExploreMove::FromCode(d.line).line], "BREAK KEY");
    EXPECT_EQ(d.location, 1);
    EXPECT_EQ(d.states, 1u);
    // No entry of DoorGame runs END, so no ending is left from the dead state. The report's words
    // "from none of which the game can end" say the same.
    EXPECT_EQ(d.endingLeft, 0u);
    ASSERT_EQ(d.listed.size(), 1u);
    EXPECT_EQ(Lines(r, d.listed[0].path), std::vector<std::string>{"BREAK KEY"});
    // The index, within the path, of the line that loses the goal. Here that is the first and only
    // line, hence 0.
    EXPECT_EQ(d.listed[0].noReturn, 0u);
    const std::string report = ExploreReportText(r, g.db);
    EXPECT_NE(report.find("1. \"BREAK KEY\" at location 1: 1 state, from none of which the game "
                          "can end\n     shortest way in: BREAK KEY\n"),
              std::string::npos)
        << report;
}

// PUSH works before the key is broken as well, so BREAK KEY can be typed in the hall with flag 101
// at any value from 0 to 5. These six ways in must still make one group, since they share the line
// and the location.
TEST(ExploreTest, deadEnds_behindOneFaultAreOneGroup) {
    // Breaking the key, then any number of pushes of a counter: many dead states, one fault.
    TinyGame g;
    DoorGame(g);
    g.Word("PUSH", "Verb", 23);
    // LESSTHAN reads flag 101 before PLUS changes it, so the counter decides what a turn does and
    // tells states apart. It also stops the counter at 5, which lets the space close.
    g.Entry(3, 23, AnyWordStar, {C(op::LESSTHAN, 101, 5), C(op::PLUS, 101, 1), C(op::DONE)});
    const ExploreResult r = Search(g.db, "at 2");
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.deadStates, 6u);  // flag 101 from 0 to 5, the key broken
    ASSERT_EQ(r.deadEnds.size(), 1u);
    EXPECT_EQ(r.deadEnds[0].states, 6u);
    EXPECT_EQ(Lines(r, r.deadEnds[0].firstPath), std::vector<std::string>{"BREAK KEY"});
    // The listing's paths are the shortest, and each passes the point of no return.
    for (const ExploreDeadEnd& e : r.deadEnds[0].listed) {
        const std::vector<std::string> lines = Lines(r, e.path);
        // This must be an ASSERT, because noReturn is used as an index right after it.
        ASSERT_LT(e.noReturn, lines.size());
        EXPECT_EQ(lines[e.noReturn], "BREAK KEY");
    }
}

TEST(ExploreTest, neverRunnable_isSaidOfWhatNoStateReaches) {
    TinyGame g;
    DoorGame(g);
    const ExploreResult r = Search(g.db, "at 2");
    ASSERT_TRUE(r.closed);
    // Table 3: OPEN DOOR and BREAK KEY run, WAVE never does; the vault is never visited and
    // its message never shown.
    ASSERT_EQ(r.entries.size(), 3u);
    // Entries are listed in the order the game holds them, so 0, 1 and 2 are OPEN DOOR, BREAK KEY
    // and WAVE.
    EXPECT_EQ(r.entries[0].kind, ExploreVerdict::Kind::Reached);
    EXPECT_EQ(Lines(r, r.entries[1].path), std::vector<std::string>{"BREAK KEY"});
    EXPECT_EQ(r.entries[2].kind, ExploreVerdict::Kind::Never);
    // Locations are found by their place in the game and not by their number: index 2 is the third
    // location, number 9, and index 1 is number 2. Messages work the same way, so index 0 is
    // message 1.
    EXPECT_EQ(r.locations[2].kind, ExploreVerdict::Kind::Never);
    EXPECT_EQ(r.locations[1].kind, ExploreVerdict::Kind::Reached);
    EXPECT_EQ(r.messages[0].kind, ExploreVerdict::Kind::Reached);
    EXPECT_EQ(r.messages[1].kind, ExploreVerdict::Kind::Never);
    const std::string report = ExploreReportText(r, g.db);
    EXPECT_NE(report.find("Table 3, entry 3 [WAVE * AT 9 ...]: never runnable\n"),
              std::string::npos)
        << report;
}

// A counter the player pushes up to 65,500, which opens the garden at 50.
void CounterGame(TinyGame& g) {
    g.Word("PUSH", "Verb", 20);
    g.Location(1, "Hall");
    g.Location(2, "Garden");
    g.Entry(3, 20, AnyWordStar, {C(op::PLUS, 100, 1), C(op::DONE)});
    // This entry runs whatever the player types, in the same turn as the line. The push that
    // brings flag 100 to 50 therefore also moves the player to the garden.
    g.Entry(2, AnyWordStar, AnyWordStar, {C(op::EQ, 100, 50), C(op::GOTO, 2)});
}

TEST(ExploreTest, budget_endsTheSearchWithoutClaimingNever) {
    TinyGame g;
    CounterGame(g);
    g.Entry(3, 20, AnyWordStar, {C(op::AT, 9), C(op::DONE)});  // never runs, but how to tell?
    const struct {
        const char* name;
        uint64_t maxStates;
        uint32_t maxDepth;
        const char* why;
    } cases[] = {
        {"states", 10, 0, "it reached the budget of 10 states (100% used)"},
        {"depth", 100000, 5, "it reached the depth limit of 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExploreResult r = Search(g.db, "at 2", c.maxStates, c.maxDepth);
        EXPECT_FALSE(r.closed);
        EXPECT_EQ(r.deadStates, 0u);
        EXPECT_LE(r.states, c.maxStates);
        for (const ExploreVerdict& v : r.entries) EXPECT_NE(v.kind, ExploreVerdict::Kind::Never);
        EXPECT_EQ(r.locations[1].kind, ExploreVerdict::Kind::NotReached);
        const std::string report = ExploreReportText(r, g.db);
        EXPECT_NE(report.find(c.why), std::string::npos) << report;
        EXPECT_EQ(report.find("the game is unwinnable"), std::string::npos);
        EXPECT_EQ(report.find("never runnable"), std::string::npos);
        // Breadth first did not get there; the search directed at the goal did, and says that
        // its walkthrough is not the shortest.
        ASSERT_TRUE(r.goalReached);
        EXPECT_FALSE(r.shortest);
        EXPECT_NE(report.find("a walkthrough, not the shortest"), std::string::npos) << report;
        EXPECT_TRUE(r.possibleDeadEnds.empty());
        // With no search directed at the goal, the goal is not reached.
        ExploreOptions o;
        o.goal = Goal("at 2");
        o.maxStates = c.maxStates;
        o.maxDepth = c.maxDepth;
        o.goalSearchStates = 0;
        const ExploreResult bare = Explore(g.db, o);
        EXPECT_FALSE(bare.goalReached);
        EXPECT_NE(ExploreReportText(bare, g.db).find("The goal was not reached within the budget."),
                  std::string::npos);
    }
    // With room enough, the same game is won in 50 pushes.
    const ExploreResult r = Search(g.db, "at 2", 100000, 60);
    ASSERT_TRUE(r.goalReached);
    EXPECT_EQ(r.walkthrough.size(), 50u);
}

TEST(ExploreTest, unwinnable_isSaidOnlyOfAClosedSpace) {
    TinyGame g;
    DoorGame(g);
    const ExploreResult r = Search(g.db, "at 9");
    EXPECT_TRUE(r.closed);
    EXPECT_FALSE(r.goalReached);
    // Nothing leads to location 9, so no state ever had a way to the goal. Without a living state
    // there is no point of no return either, and the report says "every state" instead of listing
    // groups.
    EXPECT_EQ(r.deadStates, r.states);
    const std::string report = ExploreReportText(r, g.db);
    EXPECT_NE(report.find("The goal cannot be reached from the start: the game is unwinnable."),
              std::string::npos);
    EXPECT_NE(report.find("Dead ends: every state"), std::string::npos);
}

TEST(ExploreTest, stateIdentity_tellsApartWhatALaterTurnReads) {
    TinyGame g;
    g.Word("PUSH", "Verb", 20);
    g.Word("PULL", "Verb", 21);
    g.Location(1, "Hall");
    g.Location(2, "Garden");
    g.Message(1, "Three!");
    // Flag 100 decides where the player goes; flag 101 only ever picks a message.
    g.Entry(3, 20, AnyWordStar, {C(op::LESSTHAN, 100, 3), C(op::PLUS, 100, 1), C(op::DONE)});
    // PLUS stands before EQ, so each PULL counts, and the third one shows the message. The EQ
    // reads flag 101, but only a message hangs on the answer.
    g.Entry(3, 21, AnyWordStar, {C(op::PLUS, 101, 1), C(op::EQ, 101, 3), C(op::MESSAGE, 1)});
    g.Entry(2, AnyWordStar, AnyWordStar, {C(op::EQ, 100, 3), C(op::GOTO, 2)});
    // PlanState works from the game's entries and the goal alone, with no search behind it. Flags
    // in `flags` tell states apart; those in `shownFlags` are read, but do not.
    const StatePlan plan = PlanState(g.db, Goal("at 2"));
    EXPECT_EQ(plan.flags, (std::vector<uint16_t>{FlagCarried, FlagWorn, FlagLocation, 100}));
    EXPECT_EQ(plan.shownFlags, (std::vector<uint16_t>{FlagTurns, 101}));
    // PULL's entry is not "only text": its PLUS counts. The counter is left out all the same,
    // since nothing but that entry's text depends on it.
    const ExploreResult r = Search(g.db, "at 2");
    EXPECT_TRUE(r.closed);
    // If flag 101 counted, each of these four states would be split again for every value PULL can
    // give it.
    EXPECT_EQ(r.states, 4u);  // flag 100 from 0 to 3 (3 is in the garden)
    EXPECT_EQ(Lines(r, r.walkthrough), (std::vector<std::string>{"PUSH", "PUSH", "PUSH"}));
    // A goal on the counter makes it part of the state.
    EXPECT_EQ(PlanState(g.db, Goal("flag 101 = 2")).flags,
              (std::vector<uint16_t>{FlagCarried, FlagWorn, FlagLocation, 100, 101}));
}

TEST(ExploreTest, goalAtTheStart_isAWalkthroughOfNoLines) {
    TinyGame g;
    DoorGame(g);
    const ExploreResult r = Search(g.db, "at 1");
    ASSERT_TRUE(r.goalReached);
    EXPECT_TRUE(r.walkthrough.empty());
    // The search still goes on: the vault's entry is never runnable, and the garden, which
    // has no way back, is a dead end (with the key whole or broken).
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.deadStates, 2u);
    // OPEN DOOR is the only way into both dead states: with the key broken in the hall the door
    // stays shut, so the garden with a broken key is entered from the garden itself.
    ASSERT_EQ(r.deadEnds.size(), 1u);
    EXPECT_EQ(Lines(r, r.deadEnds[0].firstPath), std::vector<std::string>{"OPEN DOOR"});
    EXPECT_EQ(r.entries[2].kind, ExploreVerdict::Kind::Never);
    EXPECT_NE(ExploreSummaryText(r).find("(the goal holds at the start of the game)"),
              std::string::npos);
    std::string error;
    const std::string text = PathTranscript(g.db, r, r.walkthrough, "", error);
    // An empty text is how PathTranscript reports failure, with the reason in `error`. A path of
    // no lines must therefore still write something.
    ASSERT_FALSE(text.empty()) << error;
    const TranscriptParse t = ParseTranscript(text);
    ASSERT_TRUE(t.transcript);
    EXPECT_TRUE(RunTranscript(g.db, *t.transcript, TestRunOptions{}).passed) << text;
}

TEST(ExploreTest, aGameThatEndsAsItStarts_saysOnlyThat) {
    TinyGame g;
    DoorGame(g);
    g.Entry(1, AnyWordStar, AnyWordStar, {C(op::END)});
    const ExploreResult r = Search(g.db, "at 2");
    EXPECT_TRUE(r.startEnds);
    const std::string report = ExploreReportText(r, g.db);
    EXPECT_NE(report.find("The game ends as it starts: there is nothing to explore.\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("Dead ends"), std::string::npos) << report;
    EXPECT_EQ(report.find("reached from every state"), std::string::npos) << report;
}

TEST(ExploreTest, blindEntry_isUndecidedNotNever) {
    // The bell rings at turn 8 only; turns do not tell states apart.
    TinyGame g;
    g.Word("WAIT", "Verb", 20);
    g.Location(1, "Hall");
    g.Message(1, "A bell rings.");
    g.Entry(3, 20, AnyWordStar, {C(op::DONE)});
    g.Entry(2, AnyWordStar, AnyWordStar, {C(op::EQ, FlagTurns, 8), C(op::MESSAGE, 1)});
    // The game has no location 2. Explore does not refuse such a goal, as GoalProblem is a check
    // of its own, so the goal never holds and the whole space is searched.
    const ExploreResult r = Search(g.db, "at 2");
    ASSERT_TRUE(r.closed);
    EXPECT_EQ(r.states, 1u);
    // WAIT changes nothing but the turns, so it leads back to the one known state and the search
    // never plays on to turn 8. A player who keeps waiting does hear the bell, so Never would be
    // false here.
    EXPECT_EQ(r.entries[1].kind, ExploreVerdict::Kind::Undecided);
    EXPECT_EQ(r.messages[0].kind, ExploreVerdict::Kind::Undecided);
}

TEST(ExploreTest, quitAndChance_walkthroughsPassAsTestsOnTheFirstRun) {
    TinyGame g;
    g.Word("QUIT", "Verb", 20);
    g.Word("FLIP", "Verb", 21);
    g.Location(1, "Hall");
    g.Location(2, "Garden");
    g.Message(1, "Heads!");
    g.Entry(3, 20, AnyWordStar, {C(op::QUIT), C(op::END)});
    g.Entry(3, 21, AnyWordStar,
            {C(op::CHANCE, 20), C(op::MESSAGE, 1), C(op::GOTO, 2), C(op::DESC)});
    // When CHANCE fails, this entry takes the line instead, so a FLIP without luck costs a turn
    // and the path may need several of them.
    g.Entry(3, 21, AnyWordStar, {C(op::DONE)});
    for (const char* goal : {"end", "at 2"}) {
        SCOPED_TRACE(goal);
        for (uint32_t seed : {0u, 7u}) {
            ExploreOptions o;
            o.goal = Goal(goal);
            o.seed = seed;
            // CHANCE 20 passes about one time in five, so 30 failures in a row are very unlikely:
            // 0.8 to the power of 30 is about 0.1 per cent.
            o.maxDepth = 30;
            const ExploreResult r = Explore(g.db, o);
            ASSERT_TRUE(r.goalReached);
            if (o.goal.kind == ExploreGoal::Kind::End) {
                EXPECT_EQ(PathText(r, r.walkthrough), "QUIT (answering Yes to QUIT)");
                // The input is longer than the path: "yes" answers QUIT, and "no" answers the
                // question END asks after the last line.
                EXPECT_EQ(PathInput(g.db, r, r.walkthrough),
                          (std::vector<std::string>{"QUIT", "yes", "no"}));
            }
            std::string error;
            const std::string text = PathTranscript(g.db, r, r.walkthrough, "found", error);
            ASSERT_FALSE(text.empty()) << error;
            // Searching backwards from position 0 tests how the text begins. The seed has to be in
            // it, or FLIP would draw other numbers when the test is played and could fail where
            // the search succeeded.
            EXPECT_EQ(text.rfind("@seed " + std::to_string(seed) + "\n# found\n", 0), 0u) << text;
            const TranscriptParse t = ParseTranscript(text);
            ASSERT_TRUE(t.transcript);
            EXPECT_TRUE(RunTranscript(g.db, *t.transcript, TestRunOptions{}).passed) << text;
        }
    }
}

TEST(ExploreTest, threads_changeNothingOfTheResult) {
    TinyGame g;
    DoorGame(g);
    g.Word("PUSH", "Verb", 23);
    g.Word("PULL", "Verb", 24);
    g.Entry(3, 23, AnyWordStar, {C(op::LESSTHAN, 101, 40), C(op::PLUS, 101, 1), C(op::DONE)});
    g.Entry(3, 24, AnyWordStar, {C(op::LESSTHAN, 102, 40), C(op::PLUS, 102, 3), C(op::DONE)});
    const ExploreResult one = Search(g.db, "at 2", 100000, 0, 1);
    const ExploreResult many = Search(g.db, "at 2", 100000, 0, 6);
    EXPECT_EQ(one.states, many.states);
    EXPECT_EQ(one.walkthrough, many.walkthrough);
    EXPECT_EQ(one.deadStates, many.deadStates);
    // Word for word, but the line that says how long it took.
    auto untimed = [&](const ExploreResult& r) {
        std::string text = ExploreReportText(r, g.db);
        const size_t at = text.find("\nSearched: ");
        EXPECT_NE(at, std::string::npos);
        return text.erase(at, text.find('\n', at + 1) - at);
    };
    EXPECT_EQ(untimed(one), untimed(many));
}

// The flag is up before the search begins, so the outcome does not depend on timing. Explore gets
// only a pointer to it, so the flag must outlive the call.
TEST(ExploreTest, stop_endsTheSearchAsNotClosed) {
    TinyGame g;
    CounterGame(g);
    std::atomic<bool> stop{true};
    ExploreOptions o;
    o.goal = Goal("at 2");
    o.stop = &stop;
    const ExploreResult r = Explore(g.db, o);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.closed);
    EXPECT_EQ(r.deadStates, 0u);
}

// --- vellumark-cli explore ---

class ExploreCommandTest : public ::testing::Test {
  protected:
    ExploreCommandTest() {
        // Clears what an earlier process with the same id may have left. Both paths are already
        // set here, since members are initialised before the constructor's body runs.
        fs::remove_all(root);
        fs::create_directories(root);
        // The tests work on a copy, so nothing they write can land in the examples.
        fs::copy(fs::path(VM_SOURCE_DIR) / "examples" / "cloak", game, fs::copy_options::recursive);
    }
    ~ExploreCommandTest() override { fs::remove_all(root); }
    // Within this fixture's tests the name hides the search function Explore. The program runs in
    // `root`, so "game" and the files it is told to write are relative to that folder.
    CliRun Explore(const std::string& args) { return RunProgram(VM_CLI, root, "explore " + args); }
    const fs::path root =
        fs::temp_directory_path() / ("vellumark-explore-" + std::to_string(getpid()));
    // Must stay below `root`, from which it is initialised: members are set in the order they are
    // declared.
    const fs::path game = root / "game";
};

TEST_F(ExploreCommandTest, cloak_shortestWalkthroughClosedSpaceAndItsLosingStates) {
    const CliRun run = Explore("game --goal message 8 -j 1 --walkthrough won.vmt");
    EXPECT_EQ(run.status, 1);  // dead ends were found
    EXPECT_NE(run.out.find("The whole reachable state space was searched.\n\n"
                           "Walkthrough, the shortest (5 lines):\n"
                           "  WEST\n  HANG CLOAK\n  EAST\n  SOUTH\n  READ MESSAGE\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Dead ends: 9 states from which the goal can no longer be reached, "
                           "behind 1 point of no return\n"
                           "  1. \"SOUTH\" at location 3: 9 states, from each only an ending "
                           "without the goal remains\n"),
              std::string::npos)
        << run.out;
    // The progress line is for a terminal: a pipe gets none.
    EXPECT_EQ(run.err.find("states/s"), std::string::npos) << run.err;
    const CliRun test = RunProgram(VM_CLI, root, "test game won.vmt");
    EXPECT_EQ(test.status, 0) << test.out;
}

TEST_F(ExploreCommandTest, exitStatuses) {
    const struct {
        const char* args;
        int status;
        const char* says;  // on standard output, or standard error for status 2
    } cases[] = {
        {"game --goal message 9", 0, "Dead ends: none: the goal can be reached from every state"},
        {"game --goal 'at 2'", 0, "Walkthrough, the shortest (1 line):\n  WEST\n"},
        {"game --goal carrying 2", 1, "the game is unwinnable"},  // the hook is screwed on
        {"game --goal at 7", 2, "the goal \"at 7\" cannot hold: there is no location 7"},
        {"game --goal message 99", 2, "there is no message 99"},
        {"game --goal flag 257 = 0", 2, "there is no flag 257"},
        {"game --goal message 8 --max-states 3", 0, "a walkthrough, not the shortest"},
        {"game --goal win", 2, "is none of"},
        {"game --max-depth x", 2, "--max-depth needs a whole number"},
        {"game -j 0", 2, "-j needs a whole number from 1"},
        {"game --frobnicate", 2, "unknown option '--frobnicate'"},
        {"game other", 2, "more than one DIR"},
        {"nowhere", 2, "'nowhere' is not a folder"},
        {"game --goal carrying 2 --walkthrough w.vmt", 1, "the game is unwinnable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Explore(c.args);
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_NE((c.status == 2 ? run.err : run.out).find(c.says), std::string::npos)
            << run.out << run.err;
    }
    EXPECT_FALSE(fs::exists(root / "w.vmt"));
}

TEST_F(ExploreCommandTest, ctrlC_endsWithTheReportOfWhatWasSearchedMarkedAsStopped) {
    fs::copy(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game", root / "sample",
             fs::copy_options::recursive);
    // The sample game takes far longer than a second to search to its budget.
    const CliRun run =
        RunProgram(VM_CLI, root,
                   "explore sample --goal message 28 -j 2 >out.txt 2>err.txt & p=$!; sleep 1; "
                   "kill -INT $p; wait $p; echo $?");
    const std::string out = ReadFile(root / "out.txt");
    EXPECT_EQ(run.out, "1\n") << out;  // the goal was not reached
    EXPECT_NE(out.find("\nStopped: the search was stopped before the state space was closed"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Entries: "), std::string::npos) << out;  // the whole report follows
    for (const char* never :
         {"never runnable", "never visited", "never shown", "game is unwinnable"})
        EXPECT_EQ(out.find(never), std::string::npos) << never;
}

}  // namespace
}  // namespace vm::testing
