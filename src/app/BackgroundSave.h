// Writing the author's changes while they work, so that a crash, a power cut or a SIGKILL loses
// at most the last moments. After the author has done something (the desktop calls Check about
// two seconds after a burst of input), every store is serialised as shutdown would write it and
// compared with what was last written; the files that differ are written on a worker thread
// through the same atomic save as at shutdown, put in place together as shutdown's are, a damaged
// file's .bak being kept before its first write. Serialising happens on the UI thread, which alone
// changes the stores; the disk work does not. A failed write is reported once, is tried again after
// the next change to that store, and is retried anyway by the full save at close; it never damages
// the file on disk.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/ProjectSession.h"

namespace vm {

class MessageBox;
class ProjectDir;

class BackgroundSave {
  public:
    // `wake` is called from the worker thread when a write has ended; it must arrange for
    // DeliverResults to run on the UI thread (the desktop posts it to the event loop). With
    // `threaded` false the writes run inside Check itself (tests).
    BackgroundSave(ProjectSession& session, ProjectDir& dir, MessageBox& box,
                   std::function<void()> wake, bool threaded = true);
    ~BackgroundSave();
    BackgroundSave(const BackgroundSave&) = delete;
    BackgroundSave& operator=(const BackgroundSave&) = delete;

    // After start-up, and after the game has moved to another folder: what the stores hold now
    // is what the files hold (the session is told so too); earlier failures are forgotten.
    void Baseline();
    // Hands every file whose store changed since it was last written to the writer.
    void Check();
    // Applies the results of ended writes: reports a failure (once), marks a kept .bak.
    void DeliverResults();
    // While a test game runs nothing is written; what the game itself changed (ABILITY's
    // carrying limits) is not written in the background afterwards either, only at close.
    void PausePlay();
    void ResumeAfterPlay();
    // Held, nothing is written: the folder cannot be written, and the author was told once.
    void SetHeld(bool held) { held_ = held; }
    // Waits for the writes under way and applies their results, and goes on working: before
    // the game moves to another folder, so that no write of the old one lands in the new.
    void Drain();
    // Waits for the writes under way and applies their results: before the shutdown's own
    // writes, which must not race them. No write starts afterwards.
    void Finish();
    // Where a failed write is told, instead of a box of its own (the desktop offers Save a
    // Copy As... with it). Called on the UI thread, once per failure as the box would be.
    void OnFailure(std::function<void(const std::string& text)> report) {
        onFailure_ = std::move(report);
    }

    // Number of writes handed to the worker so far (for tests and benchmarks).
    size_t WritesStarted() const { return started_; }

  private:
    struct Job {
        ProjectFile file;
        std::string name, bytes, backupName;  // backupName empty: no .bak to keep first
        uint64_t hash = 0;
    };
    struct Result {
        ProjectFile file;
        uint64_t hash = 0;
        bool ok = false, backedUp = false;
        std::string error;
    };
    struct FileState {
        uint64_t written = 0;  // content last written (or loaded)
        uint64_t queued = 0;   // content handed to the worker, not yet written
        uint64_t failed = 0;   // content whose write failed: tried again after the next change
        uint64_t adopted = 0;  // content a test game made, left for the save at close
        bool reported = false;
    };

    uint64_t HashOf(ProjectFile file) const;
    void Run(std::vector<Job> batch);  // on the worker thread (or inline)
    void WorkerLoop();

    ProjectSession& session_;
    ProjectDir& dir_;
    MessageBox& box_;
    std::function<void()> wake_;
    std::array<FileState, 7> state_{};
    std::array<uint64_t, 7> beforePlay_{};
    std::array<uint64_t, 7> lastSeen_{};  // the stores' contents at the last Check
    // Files whose .bak the writer has made; only the writer's thread reads or sets it.
    std::array<bool, 7> backupKept_{};
    bool paused_ = false;
    bool held_ = false;
    bool finished_ = false;
    size_t started_ = 0;

    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idle_;  // the worker has nothing left to write
    bool running_ = false;          // the worker is writing a batch
    std::function<void(const std::string&)> onFailure_;
    std::deque<std::vector<Job>> batches_;  // each Check's changed files
    std::vector<Result> results_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace vm
