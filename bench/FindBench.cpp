// Find across the game, on the loaded game as the Find window searches it: the sample game and
// the maximal project (65,500 of every element, some 40 MB of text), for a word that the texts
// hold often ("lantern"), one that no text holds, whole words, and a regular expression; the
// entries that name one flag; and the index of the game. The search keeps at most the window's
// 20,000 hits.
#include <benchmark/benchmark.h>

#include "LoadedGame.h"
#include "authoring/Find.h"
#include "authoring/Index.h"
#include "platform/MessageBox.h"

namespace {

using namespace vm;

using bench::MaxGame;
using bench::SampleGame;

void Run(benchmark::State& state, const GameDatabase& db, find::Query q) {
    size_t total = 0;
    for (auto _ : state) {
        total = find::Collect(db, q).total;
        benchmark::DoNotOptimize(total);
    }
    state.counters["hits"] = static_cast<double>(total);
}

void FindSample(benchmark::State& s) {
    Run(s, SampleGame(), {"lamp", false, false, false, {}});
}
void FindSampleRegex(benchmark::State& s) {
    Run(s, SampleGame(), {"l[aeiou]mp\\w*", false, false, true, {}});
}
void FindMaxOften(benchmark::State& s) {
    Run(s, MaxGame(), {"lantern", false, false, false, {}});
}
void FindMaxNowhere(benchmark::State& s) {
    Run(s, MaxGame(), {"xyzzy", false, false, false, {}});
}
void FindMaxWholeWordCase(benchmark::State& s) {
    Run(s, MaxGame(), {"Stone", true, true, false, {}});
}
void FindMaxEntriesOnly(benchmark::State& s) {
    Run(s, MaxGame(), {"xyzzy", false, false, false, {false, false, false, false, false, true}});
}
void FindMaxWordsOnly(benchmark::State& s) {
    Run(s, MaxGame(), {"xyzzy", false, false, false, {true, false, false, false, false, false}});
}
void FindMaxRegex(benchmark::State& s) {
    Run(s, MaxGame(), {"drip[a-z]* fro", false, false, true, {}});
}
void FindMaxFlagWriters(benchmark::State& s) {
    for (auto _ : s)
        benchmark::DoNotOptimize(
            find::References(MaxGame(), {find::Kind::Flag, 40, find::Access::Writes}).size());
}

void IndexSample(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(index::MakeIndex(SampleGame()).textWords.size());
}
void IndexMax(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(index::MakeIndex(MaxGame()).textWords.size());
}

BENCHMARK(FindSample)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindSampleRegex)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindMaxOften)->Unit(benchmark::kMillisecond);
BENCHMARK(FindMaxNowhere)->Unit(benchmark::kMillisecond);
BENCHMARK(FindMaxWholeWordCase)->Unit(benchmark::kMillisecond);
BENCHMARK(FindMaxEntriesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(FindMaxWordsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(FindMaxRegex)->Unit(benchmark::kMillisecond);
BENCHMARK(FindMaxFlagWriters)->Unit(benchmark::kMillisecond);
BENCHMARK(IndexSample)->Unit(benchmark::kMicrosecond);
BENCHMARK(IndexMax)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
