// The sample game playing its walkthrough (examples/sample-game.transcript) 100 times, each a
// new game as a test run plays it, without an observer, counting coverage, and explaining every
// line. Coverage should add at most a tenth to the plain run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ProjectSession.h"
#include "authoring/Coverage.h"
#include "authoring/Explain.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/Title.h"
#include "platform/Trace.h"
#include "runtime/GameRuntime.h"

namespace {

// The player's lines, shared with the box that takes its answers from them.
struct Input {
    std::vector<std::string> lines;
    size_t next = 0;
    // Hands out each line once, as a pointer into lines, so lines must not change while a caller
    // holds it; null means the script has run out.
    const std::string* Next() { return next < lines.size() ? &lines[next++] : nullptr; }
};

// Boxes and the game loop draw on one Input, so a line taken here as an answer is never played as
// a command.
class ScriptedBox final : public vm::MessageBox {
  public:
    explicit ScriptedBox(Input& input) : input_(input) {}
    vm::MsgAnswer Show(const std::string&, const std::string&, vm::MsgIcon,
                       vm::MsgButtons buttons) override {
        if (buttons != vm::MsgButtons::YesNo) {
            input_.Next();
            return vm::MsgAnswer::Ok;
        }
        // Lines that are neither answer are dropped until one matches. With "look", "y" left,
        // "look" is lost and "y" gives Yes; a script that runs out gives No, so the game cannot
        // hang on a question.
        while (const std::string* line = input_.Next()) {
            if (*line == "y" || *line == "yes") return vm::MsgAnswer::Yes;
            if (*line == "n" || *line == "no") return vm::MsgAnswer::No;
        }
        return vm::MsgAnswer::No;
    }

  private:
    Input& input_;
};

class SilentBeep final : public vm::Beep {
  public:
    void Sound() override {}
};

vm::GameDatabase& SampleGame() {
    // Loaded once, on the first call, and shared by the benchmarks that follow.
    static vm::GameDatabase db = [] {
        vm::GameDatabase d;
        vm::DiskProjectDir dir(VM_SOURCE_DIR "/examples/sample-game");
        Input none;
        ScriptedBox box(none);
        vm::ProjectSession(d, dir, box, vm::SessionUse::ReadOnly).LoadAll();
        return d;
    }();
    return db;
}

std::vector<std::string> Walkthrough() {
    std::vector<std::string> lines;
    std::ifstream in(VM_SOURCE_DIR "/examples/sample-game.transcript");
    for (std::string line; std::getline(in, line);) {
        // getline strips only the newline, so a file with CRLF endings would leave a carriage
        // return that spoils the match with "y" or "n". Blank lines are kept, because a box may
        // take one as its key press.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

enum class Listener { None, Coverage, Explain };

// Plays the walkthrough to its end as one new game; answers the lines the output holds.
size_t PlayOnce(vm::GameDatabase& db, const std::vector<std::string>& lines, Listener listener,
                vm::CoverageCollector& collector) {
    Input input{lines, 0};
    ScriptedBox box(input);
    vm::NullTrace trace;
    vm::MemoryTitle title;
    SilentBeep beep;
    // The fixed seed gives every play the same random sequence, so the listeners are compared on
    // the same game.
    vm::StdRandom random(0);
    vm::FixedColumnLayout layout(0, 1 << 30);
    vm::GameRuntime rt(db, layout, {box, trace, title, beep, random});
    std::unique_ptr<vm::ExplainRecorder> explain;
    // The collector belongs to the caller and gathers over many games, while the recorder below is
    // made anew for each one.
    if (listener == Listener::Coverage) collector.Attach(rt);
    if (listener == Listener::Explain) {
        explain = std::make_unique<vm::ExplainRecorder>(rt.Output);
        rt.SetObserver(explain.get());
    }
    rt.WindowShown();
    rt.StartGame();
    while (!rt.Closed) {
        const std::string* line = input.Next();
        if (!line) break;
        if (line->empty()) continue;
        // A copy is raised to upper case, ASCII letters only, since the box compares the script's
        // own lines in lower case.
        std::string upper = *line;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        rt.RunLine(upper);
    }
    // The recorder is declared after rt and so destroyed before it; detaching here keeps rt from
    // holding a dangling pointer.
    rt.SetObserver(nullptr);
    return rt.Output.Lines().size();
}

void Walkthroughs(benchmark::State& state, Listener listener) {
    // Loading and reading come before the timed loop, so they are not measured.
    vm::GameDatabase& db = SampleGame();
    const std::vector<std::string> lines = Walkthrough();
    // Summed over all iterations, then divided by their number: 3 iterations of 100 games with 40
    // lines each give 12000 / 3 = 4000.
    size_t shown = 0;
    for (auto _ : state) {
        vm::CoverageCollector collector;
        for (int i = 0; i < 100; ++i) shown += PlayOnce(db, lines, listener, collector);
        if (listener == Listener::Coverage) benchmark::DoNotOptimize(collector.Total());
    }
    // A transcript that cannot be opened yields no lines, which would otherwise pass as a very
    // fast run.
    if (lines.empty() || shown == 0) state.SkipWithError("the walkthrough did not play");
    // The same for every listener: a listener must not change what the game writes.
    state.counters["lines"] = static_cast<double>(shown) / static_cast<double>(state.iterations());
}

void BM_Walkthrough100Plain(benchmark::State& s) {
    Walkthroughs(s, Listener::None);
}
void BM_Walkthrough100Coverage(benchmark::State& s) {
    Walkthroughs(s, Listener::Coverage);
}
void BM_Walkthrough100Explain(benchmark::State& s) {
    Walkthroughs(s, Listener::Explain);
}

BENCHMARK(BM_Walkthrough100Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walkthrough100Coverage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walkthrough100Explain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
