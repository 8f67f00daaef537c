// The search directed at the goal, for spaces breadth first cannot close: the sample game won
// and the walkthrough replayed as a test, possible dead ends that are never called dead ends,
// and a stopped search that says so and calls nothing "never".
#include <gtest/gtest.h>

#include "app/ProjectSession.h"
#include "authoring/Explore.h"
#include "authoring/ExploreReport.h"
#include "authoring/TestRunner.h"
#include "authoring/Transcript.h"
#include "fakes/Fakes.h"
#include "platform/ProjectDir.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

ExploreGoal Goal(const char* text) {
    std::string error;
    const std::optional<ExploreGoal> g = ParseGoal(text, error);
    EXPECT_TRUE(g) << text << ": " << error;
    return g.value_or(ExploreGoal{});
}

bool PassesAsTest(const GameDatabase& db, const ExploreResult& r, const ExplorePath& path) {
    std::string error;
    const std::string text = PathTranscript(db, r, path, "", error);
    EXPECT_FALSE(text.empty()) << error;
    const TranscriptParse t = ParseTranscript(text);
    return t.transcript && RunTranscript(db, *t.transcript, TestRunOptions{}).passed;
}

TEST(ExploreGoalSearchTest, sampleGame_wonFarBeyondTheDepthBreadthFirstReaches) {
    GameDatabase db;
    DiskProjectDir dir(VM_SOURCE_DIR "/examples/sample-game");
    FakeMessageBox box;
    ASSERT_TRUE(ProjectSession(db, dir, box, SessionUse::ReadOnly).LoadAll());
    ExploreOptions o;
    o.goal = Goal("message 28");
    o.maxStates = 2000;  // breadth first gets to depth 5 or so
    o.jobs = 1;
    o.deadEndSamples = 2;
    const ExploreResult r = Explore(db, o);
    EXPECT_FALSE(r.closed);
    EXPECT_LT(r.depth, 8u);
    ASSERT_TRUE(r.goalReached);
    EXPECT_FALSE(r.shortest);
    EXPECT_GE(r.walkthrough.size(), 14u);  // the shortest has 14 lines
    EXPECT_TRUE(PassesAsTest(db, r, r.walkthrough));
    EXPECT_TRUE(r.possibleDeadEnds.empty());  // the game cannot be lost
    const std::string report = ExploreReportText(r, db);
    EXPECT_NE(report.find("), found by a search directed at the goal ("), std::string::npos)
        << report;
    EXPECT_NE(report.find("a walkthrough, not the shortest"), std::string::npos);
}

// The door game of the explorer's tests with a bell that counts (and shows) every ring, so
// that no budget closes the space: BREAK KEY still makes the garden unreachable for good.
void BellDoorGame(TinyGame& g) {
    g.Word("OPEN", "Verb", 20);
    g.Word("BREAK", "Verb", 21);
    g.Word("RING", "Verb", 22);
    g.Word("DOOR", "Noun", 30);
    g.Word("KEY", "Noun", 31);
    g.Location(1, "Hall");
    g.Location(2, "Garden");
    g.Message(1, "Snap.");
    g.Entry(3, 20, 30, {C(op::ZERO, 100), C(op::GOTO, 2), C(op::DESC)});
    g.Entry(3, 21, 31, {C(op::ZERO, 100), C(op::SET, 100), C(op::MESSAGE, 1), C(op::DONE)});
    g.Entry(3, 22, AnyWordStar, {C(op::PLUS, 101, 1), C(op::PRINT, 101), C(op::DONE)});
    g.Entry(2, AnyWordStar, AnyWordStar, {C(op::GREATER, 101, 60000), C(op::GOTO, 1)});
}

TEST(ExploreGoalSearchTest, possibleDeadEnds_areSampledAndNeverCalledDeadEnds) {
    TinyGame g;
    BellDoorGame(g);
    ExploreOptions o;
    o.goal = Goal("at 2");
    o.maxStates = 40;
    o.jobs = 2;
    o.deadEndSamples = 20;
    o.deadEndSampleStates = 200;
    const ExploreResult r = Explore(g.db, o);
    ASSERT_FALSE(r.closed);
    ASSERT_TRUE(r.goalReached);
    EXPECT_TRUE(r.shortest);  // OPEN DOOR, found breadth first
    EXPECT_EQ(r.deadStates, 0u);
    EXPECT_TRUE(r.deadEnds.empty());
    EXPECT_GT(r.sampled, 0u);
    // Some states sampled have the key broken: those, and only those, are possible dead ends.
    ASSERT_FALSE(r.possibleDeadEnds.empty());
    for (const ExplorePath& p : r.possibleDeadEnds) {
        const std::vector<std::string> lines = PathLines(r, p);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "BREAK KEY"), lines.end())
            << PathText(r, p);
    }
    const std::string report = ExploreReportText(r, g.db);
    EXPECT_NE(report.find("Dead ends: none among the states searched to their end"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("found no way to the goal. Not proven: the space was not closed."),
              std::string::npos)
        << report;
    // The same for any number of threads, word for word but the time it took.
    o.jobs = 1;
    const ExploreResult one = Explore(g.db, o);
    EXPECT_EQ(one.possibleDeadEnds, r.possibleDeadEnds);
}

TEST(ExploreGoalSearchTest, stopped_saysSoAndNothingIsNever) {
    TinyGame g;
    BellDoorGame(g);
    g.Location(9, "Vault");
    g.Entry(3, 22, AnyWordStar, {C(op::AT, 9), C(op::DONE)});  // never runs
    // Stopped at the first report of progress after a depth: always before the space closes.
    std::atomic<bool> stop{false};
    ExploreOptions o;
    o.goal = Goal("at 9");
    o.jobs = 2;
    o.progress = [&](const ExploreProgress& p) {
        if (p.depth >= 2) stop = true;
    };
    o.stop = &stop;
    const ExploreResult r = Explore(g.db, o);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.closed);
    EXPECT_FALSE(r.goalReached);
    EXPECT_EQ(r.deadStates, 0u);
    EXPECT_TRUE(r.possibleDeadEnds.empty());
    for (const auto* list : {&r.entries, &r.locations, &r.messages})
        for (const ExploreVerdict& v : *list) EXPECT_NE(v.kind, ExploreVerdict::Kind::Never);
    const std::string report = ExploreReportText(r, g.db);
    EXPECT_NE(report.find("Stopped: the search was stopped before the state space was closed"),
              std::string::npos)
        << report;
    for (const char* never :
         {"never runnable", "never visited", "never shown", "game is unwinnable"})
        EXPECT_EQ(report.find(never), std::string::npos) << never << "\n" << report;
}

}  // namespace
}  // namespace vm::testing
