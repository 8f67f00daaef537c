// The Explore window's background search.
#include "authoring/ExploreRun.h"

#include <new>

#include "authoring/ExploreReport.h"
#include "authoring/Recording.h"
#include "authoring/TestRunner.h"
#include "authoring/Transcript.h"
#include "database/GameDatabase.h"
#include "platform/ProjectDir.h"

namespace vm {

namespace {

// The number after `word` at the start of `line` (spaces before it skipped), ended by `end`.
std::optional<uint16_t> NumberAfter(const std::string& line, const std::string& word, char end) {
    // An empty or all-blank line gives npos here. Leading spaces are skipped because report lines
    // are indented and the part after a comma begins with one.
    size_t i = line.find_first_not_of(' ');
    if (i == std::string::npos || line.compare(i, word.size(), word) != 0) return std::nullopt;
    i += word.size();
    uint32_t n = 0;
    size_t digits = 0;
    // Reading at most six digits keeps n at 999999 or less, so it cannot wrap before the range
    // test. A seventh digit stays unread and then fails the test against `end`.
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 6; ++i, ++digits)
        n = n * 10 + static_cast<uint32_t>(line[i] - '0');
    if (digits == 0 || n > 65535 || i >= line.size() || line[i] != end) return std::nullopt;
    return static_cast<uint16_t>(n);
}

}  // namespace

std::optional<ExploreReportElement> ReportElement(const std::string& line) {
    if (const auto table = NumberAfter(line, "Table ", ',')) {
        ExploreReportElement e{ExploreReportElement::Kind::Table, *table};
        // NumberAfter accepted the line only with a comma right after the number, so this search
        // cannot come back empty.
        const size_t comma = line.find(',');
        // The report counts entries from 1, the element from 0: " entry 5 [" gives 4. Entry 0 or
        // other text after the comma leaves `entry` empty, and the element still names the table.
        if (const auto entry = NumberAfter(line.substr(comma + 1), "entry ", ' ');
            entry && *entry > 0)
            e.entry = static_cast<uint16_t>(*entry - 1);
        return e;
    }
    if (const auto location = NumberAfter(line, "Location ", ':'))
        return ExploreReportElement{ExploreReportElement::Kind::Location, *location};
    return std::nullopt;
}

// The flag goes up before the join so that the search can end early. The join itself is needed
// because the thread uses this object's members, and destroying a joinable std::thread terminates
// the program.
ExploreRun::~ExploreRun() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

bool ExploreRun::Start(const GameDatabase& game, ExploreOptions options,
                       std::function<void()> changed) {
    // A search that is over still counts as running until Collect joins it, so Collect has to come
    // before the next Start. Assigning to worker_ while it is joinable would terminate the
    // program.
    if (Running()) return false;
    stop_ = false;
    game_ = std::make_unique<GameDatabase>(game);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        progress_ = {};
        finished_.reset();
    }
    options.stop = &stop_;
    // `changed` is copied into this callback because the thread's lambda below moves the original
    // away.
    options.progress = [this, changed](const ExploreProgress& p) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            progress_ = p;
        }
        // Called after the lock is released, so `changed` may call Progress(), which takes the
        // same non-recursive mutex.
        if (changed) changed();
    };
    // The thread leaves its outcome in finished_ and finishedFailed_ and does not touch result_ or
    // explored_, so the previous findings stay readable during a search. `changed` must not call
    // Collect from here, as the thread would then join itself.
    worker_ = std::thread([this, options = std::move(options), changed = std::move(changed)] {
        std::unique_ptr<ExploreResult> result;
        bool failed = false;
        // An exception that leaves a thread's function terminates the program, so running out of
        // memory becomes a flag, which Collect turns into a message.
        try {
            result = std::make_unique<ExploreResult>(Explore(*game_, options));
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (result) {
                progress_.states = result->states;
                progress_.depth = result->depth;
            }
            finished_ = std::move(result);
            finishedFailed_ = failed;
        }
        if (changed) changed();
    });
    return true;
}

ExploreProgress ExploreRun::Progress() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return progress_;
}

// Suited to polling: it returns false at once until the thread has handed over, then does the join
// that lets Start run again.
bool ExploreRun::Collect() {
    if (!Running()) return true;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!finished_ && !finishedFailed_) return false;
    }
    worker_.join();  // the search's thread has handed over and is ending
    // No lock is needed from here on, since after the join the search's thread can no longer write
    // these members.
    if (finishedFailed_) {
        failure_ =
            "The memory ran out before the search ended. Give it fewer states or fewer lines.";
        result_.reset();
        explored_.reset();
        game_.reset();
    } else {
        failure_.clear();
        // The result and its game move together, because the result's paths are replayed on the
        // very game they were found in.
        result_ = std::move(finished_);
        explored_ = std::move(game_);
    }
    finishedFailed_ = false;
    return true;
}

std::vector<ExploreFoundPath> ExploreRun::FoundPaths() const {
    std::vector<ExploreFoundPath> paths;
    if (!result_) return paths;
    const ExploreResult& r = *result_;
    if (r.goalReached) {
        const size_t n = r.walkthrough.size();
        paths.push_back({"Walkthrough to " + GoalText(r.goal) + " (" + std::to_string(n) +
                             (n == 1 ? " line" : " lines") +
                             (r.shortest ? ")" : ", not the shortest)"),
                         "explore-walkthrough.vmt", r.walkthrough});
    }
    for (size_t i = 0; i < r.deadEnds.size(); ++i) {
        const ExploreDeadEndGroup& g = r.deadEnds[i];
        // The number counts from 1, so index 0 is saved as explore-dead-end-1.vmt. Possible dead
        // ends have a count and a file prefix of their own, which keeps the names apart.
        const std::string number = std::to_string(i + 1);
        paths.push_back({"Dead end " + number + ": after \"" + MoveText(r, g.line) +
                             "\" at location " + std::to_string(g.location),
                         "explore-dead-end-" + number + ".vmt", g.firstPath});
    }
    for (size_t i = 0; i < r.possibleDeadEnds.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        paths.push_back({"Possible dead end " + number + ": " + PathText(r, r.possibleDeadEnds[i]),
                         "explore-possible-dead-end-" + number + ".vmt", r.possibleDeadEnds[i]});
    }
    return paths;
}

PathReplay ExploreRun::Replay(const ExplorePath& path) const {
    if (!result_ || !explored_) return {};
    PathReplay replay = ReplayOf(*explored_, *result_, path);
    if (!path.empty()) {
        // The last line's answers are the tail of the list: if the whole path needs three and the
        // path without its last line two, the third is cut. An empty path keeps the answers of the
        // boxes the start shows.
        const ExplorePath before(path.begin(), path.end() - 1);
        replay.answers.resize(ReplayOf(*explored_, *result_, before).answers.size());
    }
    return replay;
}

ExploreReplayNow ExploreRun::ReplayOn(const GameDatabase& now, const ExplorePath& path) const {
    ExploreReplayNow out;
    out.replay = Replay(path);
    if (!result_ || !explored_) return out;
    // The path with the replies of the game it was found in, as a test of the game as it is.
    std::string error;
    const std::string text = PathTranscript(*explored_, *result_, path, "", error);
    const TranscriptParse parsed = ParseTranscript(text);
    if (text.empty() || !parsed.transcript) return out;
    const TestResult played = RunTranscript(now, *parsed.transcript, TestRunOptions{});
    if (played.passed) return out;
    if (played.turn <= 0 || path.empty()) {
        out.differsAt = 0;
        out.replay = {};
        return out;
    }
    // The test's turns are its typed lines and the answers of the boxes between them: turn T
    // is the path's line j with the most answers before it such that line j is typed at or
    // before T. Line j is typed as turn j + 1 + (the answers given before it).
    const auto typedAt = [&](size_t j) {
        const ExplorePath before(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(j));
        return j + 1 + ReplayOf(*explored_, *result_, before).answers.size();
    };
    const size_t turn = static_cast<size_t>(played.turn);
    size_t lo = 0, hi = path.size();  // the line sought is in [lo, hi)
    // typedAt grows with j, so the line can be found by halving. Take three lines where the second
    // shows one box: they are typed at turns 1, 2 and 4. For turn 3, mid 1 moves lo to 1, mid 2
    // moves hi to 2, and differsAt becomes 2.
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (typedAt(mid) <= turn) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    const ExplorePath upTo(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(lo + 1));
    out.replay = Replay(upTo);
    out.differsAt = lo + 1;
    out.typed = out.replay.lines.empty() ? std::string() : out.replay.lines.back();
    return out;
}

std::string ExploreRun::SaveTest(ProjectDir& dir, const ExploreFoundPath& found) const {
    if (!result_ || !explored_) return "nothing has been explored yet";
    std::string error;
    const std::string text = PathTranscript(
        *explored_, *result_, found.path,
        found.title + ", found by exploring the game (goal \"" + GoalText(result_->goal) + "\").",
        error);
    // An empty answer from this method means success, so a failure without a message needs a text
    // of its own. Nothing is written in that case.
    if (text.empty()) return error.empty() ? "the path does not play through" : error;
    if (!dir.WriteInFolder(TestsFolder, found.file, text, error)) return error;
    return "";
}

}  // namespace vm
