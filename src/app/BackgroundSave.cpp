#include "app/BackgroundSave.h"

#include <string_view>

#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"

namespace vm {

BackgroundSave::BackgroundSave(ProjectSession& session, ProjectDir& dir, MessageBox& box,
                               std::function<void()> wake, bool threaded)
    : session_(session), dir_(dir), box_(box), wake_(std::move(wake)) {
    if (threaded) worker_ = std::thread([this] { WorkerLoop(); });
}

BackgroundSave::~BackgroundSave() {
    Finish();
}

uint64_t BackgroundSave::HashOf(ProjectFile file) const {
    // Never 0, which the states use for "none".
    return ContentHash(session_.SaveBytes(file));
}

void BackgroundSave::Baseline() {
    DeliverResults();
    state_ = {};
    for (const ProjectFile file : SaveOrder) {
        const uint64_t hash = HashOf(file);
        state_[static_cast<size_t>(file)].written = hash;
        session_.NoteWritten(file, hash);
    }
}

void BackgroundSave::Check() {
    if (paused_ || held_ || finished_) return;
    DeliverResults();
    for (const ProjectFile file : SaveOrder) {
        if (!session_.CanSave(file)) continue;
        FileState& s = state_[static_cast<size_t>(file)];
        std::string bytes = session_.SaveBytes(file);
        const uint64_t hash = ContentHash(bytes);
        lastSeen_[static_cast<size_t>(file)] = hash;
        // What the file will hold once the writes handed over so far have ended.
        const uint64_t expected = s.queued ? s.queued : s.written;
        if (hash == expected || hash == s.adopted || (hash == s.failed && !s.queued)) continue;
        s.queued = hash;
        s.adopted = 0;
        Job job{file, session_.FileName(file), std::move(bytes), {}, hash};
        // A file that was not read completely is kept as .bak before its first write; the
        // writer makes that copy once (later jobs of the file may be queued before the result
        // of the first one comes back).
        if (session_.LoadFailed(file)) job.backupName = session_.BackupName(file);
        ++started_;
        if (!worker_.joinable()) {
            Run(std::move(job));
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        cv_.notify_one();
    }
    if (!worker_.joinable()) DeliverResults();
}

void BackgroundSave::Run(Job job) {
    Result r{job.file, job.hash, false, false, {}};
    std::string error;
    bool& kept = backupKept_[static_cast<size_t>(job.file)];
    if (!job.backupName.empty() && !kept && dir_.Exists(job.name)) {
        if (!dir_.Copy(job.name, job.backupName, error)) {
            r.error = job.name + " was not written: it could not be read completely at start-up, " +
                      "and its copy " + job.backupName + " could not be made.\n\n" + error + ".";
        } else {
            r.backedUp = kept = true;
        }
    }
    if (r.error.empty()) {
        r.ok = dir_.Write(job.name, job.bytes, error);
        if (!r.ok) r.error = error + ".";
    }
    job.bytes.clear();
    job.bytes.shrink_to_fit();  // the bytes of a large store go as soon as they are written
    std::lock_guard lock(mutex_);
    results_.push_back(std::move(r));
}

void BackgroundSave::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and nothing is left to write
            job = std::move(jobs_.front());
            jobs_.pop_front();
            running_ = true;
        }
        Run(std::move(job));
        {
            std::lock_guard lock(mutex_);
            running_ = false;
        }
        idle_.notify_all();
        if (wake_) wake_();
    }
}

void BackgroundSave::DeliverResults() {
    std::vector<Result> results;
    {
        std::lock_guard lock(mutex_);
        results.swap(results_);
    }
    for (Result& r : results) {
        FileState& s = state_[static_cast<size_t>(r.file)];
        if (s.queued == r.hash) s.queued = 0;
        if (r.backedUp) session_.NoteBackupKept(r.file);
        if (r.ok) {
            s.written = r.hash;
            session_.NoteWritten(r.file, r.hash);
            s.failed = 0;
            s.reported = false;
            continue;
        }
        s.failed = r.hash;
        if (s.reported) continue;  // once, not after every change
        s.reported = true;
        const std::string name = session_.FileName(r.file);
        const std::string text = name + " could not be saved while you work.\n\n" + r.error +
                                 "\n\nThe " + name +
                                 " on disk is unchanged. Vellumark tries again after your next "
                                 "change to it, and when it closes.";
        if (onFailure_) {
            onFailure_(text);
        } else {
            box_.Show(text, "Save Error", MsgIcon::Warning, MsgButtons::Ok);
        }
    }
}

void BackgroundSave::PausePlay() {
    Check();  // the author's own changes go first
    paused_ = true;
    beforePlay_ = lastSeen_;  // what Check just serialised
}

void BackgroundSave::ResumeAfterPlay() {
    if (!paused_) return;
    paused_ = false;
    for (const ProjectFile file : SaveOrder) {
        const uint64_t hash = HashOf(file);
        if (hash != beforePlay_[static_cast<size_t>(file)])
            state_[static_cast<size_t>(file)].adopted = hash;
    }
}

void BackgroundSave::Drain() {
    if (worker_.joinable()) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
    }
    DeliverResults();
}

void BackgroundSave::Finish() {
    if (finished_) return;
    finished_ = true;
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        cv_.notify_all();
        worker_.join();
    }
    DeliverResults();
}

}  // namespace vm
