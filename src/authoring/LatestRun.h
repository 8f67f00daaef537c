// One background thread for the work a window asks for when only the newest request counts
// (a search, a spelling check): a newer job abandons the one under way and drops one still
// waiting. A job is handed its own `abandoned` flag and looks at it often, so that it stops
// soon after; the owner's destruction abandons what is under way and waits only for that.
// Each job has a number, rising, so that the owner can tell the newest job's result from an
// older one's that was already on its way.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vm {

class LatestRun {
  public:
    // `number` is the job's own, as Start answered it.
    using Job = std::function<void(const std::atomic<bool>& abandoned, uint64_t number)>;

    LatestRun();
    // Abandons the job under way and waits for it to stop.
    ~LatestRun();
    LatestRun(const LatestRun&) = delete;
    LatestRun& operator=(const LatestRun&) = delete;

    // Abandons the job under way (and one waiting) and runs `job` next. Answers its number.
    uint64_t Start(Job job);
    // Abandons the job under way and the one waiting, starting nothing. It counts as a newer
    // request, so that no result of theirs already on its way is taken for the newest.
    void Abandon();
    // Whether a job is waiting or under way.
    bool Busy() const;
    // The number of the newest job started or abandoned (0: none yet).
    uint64_t Newest() const;

  private:
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    Job pending_;
    uint64_t pendingNumber_ = 0;
    std::shared_ptr<std::atomic<bool>> running_;  // the abandoned flag of the job under way
    uint64_t newest_ = 0;
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace vm
