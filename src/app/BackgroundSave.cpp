#include "app/BackgroundSave.h"

#include <memory>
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
    std::vector<Job> batch;  // the files that changed, written as one save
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
        batch.push_back(std::move(job));
    }
    if (batch.empty()) return;
    if (!worker_.joinable()) {
        Run(std::move(batch));
        DeliverResults();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        batches_.push_back(std::move(batch));
    }
    cv_.notify_one();
}

// The files of one Check go in place together (ProjectDir::CommitTogether), so that a crash
// leaves them all as they were or all new.
void BackgroundSave::Run(std::vector<Job> batch) {
    std::vector<Result> results;
    std::vector<std::unique_ptr<PendingWrite>> pending;
    std::vector<size_t> pendingResult;  // the result of each pending write
    for (Job& job : batch) {
        Result r{job.file, job.hash, false, false, {}};
        std::string error;
        bool& kept = backupKept_[static_cast<size_t>(job.file)];
        if (!job.backupName.empty() && !kept && dir_.Exists(job.name)) {
            if (!dir_.Copy(job.name, job.backupName, error)) {
                r.error =
                    job.name + " was not written: it could not be read completely at start-up, " +
                    "and its copy " + job.backupName + " could not be made.\n\n" + error + ".";
            } else {
                r.backedUp = kept = true;
            }
        }
        if (r.error.empty()) {
            if (auto write = dir_.BeginWrite(job.name, job.bytes, error)) {
                pending.push_back(std::move(write));
                pendingResult.push_back(results.size());
            } else {
                r.error = error + ".";
            }
        }
        // The bytes of a large store go as soon as they are written.
        job.bytes.clear();
        job.bytes.shrink_to_fit();
        results.push_back(std::move(r));
    }
    std::vector<PendingWrite*> writes;
    for (const auto& w : pending) writes.push_back(w.get());
    std::vector<std::string> errors;
    dir_.CommitTogether(writes, errors);
    for (size_t k = 0; k < writes.size(); ++k) {
        Result& r = results[pendingResult[k]];
        r.ok = errors[k].empty();
        if (!r.ok) r.error = errors[k] + ".";
    }
    std::lock_guard lock(mutex_);
    for (Result& r : results) results_.push_back(std::move(r));
}

void BackgroundSave::WorkerLoop() {
    for (;;) {
        std::vector<Job> batch;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stop_ || !batches_.empty(); });
            if (batches_.empty()) return;  // stopping, and nothing is left to write
            batch = std::move(batches_.front());
            batches_.pop_front();
            running_ = true;
        }
        Run(std::move(batch));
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
        idle_.wait(lock, [this] { return batches_.empty() && !running_; });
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
