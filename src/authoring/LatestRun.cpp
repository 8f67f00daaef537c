// The background thread that runs the newest job.
#include "authoring/LatestRun.h"

namespace vm {

LatestRun::LatestRun() {
    // Started in the body, once every member is initialised, because Work uses the mutex and the
    // state at once.
    worker_ = std::thread([this] { Work(); });
}

LatestRun::~LatestRun() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        pending_ = nullptr;
        if (running_) *running_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

uint64_t LatestRun::Start(Job job) {
    uint64_t number;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        pending_ = std::move(job);
        if (running_) *running_ = true;
        // Abandon raises newest_ alone, so numbers can skip: Start answers 1, Abandon makes
        // newest_ 2, the next Start answers 3.
        number = pendingNumber_ = ++newest_;
    }
    wake_.notify_all();
    return number;
}

void LatestRun::Abandon() {
    const std::lock_guard<std::mutex> lock(mutex_);
    pending_ = nullptr;
    if (running_) *running_ = true;
    ++newest_;
}

bool LatestRun::Busy() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    // An abandoned job still counts until it returns, because only Work clears running_.
    return pending_ || running_;
}

uint64_t LatestRun::Newest() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return newest_;
}

void LatestRun::Work() {
    for (;;) {
        Job job;
        uint64_t number;
        std::shared_ptr<std::atomic<bool>> abandoned;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || pending_; });
            // Tested before pending_ is taken, so that no further job begins once quit_ is set.
            if (quit_) return;
            job = std::move(pending_);
            pending_ = nullptr;
            number = pendingNumber_;
            // Each job gets a fresh flag, so one raised for an earlier job cannot stop this one.
            abandoned = running_ = std::make_shared<std::atomic<bool>>(false);
        }
        // Runs without the lock, so that Start and Abandon can raise the flag meanwhile.
        job(*abandoned, number);
        // What the job holds (a copy of the game) goes before the thread says it is done.
        job = nullptr;
        const std::lock_guard<std::mutex> lock(mutex_);
        running_.reset();
    }
}

}  // namespace vm
