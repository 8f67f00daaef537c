// One phrase on the maximal project: the line is parsed against 65,500 words, table 3's 65,500
// entries are scanned without a match, and the player gets the "can't do that" reply. Run with
// the debug trace off (as when the author has switched it off) and on.
#include <benchmark/benchmark.h>

#include <string>

#include "MaxProject.h"
#include "app/ProjectSession.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/Title.h"
#include "platform/TraceLog.h"
#include "runtime/GameRuntime.h"

namespace {

class SilentBox final : public vm::MessageBox {
  public:
    vm::MsgAnswer Show(const std::string&, const std::string&, vm::MsgIcon,
                       vm::MsgButtons) override {
        return vm::MsgAnswer::Ok;
    }
};

class SilentBeep final : public vm::Beep {
  public:
    void Sound() override {}
};

// The maximal project, with table 3 replaced by 65,500 entries that no input matches and no
// other table, so that the figure is the parser's and the scan's alone.
vm::GameDatabase& MaxDatabase() {
    static vm::GameDatabase db = [] {
        vm::GameDatabase d;
        vm::MemoryProjectDir dir;
        for (const auto& [name, bytes] : vm::bench::GenerateMaxProject()) dir.files[name] = bytes;
        SilentBox box;
        vm::ProjectSession(d, dir, box).LoadAll();
        d.Tables.Clear();
        vm::MGameTable table;
        table.Number = 3;
        for (uint32_t i = 0; i < vm::MaxEntriesPerTable; ++i) {
            vm::MGameTableEntry e;
            e.Verb = 65000;  // no word has this value
            e.Noun = static_cast<uint16_t>(i % 1000);
            e.TableEntry = {{2, 1, 0}, {139, 1, 0}, {114, 0, 0}};  // AT 1 MES 1 DONE
            table.Table.push_back(std::move(e));
        }
        d.Tables.AppendTable(std::move(table));
        return d;
    }();
    return db;
}

void Phrase(benchmark::State& state, bool traceOn, const std::string& line) {
    vm::GameDatabase& db = MaxDatabase();
    vm::TraceLog trace;
    trace.TraceOn = traceOn;
    SilentBox box;
    SilentBeep beep;
    vm::MemoryTitle title;
    vm::StdRandom random(1);
    vm::FixedColumnLayout layout(80, 30);
    vm::GameRuntime rt(db, layout, {box, trace, title, beep, random});
    rt.StartGame();
    for (auto _ : state) {
        rt.RunLine(line);
        benchmark::DoNotOptimize(rt.Output.Lines().size());
    }
    if (rt.Output.Lines().size() < 3 ||
        rt.Output.Lines()[rt.Output.Lines().size() - 3] != db.IntMessages.GetMessageText(6))
        state.SkipWithError("the phrase did not get the reply it should");
}

// Words near the start of the vocabulary: the lookups that take the last match scan furthest.
const std::string EarlyWords =
    vm::bench::MaxProjectWord(14) + " " + vm::bench::MaxProjectWord(15) + " UNKNOWNWORD";
const std::string LateWords =
    vm::bench::MaxProjectWord(65492) + " " + vm::bench::MaxProjectWord(65493);

void BM_PhraseTraceOff(benchmark::State& s) {
    Phrase(s, false, EarlyWords);
}
void BM_PhraseTraceOn(benchmark::State& s) {
    Phrase(s, true, EarlyWords);
}
void BM_PhraseLateWordsTraceOff(benchmark::State& s) {
    Phrase(s, false, LateWords);
}

BENCHMARK(BM_PhraseTraceOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhraseTraceOn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhraseLateWordsTraceOff)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
