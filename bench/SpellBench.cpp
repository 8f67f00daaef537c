// Spell checking of every text the player reads, as check --spelling and the Check window run
// it: the sample game and the maximal project (65,500 of every element, some 40 MB of text),
// with the dictionary open and the game's words added; and the opening of the dictionary.
#include <benchmark/benchmark.h>
#include <strings.h>

#include "MaxProject.h"
#include "authoring/Spelling.h"
#include "platform/ProjectDir.h"

namespace {

using namespace vm;

GameDatabase Load(const std::map<std::string, std::string>& files) {
    GameDatabase db;
    const auto load = [&](const char* name, auto& store) {
        for (const auto& [file, bytes] : files)
            if (strcasecmp(file.c_str(), name) == 0) (void)store.Load(bytes);
    };
    load(SettingsFileName, db.Settings);
    load(VocabularyFileName, db.Vocabulary);
    load(LocationsFileName, db.Locations);
    load(MessagesFileName, db.Messages);
    load(ObjectsFileName, db.Objects);
    load(IntMessagesFileName, db.IntMessages);
    load(TablesFileName, db.Tables);
    return db;
}

GameDatabase SampleGame() {
    std::map<std::string, std::string> files;
    DiskProjectDir dir(std::filesystem::path(VM_SOURCE_DIR) / "examples" / "sample-game");
    for (const char* name :
         {SettingsFileName, VocabularyFileName, LocationsFileName, MessagesFileName,
          ObjectsFileName, IntMessagesFileName, TablesFileName}) {
        std::string error;
        if (auto bytes = dir.Read(name, error)) files[name] = *bytes;
    }
    return Load(files);
}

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
    static const GameDatabase db = SampleGame();
    Run(state, db);
}

void SpellMax(benchmark::State& state) {
    static const GameDatabase db = Load(bench::GenerateMaxProject());
    Run(state, db);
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
