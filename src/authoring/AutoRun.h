// The game's transcript tests and the checker, run by themselves after each change: on a copy
// of the game taken when the change settles, in one background thread, with one line for the
// main window ("5 tests pass · no errors · 1 note", or the first failure). A run under way is
// abandoned when a newer copy arrives; the UI thread only copies the game, it never waits for
// a run (the test files are read by the run).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "authoring/Checker.h"

namespace vm {

class ProjectDir;
struct GameDatabase;

// What one run found.
struct AutoRunResult {
    size_t tests = 0;   // test files
    size_t passed = 0;  // of them, passed
    // The first file (in the tests folder's order) that failed or could not be read: its name
    // and where or why ("turn 3 (line 12)", "line 2: ..."); empty when every file passed.
    std::string failedTest;
    std::string failedWhere;
    bool unreadable = false;  // the file could not be read, rather than failed
    check::Tally tally;
    std::string firstError;  // the first error diagnostic: "element: text", in UTF-8
};

// Which window the status line opens when clicked.
enum class AutoRunOpens : uint8_t { Tests, Check };

// In UTF-8: "5 tests pass · no errors · 1 note"; a failed test or a checker's error comes first
// instead: "win.vmt fails at turn 3 (line 12) · 4 of 5 tests pass · no errors".
std::string AutoRunStatus(const AutoRunResult& result);
// Tests when a test failed or could not be read, the Check window otherwise.
AutoRunOpens AutoRunTarget(const AutoRunResult& result);

class AutoRun {
  public:
    explicit AutoRun(ProjectDir& dir);
    // Abandons the run under way and waits for its thread, which stops at the next turn of a
    // test or between two checks.
    ~AutoRun();
    AutoRun(const AutoRun&) = delete;
    AutoRun& operator=(const AutoRun&) = delete;

    // The game has changed: copies it now, abandons the run under way and runs on the copy
    // with the test files as they are when the run begins. `ready` is called on the run's thread
    // when a result can be collected (never for an abandoned run).
    void Changed(const GameDatabase& game, std::function<void()> ready);
    // The same with a copy made already (never changed again).
    void Changed(std::shared_ptr<const GameDatabase> game, std::function<void()> ready);
    // The result of the newest run that finished, once; nullopt when there is none new.
    std::optional<AutoRunResult> Collect();
    // Whether a copy is waiting or being run.
    bool Busy() const;

  private:
    struct Job;
    void Work();

    ProjectDir& dir_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::unique_ptr<Job> pending_;  // the newest copy, not yet taken by the thread
    bool running_ = false;
    bool quit_ = false;
    std::atomic<bool> abandon_{false};  // the run under way is no longer wanted
    std::optional<AutoRunResult> result_;
    std::thread worker_;
};

}  // namespace vm
