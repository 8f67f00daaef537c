// The tests and checks that run by themselves, and their status line.
#include "authoring/AutoRun.h"

#include <algorithm>

#include "authoring/Recording.h"
#include "authoring/TestRunner.h"
#include "authoring/Transcript.h"
#include "database/GameDatabase.h"
#include "platform/GameCharset.h"
#include "platform/ProjectDir.h"

namespace vm {

namespace {

// Zero is written as "no" with the plural form, so 0, 1 and 3 give "no errors", "1 error" and "3
// errors".
std::string Count(size_t n, const char* one, const char* many) {
    return n == 0 ? std::string("no ") + many : std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string AutoRunStatus(const AutoRunResult& r) {
    std::string tests;
    if (r.tests == 0)
        tests = "no tests";
    else if (r.passed == r.tests)
        tests = r.tests == 1 ? "1 test passes" : std::to_string(r.tests) + " tests pass";
    else
        tests = std::to_string(r.passed) + " of " + std::to_string(r.tests) +
                (r.tests == 1 ? " test passes" : " tests pass");
    std::string checks = Count(r.tally.errors, "error", "errors");
    // The error count is shown even when it is zero; warnings and notes appear only when there are
    // some.
    if (r.tally.warnings) checks += " · " + Count(r.tally.warnings, "warning", "warnings");
    if (r.tally.notes) checks += " · " + Count(r.tally.notes, "note", "notes");

    // A failed or unreadable test goes before the checker's errors, which then show only as a
    // count. AutoRunTarget tests the same field, so the line and the window it opens agree.
    if (!r.failedTest.empty()) {
        const std::string failure =
            r.failedTest + (r.unreadable ? " cannot be read: " : " fails at ") + r.failedWhere;
        return failure + " · " + tests + " · " + checks;
    }
    if (r.tally.errors) return checks + ": " + r.firstError + " · " + tests;
    return tests + " · " + checks;
}

AutoRunOpens AutoRunTarget(const AutoRunResult& r) {
    return r.failedTest.empty() ? AutoRunOpens::Check : AutoRunOpens::Tests;
}

// One copy of the game.
struct AutoRun::Job {
    std::shared_ptr<const GameDatabase> game;
    std::function<void()> ready;
};

namespace {

// A test file as the run read it: a transcript, or why not.
struct TestFile {
    std::string name;
    std::optional<Transcript> transcript;
    std::string error;
};

// The test files, read and parsed; stops early once `abandoned` is set.
std::vector<TestFile> ReadTests(const ProjectDir& dir, const std::atomic<bool>& abandoned) {
    std::vector<TestFile> files;
    for (const std::string& name : dir.FolderFiles(TestsFolder, TranscriptExtension)) {
        // The flag is polled once per file, so an abandoned run gets a shortened list; Work does
        // not publish such a run.
        if (abandoned) break;
        if (name == LastGameFile) continue;
        TestFile& f = files.emplace_back();
        f.name = name;
        std::string why;
        const std::optional<std::string> bytes =
            dir.Read(std::string(TestsFolder) + "/" + name, why);
        // A file that cannot be read or parsed keeps its place in the list, so it counts among the
        // tests and can be the first failure.
        if (!bytes) {
            f.error = why;
            continue;
        }
        TranscriptParse parsed = ParseTranscript(*bytes);
        if (parsed.transcript)
            f.transcript = std::move(parsed.transcript);
        else
            f.error = "line " + std::to_string(parsed.error.line) + ": " + parsed.error.what;
    }
    return files;
}

}  // namespace

// The thread starts in the body, once all members are initialised, because Work uses the mutex,
// the flags and the condition variable at once.
AutoRun::AutoRun(ProjectDir& dir) : dir_(dir) {
    worker_ = std::thread([this] { Work(); });
}

// The flags are set under the mutex, so the thread cannot miss them between testing its wait
// condition and going to sleep. The join must come after the lock is released, since a run takes
// the mutex once more to finish.
AutoRun::~AutoRun() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        abandon_ = true;
        pending_.reset();
    }
    wake_.notify_all();
    worker_.join();
}

void AutoRun::Changed(const GameDatabase& game, std::function<void()> ready) {
    Changed(std::make_shared<const GameDatabase>(game), std::move(ready));
}

void AutoRun::Changed(std::shared_ptr<const GameDatabase> game, std::function<void()> ready) {
    auto job = std::make_unique<Job>();
    job->game = std::move(game);
    job->ready = std::move(ready);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Only one job waits: a newer copy replaces one not yet taken, whose `ready` is then never
        // called.
        pending_ = std::move(job);
        if (running_) abandon_ = true;
    }
    wake_.notify_all();
}

std::optional<AutoRunResult> AutoRun::Collect() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::optional<AutoRunResult> r = std::move(result_);
    // Moving from an optional leaves it engaged, so without the reset a second call would hand out
    // an emptied result.
    result_.reset();
    return r;
}

bool AutoRun::Busy() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return running_ || pending_;
}

void AutoRun::Work() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || pending_; });
            if (quit_) return;
            // Taking the job, clearing the flag and marking the run happen under one lock, so
            // Changed sees the job either as waiting, to replace, or as running, to abandon.
            job = std::move(pending_);
            abandon_ = false;
            running_ = true;
        }
        const std::vector<TestFile> files = ReadTests(dir_, abandon_);
        AutoRunResult r;
        r.tests = files.size();
        std::vector<const Transcript*> playing;
        // Maps a transcript's position in `playing` back to its file: with files a, b (unreadable)
        // and c it is {0, 2}, so the second result belongs to c.
        std::vector<size_t> fileOf;
        for (size_t i = 0; i < files.size(); ++i)
            if (files[i].transcript) {
                playing.push_back(&*files[i].transcript);
                fileOf.push_back(i);
            }
        TestRunOptions options;
        options.cancelled = &abandon_;
        // One core stays with the desktop.
        const unsigned jobs = std::max(2u, std::thread::hardware_concurrency()) - 1;
        // With 8 hardware threads this uses 7 jobs; with 1, or 0 when the number is unknown, it
        // still uses one.
        const std::vector<TestResult> results =
            RunTranscripts(*job->game, playing, options, jobs, nullptr);
        std::vector<const TestResult*> resultOf(files.size(), nullptr);
        for (size_t k = 0; k < results.size() && k < fileOf.size(); ++k)
            resultOf[fileOf[k]] = &results[k];
        // An unreadable file counts as a failure, but a transcript without a result neither passes
        // nor fails.
        for (size_t i = 0; i < files.size(); ++i) {
            const TestFile& f = files[i];
            const TestResult* played = resultOf[i];
            if (played && played->passed) {
                ++r.passed;
            } else if (r.failedTest.empty() && (!f.transcript || played)) {
                r.failedTest = f.name;
                r.unreadable = !f.transcript;
                r.failedWhere = f.transcript ? FailedTurnName(*played) : f.error;
            }
        }
        if (!abandon_) {
            const std::vector<check::Diagnostic> found = check::CheckGame(*job->game, &abandon_);
            r.tally = check::Count(found);
            const auto error = std::find_if(found.begin(), found.end(), [](const auto& d) {
                return d.severity == check::Severity::Error;
            });
            if (error != found.end())
                r.firstError = GameToUtf8(error->element + ": " + error->text);
        }
        bool publish;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Decided under the lock, so a copy that arrived during the run keeps its outdated
            // result from being stored.
            publish = !abandon_ && !pending_ && !quit_;
            if (publish) result_ = std::move(r);
            running_ = false;
        }
        // Called with the mutex released, because `ready` may call Collect, which locks it.
        if (publish && job->ready) job->ready();
    }
}

}  // namespace vm
