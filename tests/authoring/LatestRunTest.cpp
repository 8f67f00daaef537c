// The thread that runs only the newest job: a newer job abandons the one under way and drops one
// waiting, each job knows its number, Abandon counts as a newer request, and the destruction
// abandons a job that would otherwise never end.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "authoring/LatestRun.h"

namespace vm {
namespace {

// A job that runs until it is abandoned (and let go), saying when it has begun.
struct Endless {
    std::atomic<bool> held{false};
    std::mutex m;
    std::condition_variable cv;
    bool began = false;
    bool abandoned = false;
    LatestRun::Job Job() {
        return [this](const std::atomic<bool>& stop, uint64_t) {
            {
                const std::lock_guard<std::mutex> lock(m);
                began = true;
            }
            cv.notify_all();
            while (!stop || held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::lock_guard<std::mutex> lock(m);
            abandoned = true;
        };
    }
    void WaitBegun() {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [this] { return began; });
    }
};

TEST(LatestRunTest, theNewestJobAbandonsTheOneUnderWayAndDropsTheOneWaiting) {
    LatestRun run;
    EXPECT_EQ(run.Newest(), 0u);
    Endless first;
    first.held = true;  // until the third job has come
    EXPECT_EQ(run.Start(first.Job()), 1u);
    first.WaitBegun();
    EXPECT_TRUE(run.Busy());
    // The second waits while the first runs, and the third takes its place.
    std::atomic<int> secondRan{0};
    run.Start([&](const std::atomic<bool>&, uint64_t) { ++secondRan; });
    std::mutex m;
    std::vector<uint64_t> ran;
    EXPECT_EQ(run.Start([&](const std::atomic<bool>& stop, uint64_t number) {
        const std::lock_guard<std::mutex> lock(m);
        if (!stop) ran.push_back(number);
    }),
              3u);
    first.held = false;
    while (run.Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(first.abandoned);
    EXPECT_EQ(secondRan, 0);
    EXPECT_EQ(ran, (std::vector<uint64_t>{3}));
    EXPECT_EQ(run.Newest(), 3u);

    // Abandon stops a job with nothing after it, and its number is no longer the newest.
    Endless fourth;
    EXPECT_EQ(run.Start(fourth.Job()), 4u);
    fourth.WaitBegun();
    run.Abandon();
    while (run.Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(fourth.abandoned);
    EXPECT_EQ(run.Newest(), 5u);
}

TEST(LatestRunTest, theEndAbandonsTheJobUnderWay) {
    Endless job;
    {
        LatestRun run;
        run.Start(job.Job());
        job.WaitBegun();
    }
    EXPECT_TRUE(job.abandoned);
}

}  // namespace
}  // namespace vm
