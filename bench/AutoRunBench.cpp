// The tests and checks that run by themselves: from a change to the status line's result on
// the sample game with its tests, and on the maximal project. "ui_ms" is what the change costs
// the user-interface thread (the copy of the game and the reading of the test files, the whole
// of AutoRun::Changed); the time is from the change to the result being ready. On the maximal
// project a second change arrives while the first run is under way: the first is abandoned and
// the time is to the second's result. On the maximal project the program also shuts down while
// a run is under way: "shutdown_ms" is how long that waits for the run to stop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "LoadedProject.h"
#include "MaxProject.h"
#include "app/ProjectSession.h"
#include "authoring/AutoRun.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"

namespace {

namespace fs = std::filesystem;

using vm::bench::LoadedProject;

fs::path Scratch(const char* name) {
    return vm::bench::Scratch("vellumark-bench-autorun", name);
}

// Signals each ready result.
struct Ready {
    std::mutex m;
    std::condition_variable cv;
    bool ready = false;
    std::function<void()> Callback() {
        return [this] {
            const std::lock_guard<std::mutex> lock(m);
            ready = true;
            cv.notify_all();
        };
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [this] { return ready; });
        ready = false;
    }
};

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Measure(benchmark::State& state, LoadedProject& project, bool twice) {
    vm::AutoRun run(project.disk);
    Ready ready;
    double ui = 0, longestUi = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        run.Changed(project.db, ready.Callback());
        double cost = Ms(Clock::now() - start);
        if (twice) {
            const auto again = Clock::now();
            run.Changed(project.db, ready.Callback());
            cost = std::max(cost, Ms(Clock::now() - again));
        }
        ui += cost;
        longestUi = std::max(longestUi, cost);
        ready.Wait();
        benchmark::DoNotOptimize(run.Collect());
    }
    state.counters["ui_ms"] = ui / static_cast<double>(state.iterations());
    state.counters["longest_ui_ms"] = longestUi;
}

void SampleGameWithItsTests(benchmark::State& state) {
    const fs::path dir = Scratch("sample");
    fs::copy(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game", dir,
             fs::copy_options::recursive);
    LoadedProject project(dir);
    Measure(state, project, false);
}
BENCHMARK(SampleGameWithItsTests)->Unit(benchmark::kMillisecond)->UseRealTime();

void MaxProjectAbandoned(benchmark::State& state) {
    const fs::path dir = Scratch("max");
    vm::bench::WriteMaxProject(dir);
    LoadedProject project(dir);
    Measure(state, project, true);
}
BENCHMARK(MaxProjectAbandoned)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The run's thread is given a moment to be well into the checker (the maximal project has no
// tests), then the program goes.
void MaxProjectShutDownDuringARun(benchmark::State& state) {
    const fs::path dir = Scratch("max-shutdown");
    vm::bench::WriteMaxProject(dir);
    LoadedProject project(dir);
    double longest = 0;
    for (auto _ : state) {
        auto run = std::make_unique<vm::AutoRun>(project.disk);
        run->Changed(project.db, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto start = Clock::now();
        run.reset();
        longest = std::max(longest, Ms(Clock::now() - start));
    }
    state.counters["shutdown_ms"] = longest;
}
BENCHMARK(MaxProjectShutDownDuringARun)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
