// The Tests window's model: the project's transcript test files, each passed, failed, not run
// or unreadable, run in the background on a copy of the game as it is in memory when the run
// starts (the author's unsaved edits included), with the coverage of the last run. Plain C++:
// the window only shows it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "authoring/TestRunner.h"

namespace vm {

class ProjectDir;
struct GameDatabase;

class TestSuite {
  public:
    enum class Status { NotRun, Queued, Passed, Failed, Error };
    struct File {
        std::string name;  // in the tests folder
        Status status = Status::NotRun;
        std::string error;  // why it cannot be read: "line 3: ..."
        TestResult result;  // of its last run
    };

    explicit TestSuite(ProjectDir& dir);
    // Stops a run under way: the files not started are left; the one playing ends first.
    ~TestSuite();
    TestSuite(const TestSuite&) = delete;
    TestSuite& operator=(const TestSuite&) = delete;

    // Lists the tests folder again (not the Test window's last game); a file still there
    // keeps its state. Nothing happens while a run is under way.
    void Refresh();
    const std::vector<File>& Files() const { return files_; }
    bool Running() const { return worker_.joinable(); }

    // Reads the files at `which` (all when empty) and runs them on a copy of `game` taken
    // now; a file that cannot be read is an Error at once. `changed` is called on the worker
    // thread whenever Collect has something to take in, the last time when the run is over.
    // False (nothing started) while another run is under way.
    bool Start(const GameDatabase& game, std::vector<size_t> which, std::function<void()> changed);
    // Takes in the results finished since the last call; true when the run is over.
    bool Collect();
    // Asks a run under way to stop without waiting for it: the file playing ends first, the
    // files not started go back to "not run", and the run's coverage says it was stopped.
    void RequestStop() {
        if (Running()) cancelled_ = true;
    }

    // Writes the game's replies into the turns of file `index` whose reply no longer matches
    // (BlessedTranscript with FailingTurns, as `vellumark-cli test --bless` does: the rest of
    // the file stays byte for byte, a file that passes is not written), and runs it again: it
    // then passes unless a check does not hold. "" when done, else why not. Nothing happens
    // while a run is under way.
    std::string Bless(const GameDatabase& game, size_t index);

    // What to show for a file: its error line, or where it failed and the diff, or that it
    // passed or was not run.
    std::vector<std::string> Details(size_t index) const;
    // "4 files: 2 passed, 1 failed, 1 not run" (errors and files under way when there are).
    std::string Summary() const;
    // The coverage report of the last run that ended ("" before the first).
    const std::string& Coverage() const { return coverage_; }

    // The table of the never-run entry that line `line` (from 0) of a coverage report
    // belongs to: its "Table N, entry M" line or a line of its listing.
    static std::optional<uint16_t> CoverageTable(const std::string& report, size_t line);
    // The same entry as table and position (from 0).
    static std::optional<std::pair<uint16_t, uint16_t>> CoverageEntry(const std::string& report,
                                                                      size_t line);
    // Which line of that entry's listing line `line` is, from 0 (one line per condact); nullopt
    // for its "Table N, entry M" line or a line of no never-run entry.
    static std::optional<size_t> CoverageListingLine(const std::string& report, size_t line);

  private:
    void Stop();
    // The test file `name` of the tests folder, read (its bytes into `bytes` when given) and
    // parsed; nullopt with `error` "line N: what is wrong" (line 0: it cannot be read).
    std::optional<Transcript> ReadTest(const std::string& name, std::string* bytes,
                                       std::string& error) const;

    ProjectDir& dir_;
    std::vector<File> files_;
    std::string coverage_;

    // The run under way: its own copy of the game, what it plays and what it has finished.
    struct Run;
    std::unique_ptr<Run> run_;
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;  // guards the finished results and `over` of run_
    std::thread worker_;
};

}  // namespace vm
