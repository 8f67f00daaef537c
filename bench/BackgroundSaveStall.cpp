// How long a background write holds up the user-interface thread: the time Check takes to
// serialise the stores, see what changed and hand the changed file to the writer thread (the
// writing itself is the worker's). One store changes per iteration, on the maximal project and
// on the sample game; "longest_ms" is the longest single stall seen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "LoadedProject.h"
#include "MaxProject.h"
#include "app/BackgroundSave.h"
#include "app/ProjectSession.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"

namespace {

namespace fs = std::filesystem;

using vm::bench::LoadedProject;

fs::path Scratch(const char* name) {
    return vm::bench::Scratch("vellumark-bench-stall", name);
}

// One word added or taken away per iteration, so each Check finds one changed store.
void MeasureStall(benchmark::State& state, LoadedProject& project) {
    vm::BackgroundSave save(project.session, project.disk, project.box, nullptr);
    save.Baseline();
    double longest = 0;
    bool added = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (added) {
            project.db.Vocabulary.RemoveWordAt(project.db.Vocabulary.Count() - 1);
        } else {
            project.db.Vocabulary.AddWord("ZZBENCH", "Noun", "7");
        }
        added = !added;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        save.Check();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        longest = std::max(longest, took.count());
    }
    save.Finish();
    state.counters["longest_ms"] = longest;
    state.counters["writes"] = static_cast<double>(save.WritesStarted());
}

void BM_StallMaximalProject(benchmark::State& state) {
    static LoadedProject* project = [] {
        const fs::path dir = Scratch("max");
        vm::bench::WriteMaxProject(dir);
        return new LoadedProject(dir);
    }();
    MeasureStall(state, *project);
}

void BM_StallSampleGame(benchmark::State& state) {
    static LoadedProject* project = [] {
        const fs::path dir = Scratch("sample");
        // The project's files and its tests folder alike.
        fs::copy(fs::path(VM_SOURCE_DIR) / "examples/sample-game", dir,
                 fs::copy_options::recursive);
        return new LoadedProject(dir);
    }();
    MeasureStall(state, *project);
}

BENCHMARK(BM_StallMaximalProject)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_StallSampleGame)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
