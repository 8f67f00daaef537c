// Spell checking of every text the player reads, as check --spelling and the Check window run
// it: the sample game and the maximal project (65,500 of every element, some 40 MB of text),
// with the dictionary open and the game's words added; and the opening of the dictionary.
#include <benchmark/benchmark.h>

#include "LoadedGame.h"
#include "authoring/Spelling.h"

namespace {

using namespace vm;

void Run(benchmark::State& state, const GameDatabase& db) {
    std::string error;
    std::unique_ptr<spell::Dictionary> dictionary = spell::Dictionary::Open(error);
    if (!dictionary) {
        state.SkipWithError(error.c_str());
        return;
    }
    size_t found = 0;
    for (auto _ : state) {
        dictionary->ClearKnown();
        dictionary->AddGameWords(db);
        found = spell::CheckSpelling(db, *dictionary).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["misspelt"] = static_cast<double>(found);
}

void SpellSample(benchmark::State& state) {
    Run(state, bench::SampleGame());
}

void SpellMax(benchmark::State& state) {
    Run(state, bench::MaxGame());
}

void OpenDictionary(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(spell::Dictionary::Open(error));
    }
}

}  // namespace

BENCHMARK(SpellSample)->Unit(benchmark::kMillisecond);
BENCHMARK(SpellMax)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
