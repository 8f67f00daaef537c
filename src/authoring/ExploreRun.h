// An exploration run in the background for the Explore window: the search on a copy of the game
// taken when it starts, on a thread of its own, with its latest progress, a stop that does not
// wait, and the paths it found made into tests and into lines to replay in the Test window.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "authoring/Explore.h"
#include "authoring/ExploreReport.h"

namespace vm {

class ProjectDir;
struct GameDatabase;

// A path the window offers: the walkthrough or the way into one group of dead ends.
struct ExploreFoundPath {
    std::string title;  // "Walkthrough to end (5 lines)", "Dead end 2: after GET KEY at 3"
    std::string file;   // the test's name in the tests folder
    ExplorePath path;
};

// What a line of the report names that an editor can open: an entry's table or a location.
struct ExploreReportElement {
    enum class Kind { Table, Location } kind;
    uint16_t number;
    std::optional<uint16_t> entry = std::nullopt;  // Table: the entry named, from 0
};
// "  Table 3, entry 5 [...]: never runnable" names table 3 (its entry 5); "  Location 4: ..."
// location 4.
std::optional<ExploreReportElement> ReportElement(const std::string& line);

// A path of a search played on the game as it is now, which may have changed since: up to and
// including its first line whose reply is not the one the search saw.
struct ExploreReplayNow {
    PathReplay replay;  // what to play in the Test window (as ExploreRun::Replay gives it)
    // Where the replies part: nullopt nowhere, 0 at the start of the game, N at the path's
    // N-th line (from 1), which is played last.
    std::optional<size_t> differsAt;
    std::string typed;  // that line
};

class ExploreRun {
  public:
    ExploreRun() = default;
    // Stops a search under way and waits for it.
    ~ExploreRun();
    ExploreRun(const ExploreRun&) = delete;
    ExploreRun& operator=(const ExploreRun&) = delete;

    // Explores a copy of `game` taken now. `changed` is called on the search's thread when
    // there is new progress and once more when the search is over. False (nothing started)
    // while a search is under way.
    bool Start(const GameDatabase& game, ExploreOptions options, std::function<void()> changed);
    bool Running() const { return worker_.joinable(); }
    // The search ends with what it has closed; its verdicts say it was stopped.
    void RequestStop() { stop_ = true; }
    ExploreProgress Progress() const;
    // True when the search is over (or none was started); Result() then holds its findings.
    bool Collect();

    // Why the last search ended without a result ("" when it has one): the memory ran out.
    const std::string& Failure() const { return failure_; }
    // The last search that ended, and the game it explored.
    const ExploreResult* Result() const { return result_.get(); }
    const GameDatabase* Game() const { return explored_.get(); }

    // The walkthrough (when one was found), each group of dead ends and each possible dead end,
    // in the report's order.
    std::vector<ExploreFoundPath> FoundPaths() const;
    // What to play in the Test window to come to the end of `path`: its lines and the answers
    // of the boxes on the way, but not of those the last line shows, which the author sees and
    // answers.
    PathReplay Replay(const ExplorePath& path) const;
    // The path as `now` plays it: every line while the replies are those the search saw, up to
    // the first that is not (nothing but the start when the start differs).
    ExploreReplayNow ReplayOn(const GameDatabase& now, const ExplorePath& path) const;
    // The path as a transcript test in the tests folder of `dir` ("" when written, else why
    // not).
    std::string SaveTest(ProjectDir& dir, const ExploreFoundPath& found) const;

  private:
    std::unique_ptr<GameDatabase> game_;      // the copy a search under way explores
    std::unique_ptr<GameDatabase> explored_;  // the copy the last result belongs to
    std::unique_ptr<ExploreResult> result_;
    std::unique_ptr<ExploreResult> finished_;  // handed over by the search's thread
    bool finishedFailed_ = false;              // with finished_: it ran out of memory
    std::string failure_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;  // guards progress_ and finished_
    ExploreProgress progress_;
    std::thread worker_;
};

}  // namespace vm
