// The Tests window's model: the tests folder listed without the last game, a run in the
// background on the game as it is in memory, each file passed, failed (with its diff) or
// unreadable (with its line), the coverage of the run, and the table a coverage line names.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>

#include "authoring/TestSuite.h"
#include "platform/ProjectDir.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

using Status = TestSuite::Status;

struct Suite {
    TinyGame g;
    MemoryProjectDir dir;
    TestSuite suite{dir};
    std::mutex m;
    std::condition_variable cv;
    bool changed = false;

    Suite() {
        g.Word("HI", "Verb", 1);
        g.Location(1, "Hall");
        g.Message(1, "Hello.");
        g.Entry(3, 1, 0, {C(op::MESSAGE, 1)});
        g.Entry(3, 2, 0, {C(op::DONE)});  // never run
        dir.files = {{"tests/pass.vmt", "Hall\n> hi\nHello.\n"},
                     {"tests/fail.vmt", "> hi\nGoodbye.\n"},
                     {"tests/bad.vmt", "> hi\n? flag x = 1\n"},
                     {"tests/last-game.vmt", "> hi\nnever run\n"},
                     {"Project.Loc", ""}};
        suite.Refresh();
    }
    // Runs and waits for the run to end, taking results in as they are announced; `stop`
    // asks the run to stop as soon as it has started.
    void RunAndWait(std::vector<size_t> which = {}, bool stop = false) {
        ASSERT_TRUE(suite.Start(g.db, std::move(which), [this] {
            const std::lock_guard<std::mutex> lock(m);
            changed = true;
            cv.notify_all();
        }));
        if (stop) suite.RequestStop();
        for (;;) {
            std::unique_lock<std::mutex> lock(m);
            ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(20), [this] { return changed; }));
            changed = false;
            lock.unlock();
            if (suite.Collect()) break;
        }
        EXPECT_FALSE(suite.Running());
    }
    std::vector<Status> Statuses() const {
        std::vector<Status> out;
        for (const TestSuite::File& f : suite.Files()) out.push_back(f.status);
        return out;
    }
};

TEST(TestSuiteTest, aRunMarksEachFileAndShowsWhyOneFailed) {
    Suite s;
    ASSERT_EQ(s.suite.Files().size(), 3u);
    EXPECT_EQ(s.suite.Files()[0].name, "bad.vmt");
    EXPECT_EQ(s.suite.Files()[1].name, "fail.vmt");
    EXPECT_EQ(s.suite.Files()[2].name, "pass.vmt");
    EXPECT_EQ(s.suite.Summary(), "3 files: 0 passed, 0 failed, 3 not run");
    EXPECT_TRUE(s.suite.Coverage().empty());

    s.RunAndWait();
    EXPECT_EQ(s.Statuses(), (std::vector<Status>{Status::Error, Status::Failed, Status::Passed}));
    EXPECT_EQ(s.suite.Summary(), "3 files: 1 passed, 1 failed, 1 error");
    ASSERT_EQ(s.suite.Details(0).size(), 1u);
    EXPECT_TRUE(
        s.suite.Details(0)[0].starts_with("bad.vmt, line 2: cannot read the check '? flag x = 1'"));
    EXPECT_EQ(s.suite.Details(1),
              (std::vector<std::string>{"fail.vmt: failed at turn 1 (line 1)", "> hi",
                                        "--- expected", "+++ actual", "-Goodbye.", "+Hello."}));
    EXPECT_EQ(s.suite.Details(2), (std::vector<std::string>{"pass.vmt: passed"}));
    EXPECT_NE(s.suite.Coverage().find("Table 3: 1 of 2 entries ran"), std::string::npos)
        << s.suite.Coverage();
    EXPECT_NE(s.suite.Coverage().find("Entries never run:\nTable 3, entry 2\n"), std::string::npos);
}

TEST(TestSuiteTest, oneFileRunsOnTheGameAsItIsNowAndOthersKeepTheirState) {
    Suite s;
    s.RunAndWait();
    // An edit not saved anywhere: the failing file's reply is now the game's.
    s.g.db.Messages.MessageList[0].Text = "Goodbye.";
    s.RunAndWait({1});
    EXPECT_EQ(s.Statuses(), (std::vector<Status>{Status::Error, Status::Passed, Status::Passed}));
    EXPECT_EQ(s.suite.Files()[2].result.passed, true);  // not run again: kept

    // A new file joins the list not run; a file gone leaves it.
    s.dir.files.erase("tests/bad.vmt");
    s.dir.files["tests/new.vmt"] = "> hi\n";
    s.suite.Refresh();
    EXPECT_EQ(s.Statuses(), (std::vector<Status>{Status::Passed, Status::NotRun, Status::Passed}));
}

TEST(TestSuiteTest, blessWritesTheGamesRepliesAndKeepsTheChecks) {
    Suite s;
    s.dir.files["tests/check.vmt"] = "# stays\n> hi\nGoodbye.\n? flag 100 = 1\n";
    s.suite.Refresh();  // bad, check, fail, pass
    EXPECT_EQ(s.suite.Bless(s.g.db, 2), "");
    EXPECT_EQ(s.dir.files.at("tests/fail.vmt"), "> hi\nHello.\n");  // the start is not given
    EXPECT_EQ(s.suite.Files()[2].status, Status::Passed);
    // A check that does not hold still fails; the comment and the check stay.
    EXPECT_EQ(s.suite.Bless(s.g.db, 1), "");
    EXPECT_EQ(s.dir.files.at("tests/check.vmt"), "# stays\n> hi\nHello.\n? flag 100 = 1\n");
    EXPECT_EQ(s.suite.Files()[1].status, Status::Failed);
    // A file that cannot be read is left as it is.
    const std::string bad = s.dir.files.at("tests/bad.vmt");
    EXPECT_EQ(s.suite.Bless(s.g.db, 0).rfind("line 2: ", 0), 0u);
    EXPECT_EQ(s.dir.files.at("tests/bad.vmt"), bad);
}

TEST(TestSuiteTest, aRunUnderWayRefusesAnotherAndStopsWhenTheSuiteGoes) {
    auto s = std::make_unique<Suite>();
    std::string many;
    for (int i = 0; i < 2000; ++i) many += "> hi\nHello.\n";
    for (int i = 0; i < 40; ++i) s->dir.files["tests/long" + std::to_string(i) + ".vmt"] = many;
    s->suite.Refresh();
    ASSERT_TRUE(s->suite.Start(s->g.db, {}, {}));
    EXPECT_FALSE(s->suite.Start(s->g.db, {}, {}));
    EXPECT_TRUE(s->suite.Running());
    s.reset();  // joins the worker; files not started are not played
}

TEST(TestSuiteTest, aStoppedRunLeavesTheFilesNotStartedAsNotRun) {
    Suite s;
    std::string many;
    for (int i = 0; i < 2000; ++i) many += "> hi\nHello.\n";
    for (int i = 0; i < 60; ++i) s.dir.files["tests/long" + std::to_string(i) + ".vmt"] = many;
    s.suite.Refresh();
    s.suite.RequestStop();   // nothing runs: asks nothing of the next run
    s.RunAndWait({}, true);  // the files under way end, the rest are not started
    size_t notRun = 0;
    for (const TestSuite::File& f : s.suite.Files()) {
        EXPECT_NE(f.status, Status::Queued) << f.name;
        notRun += f.status == Status::NotRun;
    }
    EXPECT_GT(notRun, 0u);
    EXPECT_TRUE(s.suite.Coverage().starts_with("The run was stopped")) << s.suite.Coverage();

    // The next run is not stopped.
    s.RunAndWait({0, 1});
    EXPECT_EQ(s.suite.Files()[1].status, Status::Failed);
}

TEST(TestSuiteTest, coverageTableFindsTheEntryALineBelongsTo) {
    const std::string report =
        "Coverage\n  Table 3: 1 of 2 entries ran\n\nEntries never run:\nTable 3, entry 2\n"
        "  *          *          DONE\nTable 12, entry 1\n  X  Y  MES 1\n  MESSAGE 2\n\n"
        "Locations never visited:\n  2 Cellar\n";
    const struct {
        size_t line;
        std::optional<uint16_t> table;
    } cases[] = {
        {0, std::nullopt}, {1, std::nullopt},  {3, std::nullopt}, {4, 3}, {5, 3}, {6, 12}, {8, 12},
        {9, std::nullopt}, {11, std::nullopt}, {99, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(TestSuite::CoverageTable(report, c.line), c.table) << "line " << c.line;
    // The entry too, from 0, for a breakpoint on it.
    using Entry = std::optional<std::pair<uint16_t, uint16_t>>;
    EXPECT_EQ(TestSuite::CoverageEntry(report, 5), (Entry{{3, 1}}));
    EXPECT_EQ(TestSuite::CoverageEntry(report, 8), (Entry{{12, 0}}));
    EXPECT_EQ(TestSuite::CoverageEntry(report, 1), Entry{});
    EXPECT_EQ(TestSuite::CoverageEntry("Table 3, entry 0\n", 0), Entry{});
}

}  // namespace
}  // namespace vm::testing
