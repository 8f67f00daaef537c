// The Explore window's background search: a run on a copy of the game, its paths made into
// tests that pass and into lines to replay, a stop that ends it honestly, and the report lines
// that name what an editor can open.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <new>

#include "authoring/ExploreRun.h"
#include "authoring/GardenGame.h"
#include "authoring/TestRunner.h"
#include "authoring/Transcript.h"
#include "platform/ProjectDir.h"

namespace vm::testing {
namespace {

struct Waiter {
    std::mutex m;
    std::condition_variable cv;
    bool changed = false;
    std::function<void()> Notify() {
        return [this] {
            const std::lock_guard<std::mutex> lock(m);
            changed = true;
            cv.notify_all();
        };
    }
    void Until(ExploreRun& run) {
        for (;;) {
            std::unique_lock<std::mutex> lock(m);
            ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(20), [this] { return changed; }));
            changed = false;
            lock.unlock();
            if (run.Collect()) return;
        }
    }
};

ExploreOptions EndGoal() {
    ExploreOptions o;
    std::string error;
    o.goal = *ParseGoal("end", error);
    o.jobs = 2;
    return o;
}

TEST(ExploreRunTest, aRunFindsThePathsAndTheyPlayAsTests) {
    TinyGame g;
    GardenGame(g);
    ExploreRun run;
    Waiter w;
    ASSERT_TRUE(run.Start(g.db, EndGoal(), w.Notify()));
    EXPECT_FALSE(run.Start(g.db, EndGoal(), {}));  // one at a time
    // The search has its own copy: an edit now is not what it explores.
    g.db.Messages.MessageList[0].Text = "Crack.";
    w.Until(run);
    ASSERT_TRUE(run.Result());
    EXPECT_TRUE(run.Result()->closed);

    const std::vector<ExploreFoundPath> paths = run.FoundPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].title, "Walkthrough to end (2 lines)");
    EXPECT_EQ(paths[0].file, "explore-walkthrough.vmt");
    EXPECT_EQ(paths[1].title, "Dead end 1: after \"BREAK DOOR\" at location 1");
    // END's question after the last line is the author's to answer.
    const PathReplay replay = run.Replay(paths[0].path);
    EXPECT_EQ(replay.lines, (std::vector<std::string>{"OPEN DOOR", "WIN"}));
    EXPECT_TRUE(replay.answers.empty());

    // Saved as a test in the tests folder, it passes; a folder that refuses says why.
    MemoryProjectDir dir;
    EXPECT_EQ(run.SaveTest(dir, paths[1]), "");
    const std::string text = dir.files.at("tests/explore-dead-end-1.vmt");
    EXPECT_NE(text.find("> BREAK DOOR\nSnap.\n"), std::string::npos) << text;
    TranscriptParse parsed = ParseTranscript(text);
    ASSERT_TRUE(parsed.transcript);
    EXPECT_TRUE(RunTranscript(*run.Game(), *parsed.transcript, {}).passed);
}

// A path played on a game edited since the search stops at the first line whose reply the
// search did not see; the boxes that line shows are the author's to answer.
TEST(ExploreRunTest, aPathOnAChangedGameStopsWhereTheRepliesPart) {
    TinyGame g;
    GardenGame(g);
    // OPEN DOOR asks for a key before it leads into the garden.
    g.db.Tables.TableAt(g.db.Tables.FindTable(3))
        .Table[0]
        .TableEntry.insert(
            g.db.Tables.TableAt(g.db.Tables.FindTable(3)).Table[0].TableEntry.begin() + 1,
            C(op::ANYKEY));
    ExploreRun run;
    Waiter w;
    ASSERT_TRUE(run.Start(g.db, EndGoal(), w.Notify()));
    w.Until(run);
    ASSERT_TRUE(run.Result());
    const ExplorePath walk = run.FoundPaths().at(0).path;
    ASSERT_EQ(run.Replay(walk).lines, (std::vector<std::string>{"OPEN DOOR", "WIN"}));
    ASSERT_EQ(run.Replay(walk).answers.size(), 1u);

    const auto on = [&](void (*edit)(GameDatabase&)) {
        GameDatabase now = g.db;
        edit(now);
        return run.ReplayOn(now, walk);
    };
    // Unchanged: the whole path, as Replay gives it.
    const ExploreReplayNow same = on([](GameDatabase&) {});
    EXPECT_FALSE(same.differsAt);
    EXPECT_EQ(same.replay.lines.size(), 2u);
    EXPECT_EQ(same.replay.answers.size(), 1u);
    // The garden's text comes after the key is pressed: the first line is the last played, and
    // its box is left to the author.
    const ExploreReplayNow garden =
        on([](GameDatabase& db) { db.Locations.LocationAt(1).Text = "Lawn"; });
    EXPECT_EQ(garden.differsAt, std::optional<size_t>(1));
    EXPECT_EQ(garden.typed, "OPEN DOOR");
    EXPECT_EQ(garden.replay.lines, (std::vector<std::string>{"OPEN DOOR"}));
    EXPECT_TRUE(garden.replay.answers.empty());
    // WIN says something first: both lines, the key's answer given.
    const ExploreReplayNow win = on([](GameDatabase& db) {
        auto& entry = db.Tables.TableAt(db.Tables.FindTable(3)).Table[2].TableEntry;
        entry.insert(entry.begin() + 1, C(op::MESSAGE, 1));
    });
    EXPECT_EQ(win.differsAt, std::optional<size_t>(2));
    EXPECT_EQ(win.replay.lines, (std::vector<std::string>{"OPEN DOOR", "WIN"}));
    EXPECT_EQ(win.replay.answers.size(), 1u);
    // A different start: nothing of the path is played.
    const ExploreReplayNow start =
        on([](GameDatabase& db) { db.Locations.LocationAt(0).Text = "Porch"; });
    EXPECT_EQ(start.differsAt, std::optional<size_t>(0));
    EXPECT_TRUE(start.replay.lines.empty() && start.replay.answers.empty());
}

TEST(ExploreRunTest, aStoppedRunSaysSoAndClaimsNothingNever) {
    TinyGame g;
    GardenGame(g);
    ExploreRun run;
    Waiter w;
    ExploreOptions o = EndGoal();
    // Stopped at its first report of progress, in the start's depth: the garden's depth is
    // still to come, so the search is always stopped before it closes.
    auto notify = w.Notify();
    std::atomic<bool> asked{false};
    ASSERT_TRUE(run.Start(g.db, o, [&] {
        if (!asked.exchange(true)) run.RequestStop();
        notify();
    }));
    w.Until(run);
    ASSERT_TRUE(run.Result());
    EXPECT_FALSE(run.Result()->closed);
    EXPECT_TRUE(run.Result()->stopped);
    for (const ExploreVerdict& v : run.Result()->entries)
        EXPECT_NE(v.kind, ExploreVerdict::Kind::Never);
    EXPECT_NE(ExploreSummaryText(*run.Result()).find("Stopped: "), std::string::npos);
    // A new run is not stopped by the old request.
    ASSERT_TRUE(run.Start(g.db, o, w.Notify()));
    w.Until(run);
    EXPECT_TRUE(run.Result()->closed);
}

TEST(ExploreRunTest, memoryRunningOutOnASearchThreadReachesTheCaller) {
    TinyGame g;
    GardenGame(g);
    ExploreOptions o = EndGoal();
    o.jobs = 4;
    // Progress is reported from the search's threads: a failure there must not end the
    // program, but come back to the caller once every thread has stopped.
    o.progress = [](const ExploreProgress&) { throw std::bad_alloc(); };
    EXPECT_THROW(Explore(g.db, o), std::bad_alloc);
}

TEST(ExploreRunTest, reportElementNamesTablesAndLocations) {
    using Kind = ExploreReportElement::Kind;
    const struct {
        const char* line;
        bool found;
        Kind kind;
        uint16_t number;
    } cases[] = {
        {"  Table 3, entry 5 [GET LAMP]: never runnable", true, Kind::Table, 3},
        {"Table 12, entry 1 [* *]: run by WEST", true, Kind::Table, 12},
        {"  Location 4: never visited", true, Kind::Location, 4},
        {"  Location 65535: visited by NORTH", true, Kind::Location, 65535},
        {"  Location 65536: visited", false, Kind::Location, 0},
        {"  Message 2: shown", false, Kind::Location, 0},
        {"Tables: 3", false, Kind::Table, 0},
        {"  Table , entry 1", false, Kind::Table, 0},
        {"", false, Kind::Table, 0},
    };
    for (const auto& c : cases) {
        const std::optional<ExploreReportElement> e = ReportElement(c.line);
        ASSERT_EQ(e.has_value(), c.found) << c.line;
        if (!e) continue;
        EXPECT_EQ(e->kind, c.kind) << c.line;
        EXPECT_EQ(e->number, c.number) << c.line;
    }
    // The entry a table's line names, from 0, for a breakpoint on it.
    EXPECT_EQ(ReportElement("  Table 3, entry 5 [GET LAMP]: never runnable")->entry, 4);
    EXPECT_EQ(ReportElement("  Table 3, entry 0 [GET LAMP]: never runnable")->entry, std::nullopt);
}

}  // namespace
}  // namespace vm::testing
