// The Tests window's model and its background run.
#include "authoring/TestSuite.h"

#include <algorithm>
#include <charconv>

#include "authoring/Coverage.h"
#include "authoring/CoverageReport.h"
#include "authoring/Recording.h"
#include "authoring/Transcript.h"
#include "database/GameDatabase.h"
#include "platform/ProjectDir.h"

namespace vm {

// Plays transcript tests on a worker thread and brings the outcome back to the thread that uses
// the suite. Start copies the game into a Run, parses the chosen files and launches the worker,
// which adds results to the Run under the mutex and calls `changed`. Collect then moves them into
// files_ and, when the run is over, joins the worker and drops the Run. The worker never touches
// files_ or coverage_, so they need no lock. Running() stays true until Collect or Stop has
// joined, and meanwhile Start, Refresh and Bless do nothing.
struct TestSuite::Run {
    explicit Run(const GameDatabase& g) : game(g) {}
    GameDatabase game;
    std::vector<Transcript> transcripts;
    std::vector<size_t> fileOf;  // each transcript's index in files_
    CoverageCollector collector;
    // Guarded by the suite's mutex.
    std::vector<std::pair<size_t, TestResult>> finished;
    std::string coverage;
    bool over = false;
};

TestSuite::TestSuite(ProjectDir& dir) : dir_(dir) {}

TestSuite::~TestSuite() {
    Stop();
}

// The flag comes first, so that the join waits just for files already playing. The Run goes after
// the join because the worker holds a reference to it; results not yet collected go with it.
void TestSuite::Stop() {
    cancelled_ = true;
    if (worker_.joinable()) worker_.join();
    run_.reset();
    cancelled_ = false;
}

std::optional<Transcript> TestSuite::ReadTest(const std::string& name, std::string* bytes,
                                              std::string& error) const {
    std::string why;
    const std::optional<std::string> read = dir_.Read(std::string(TestsFolder) + "/" + name, why);
    if (!read) {
        error = "line 0: " + why;
        return std::nullopt;
    }
    TranscriptParse parsed = ParseTranscript(*read);
    if (!parsed.transcript) {
        error = "line " + std::to_string(parsed.error.line) + ": " + parsed.error.what;
        return std::nullopt;
    }
    // The bytes are handed out only when the parse succeeded; on failure the caller's string is
    // left as it was.
    if (bytes) *bytes = *read;
    // The transcript is a member of a local, which a plain return would copy, hence the move.
    return std::move(parsed.transcript);
}

void TestSuite::Refresh() {
    // A run keeps indices into files_, so the list must not be reordered or shortened under it.
    if (Running()) return;
    std::vector<File> listed;
    for (const std::string& name : dir_.FolderFiles(TestsFolder, TranscriptExtension)) {
        if (name == LastGameFile) continue;
        const auto old = std::find_if(files_.begin(), files_.end(),
                                      [&](const File& f) { return f.name == name; });
        if (old != files_.end()) {
            listed.push_back(std::move(*old));
        } else {
            listed.emplace_back();
            listed.back().name = name;
        }
    }
    files_ = std::move(listed);
}

bool TestSuite::Start(const GameDatabase& game, std::vector<size_t> which,
                      std::function<void()> changed) {
    if (Running()) return false;
    if (which.empty())
        for (size_t i = 0; i < files_.size(); ++i) which.push_back(i);
    run_ = std::make_unique<Run>(game);
    for (const size_t i : which) {
        // An index past the end is skipped without an error, and the other files still run.
        if (i >= files_.size()) continue;
        File& f = files_[i];
        f.error.clear();
        f.result = {};
        std::optional<Transcript> transcript = ReadTest(f.name, nullptr, f.error);
        if (!transcript) {
            f.status = Status::Error;
        } else {
            f.status = Status::Queued;
            run_->transcripts.push_back(std::move(*transcript));
            // Kept in step with `transcripts`, since an unreadable file leaves a gap: if file 1 of
            // 0, 1, 2 fails to parse, fileOf is {0, 2} and the result of transcript 1 goes to file
            // 2.
            run_->fileOf.push_back(i);
        }
    }
    Run& run = *run_;
    worker_ = std::thread([this, &run, changed = std::move(changed)] {
        std::vector<const Transcript*> playing;
        // These pointers stay valid because nothing is added to the vector once the worker has
        // started.
        for (const Transcript& t : run.transcripts) playing.push_back(&t);
        TestRunOptions options;
        options.cancelled = &cancelled_;
        options.onGame = [&run](GameRuntime& g) { run.collector.Attach(g); };
        // One core stays with the desktop.
        const unsigned jobs = std::max(2u, std::thread::hardware_concurrency()) - 1;
        // `jobs` is at least 1: an unknown core count is reported as 0, raised to 2 and leaves 1,
        // while 8 cores leave 7.
        RunTranscripts(run.game, playing, options, jobs, [&](size_t k, const TestResult& r) {
            {
                // The lock ends before `changed` is called, so a thread woken by it can enter
                // Collect at once.
                const std::lock_guard<std::mutex> lock(mutex_);
                run.finished.emplace_back(run.fileOf[k], r);
            }
            if (changed) changed();
        });
        // The report is built before the lock is taken, so Collect is held up only for the move
        // below.
        std::string coverage = CoverageText(run.collector.Total(), run.game);
        if (cancelled_)
            coverage =
                "The run was stopped: this is what the files that ran reached.\n\n" + coverage;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            run.coverage = std::move(coverage);
            // Set under the same lock as the coverage, so whoever sees `over` also finds the
            // report in place.
            run.over = true;
        }
        // Collect may already be joining this thread here, so `changed` must not wait for the
        // thread that calls Collect.
        if (changed) changed();
    });
    return true;
}

bool TestSuite::Collect() {
    // Without a run there is nothing to wait for, which counts as over.
    if (!run_) return true;
    bool over;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [index, result] : run_->finished) {
            files_[index].status = result.passed ? Status::Passed : Status::Failed;
            files_[index].result = std::move(result);
        }
        run_->finished.clear();
        over = run_->over;
        if (over) coverage_ = std::move(run_->coverage);
    }
    if (!over) return false;
    // The worker may still be in its last `changed` call. It must have ended before the Run it
    // refers to is destroyed, and the join is also what turns Running() false.
    worker_.join();
    run_.reset();
    // Every finished result was taken in above, so a file still queued was never started.
    for (File& f : files_)
        if (f.status == Status::Queued) f.status = Status::NotRun;
    // Left set, the flag would cancel the next run before its first file.
    cancelled_ = false;
    return true;
}

// Plays on the calling thread and returns when done, unlike Start. An empty answer means the
// replies are in the file, not that it passes: a check may still fail, which the status shows.
std::string TestSuite::Bless(const GameDatabase& game, size_t index) {
    if (Running()) return "the tests are running";
    if (index >= files_.size()) return "there is no such test file";
    File& f = files_[index];
    std::string bytes, error;
    const std::optional<Transcript> transcript = ReadTest(f.name, &bytes, error);
    if (!transcript) return error;
    TestRunOptions blessing;
    blessing.bless = true;
    const TestResult played = RunTranscript(game, *transcript, blessing);
    const std::string blessed =
        BlessedTranscript(*transcript, played.replies, BlessScope::FailingTurns);
    if (blessed != bytes && !dir_.WriteInFolder(TestsFolder, f.name, blessed, error)) return error;
    // As it reads now: the replies are the game's, the checks as they were.
    const TranscriptParse again = ParseTranscript(blessed);
    f.error.clear();
    // If the new text does not parse, the result of the blessing run is kept instead.
    f.result = again.transcript ? RunTranscript(game, *again.transcript, {}) : played;
    f.status = f.result.passed ? Status::Passed : Status::Failed;
    return "";
}

std::vector<std::string> TestSuite::Details(size_t index) const {
    if (index >= files_.size()) return {};
    const File& f = files_[index];
    switch (f.status) {
        case Status::NotRun:
            return {f.name + ": not run"};
        case Status::Queued:
            return {f.name + ": running"};
        case Status::Passed:
            return {f.name + ": passed"};
        case Status::Error:
            return {f.name + ", " + f.error};
        case Status::Failed:
            break;
    }
    std::vector<std::string> out{f.name + ": failed at " + FailedTurnName(f.result)};
    for (std::string& line : FailureLines(f.result, true)) out.push_back(std::move(line));
    return out;
}

std::string TestSuite::Summary() const {
    // One slot per Status value, indexed by the enum; a new status needs a larger array.
    size_t counts[5] = {};
    for (const File& f : files_) ++counts[static_cast<int>(f.status)];
    std::string s = std::to_string(files_.size()) + (files_.size() == 1 ? " file: " : " files: ") +
                    std::to_string(counts[static_cast<int>(Status::Passed)]) + " passed, " +
                    std::to_string(counts[static_cast<int>(Status::Failed)]) + " failed";
    if (const size_t e = counts[static_cast<int>(Status::Error)])
        s += ", " + std::to_string(e) + (e == 1 ? " error" : " errors");
    if (const size_t q = counts[static_cast<int>(Status::Queued)])
        s += ", " + std::to_string(q) + " running";
    if (const size_t n = counts[static_cast<int>(Status::NotRun)])
        s += ", " + std::to_string(n) + " not run";
    return s;
}

std::optional<uint16_t> TestSuite::CoverageTable(const std::string& report, size_t line) {
    const auto entry = CoverageEntry(report, line);
    return entry ? std::optional<uint16_t>(entry->first) : std::nullopt;
}

namespace {

// The entry's heading at or above line `line` of a coverage report, within the list of entries
// never run: its table, its position (from 0) and the heading's own line.
struct CoverageHeading {
    uint16_t table, entry;
    size_t line;
};
std::optional<CoverageHeading> HeadingAbove(const std::string& report, size_t line) {
    std::vector<std::string_view> lines;
    // The `<=` gives a text that ends in a newline one last empty line. For "a\nb" the lines start
    // at 0 and 2, and pos 4 ends the loop.
    for (size_t pos = 0; pos <= report.size();) {
        const size_t end = std::min(report.find('\n', pos), report.size());
        lines.emplace_back(report.data() + pos, end - pos);
        pos = end + 1;
    }
    if (line >= lines.size()) return std::nullopt;
    // Walks upward from `line` to 0; testing before the decrement keeps the unsigned index from
    // wrapping.
    for (size_t i = line + 1; i-- > 0;) {
        const std::string_view l = lines[i];
        // A blank line or a section title ends the search, so a line outside the list is not
        // credited to a heading further up.
        if (l.empty() || l.ends_with(':')) return std::nullopt;
        if (!l.starts_with("Table ")) continue;
        uint16_t number = 0, entry = 0;
        const char* first = l.data() + 6;
        const auto [end, ec] = std::from_chars(first, l.data() + l.size(), number);
        if (ec != std::errc() || end == first || std::string_view(end, 7) != ", entry")
            return std::nullopt;
        const char* at = end + 7;
        while (at < l.data() + l.size() && *at == ' ') ++at;
        const auto [last, ec2] = std::from_chars(at, l.data() + l.size(), entry);
        // Entries are counted from 1 in the report and from 0 in the result: "Table 5, entry 3"
        // gives table 5, position 2. Entry 0 would wrap, so it is refused.
        if (ec2 != std::errc() || last == at || entry == 0) return std::nullopt;
        return CoverageHeading{number, static_cast<uint16_t>(entry - 1), i};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<uint16_t, uint16_t>> TestSuite::CoverageEntry(const std::string& report,
                                                                      size_t line) {
    const std::optional<CoverageHeading> h = HeadingAbove(report, line);
    if (!h) return std::nullopt;
    return std::pair<uint16_t, uint16_t>{h->table, h->entry};
}

std::optional<size_t> TestSuite::CoverageListingLine(const std::string& report, size_t line) {
    const std::optional<CoverageHeading> h = HeadingAbove(report, line);
    if (!h || h->line == line) return std::nullopt;
    return line - h->line - 1;
}

}  // namespace vm
