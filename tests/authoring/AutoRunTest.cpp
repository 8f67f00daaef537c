// The tests and checks that run by themselves: the status line for each outcome, a run over a
// tiny game with passing, failing and unreadable files and a checker's error, and a newer
// change that wins over the run under way.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "authoring/AutoRun.h"
#include "platform/ProjectDir.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

TEST(AutoRunStatus, SaysTheFirstFailureFirstAndOtherwiseTheCounts) {
    struct Case {
        AutoRunResult r;
        std::string text;
        AutoRunOpens opens;
    };
    AutoRunResult quiet;
    quiet.tests = 14;
    quiet.passed = 14;
    quiet.tally.notes = 1;
    AutoRunResult none;
    AutoRunResult one = none;
    one.tests = one.passed = 1;
    one.tally.warnings = 2;
    AutoRunResult failed = quiet;
    failed.passed = 13;
    failed.failedTest = "win.vmt";
    failed.failedWhere = "turn 3 (line 12)";
    failed.tally.errors = 1;
    failed.firstError = "table 3, entry 1 (HI): MES 40: there is no message 40";
    AutoRunResult unreadable = failed;
    unreadable.unreadable = true;
    unreadable.failedWhere = "line 2: no such check";
    AutoRunResult error = quiet;
    error.tally.errors = 2;
    error.firstError = "table 3, entry 1 (HI): MES 40: there is no message 40";
    const Case cases[] = {
        {quiet, "14 tests pass · no errors · 1 note", AutoRunOpens::Check},
        {none, "no tests · no errors", AutoRunOpens::Check},
        {one, "1 test passes · no errors · 2 warnings", AutoRunOpens::Check},
        {failed, "win.vmt fails at turn 3 (line 12) · 13 of 14 tests pass · 1 error · 1 note",
         AutoRunOpens::Tests},
        {unreadable,
         "win.vmt cannot be read: line 2: no such check · 13 of 14 tests pass · 1 error · 1 note",
         AutoRunOpens::Tests},
        {error,
         "2 errors · 1 note: table 3, entry 1 (HI): MES 40: there is no message 40 · 14 tests "
         "pass",
         AutoRunOpens::Check},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoRunStatus(c.r), c.text);
        EXPECT_EQ(AutoRunTarget(c.r), c.opens) << c.text;
    }
}

struct Fixture {
    TinyGame g;
    MemoryProjectDir dir;
    Fixture() {
        g.Word("HI", "Verb", 1);
        g.Location(1, "Hall");
        g.Message(1, "Hello.");
        g.Entry(3, 1, 0, {C(op::MESSAGE, 1)});
    }
    // Waits for the run to settle and takes its result.
    static AutoRunResult Settled(AutoRun& run) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (run.Busy() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::optional<AutoRunResult> r = run.Collect();
        EXPECT_TRUE(r.has_value());
        return r.value_or(AutoRunResult{});
    }
};

TEST(AutoRun, RunsTheTestsAndTheCheckerOnTheGameAsItIsNow) {
    Fixture f;
    f.dir.files = {{"tests/a-pass.vmt", "Hall\n> hi\nHello.\n"},
                   {"tests/b-fail.vmt", "Hall\n> hi\nGoodbye.\n"},
                   {"tests/c-bad.vmt", "> hi\n? flag x = 1\n"},
                   {"tests/last-game.vmt", "> hi\nnever run\n"}};
    AutoRun run(f.dir);
    int ready = 0;
    run.Changed(f.g.db, [&] { ++ready; });
    AutoRunResult r = Fixture::Settled(run);
    EXPECT_EQ(r.tests, 3u);
    EXPECT_EQ(r.passed, 1u);
    EXPECT_EQ(r.failedTest, "b-fail.vmt");
    EXPECT_EQ(r.failedWhere, "turn 1 (line 2)");
    EXPECT_FALSE(r.unreadable);
    EXPECT_EQ(r.tally.errors, 0u);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(run.Collect().has_value()) << "a result is collected once";

    // The failing file fixed, the passing one now failing, and a message the game lacks: the
    // unreadable file is the first that does not pass, and the checker's error is counted.
    f.dir.files.erase("tests/b-fail.vmt");
    f.g.db.Tables.TableAt(f.g.db.Tables.FindTable(3)).Table[0].TableEntry = {C(op::MESSAGE, 40)};
    run.Changed(f.g.db, nullptr);
    r = Fixture::Settled(run);
    EXPECT_EQ(r.tests, 2u);
    EXPECT_EQ(r.passed, 0u);
    EXPECT_EQ(r.failedTest, "a-pass.vmt");
    f.dir.files.erase("tests/a-pass.vmt");
    run.Changed(f.g.db, nullptr);
    r = Fixture::Settled(run);
    EXPECT_EQ(r.failedTest, "c-bad.vmt");
    EXPECT_TRUE(r.unreadable);
    EXPECT_EQ(r.tally.errors, 1u);
    EXPECT_NE(r.firstError.find("no message 40"), std::string::npos) << r.firstError;
}

TEST(AutoRun, TheNewestChangeWinsOverTheRunUnderWay) {
    Fixture f;
    // Enough files that the first run is still playing when the second change arrives.
    for (int i = 0; i < 300; ++i) {
        std::string lines = "Hall\n";
        for (int t = 0; t < 50; ++t) lines += "> hi\nHello.\n";
        f.dir.files["tests/t" + std::to_string(1000 + i) + ".vmt"] = lines;
    }
    AutoRun run(f.dir);
    run.Changed(f.g.db, nullptr);
    GameDatabase changed = f.g.db;
    f.g.db.Tables.TableAt(f.g.db.Tables.FindTable(3)).Table[0].TableEntry = {C(op::MESSAGE, 2)};
    f.g.Message(2, "Bye.");
    run.Changed(f.g.db, nullptr);
    const AutoRunResult r = Fixture::Settled(run);
    EXPECT_EQ(r.passed, 0u) << "the result is the newer game's";
    EXPECT_EQ(r.failedTest, "t1000.vmt");
    // A run abandoned by the program's end does not hold it up beyond the file playing.
    AutoRun ending(f.dir);
    ending.Changed(changed, nullptr);
}

}  // namespace
}  // namespace vm::testing
