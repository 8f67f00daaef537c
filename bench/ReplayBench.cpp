// The debugger's replays on the sample game: a breakpoint on "flag 11 changes" sought through
// a replay of 10,000 turns (the first 16 lines of the sample's walkthrough played round and
// round; the sample never writes flag 11, so the whole replay is played: "found" says whether
// it stopped, "turns" how far it played), "flag 5 changes to 9999" (the turn counter, written
// every turn, found near the end), and one step back (a step, an entry, a turn) from a stop at turn
// 1,000. Then the Test window's debugger over the same games, as the author meets it: a line typed
// after 9,999 with a breakpoint on flag 11 (the two replays that find it does not stop, with the
// trace and output a stop would show), and at a stop in turn 1,000 one step back and one on.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/ProjectSession.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"
#include "runtime/DebugSession.h"
#include "runtime/Replay.h"

namespace {

namespace fs = std::filesystem;

class QuietBox final : public vm::MessageBox {
  public:
    vm::MsgAnswer Show(const std::string&, const std::string&, vm::MsgIcon,
                       vm::MsgButtons) override {
        return vm::MsgAnswer::Ok;
    }
};

struct Sample {
    vm::DiskProjectDir disk{fs::path(VM_SOURCE_DIR) / "examples" / "sample-game"};
    QuietBox box;
    vm::GameDatabase db;
    vm::ProjectSession session{db, disk, box};
    std::vector<std::string> walk;
    Sample() {
        session.LoadAll();
        std::ifstream in(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game.transcript");
        for (std::string line; std::getline(in, line);) {
            for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The lines before the walkthrough's end, which would close the game.
            if (!line.empty() && walk.size() < 16) walk.push_back(line);
        }
    }
    vm::ReplayScript Script(size_t turns) const {
        vm::ReplayScript s;
        s.seed = 1;
        for (size_t i = 0; i < turns; ++i) s.lines.push_back(walk[i % walk.size()]);
        return s;
    }
};

const Sample& TheSample() {
    static const Sample sample;
    return sample;
}

void FlagBreakIn10000Turns(benchmark::State& state) {
    const vm::ReplayScript script = TheSample().Script(10000);
    vm::ReplayTarget target;
    target.breakpoints = {{vm::Breakpoint::Kind::Flag, 11, 0, 0, std::nullopt}};
    vm::ReplayEnd end;
    for (auto _ : state) end = vm::Replay(TheSample().db, script, target);
    state.counters["found"] = end.stop ? 1 : 0;
    state.counters["turns"] = end.stop ? end.stop->turn : end.turns;
}
BENCHMARK(FlagBreakIn10000Turns)->Unit(benchmark::kMillisecond)->UseRealTime();

void TurnFlagBreakIn10000Turns(benchmark::State& state) {
    const vm::ReplayScript script = TheSample().Script(10000);
    vm::ReplayTarget target;
    target.breakpoints = {{vm::Breakpoint::Kind::Flag, 5, 0, 0, uint16_t{9999}}};
    vm::ReplayEnd end;
    for (auto _ : state) end = vm::Replay(TheSample().db, script, target);
    state.counters["found"] = end.stop ? 1 : 0;
    state.counters["turns"] = end.stop ? end.stop->turn : end.turns;
}
BENCHMARK(TurnFlagBreakIn10000Turns)->Unit(benchmark::kMillisecond)->UseRealTime();

void StepBackAtTurn1000(benchmark::State& state) {
    const vm::ReplayScript script = TheSample().Script(1000);
    vm::ReplayTarget target;
    target.turnStart = 1000;  // then a step into it: a stop inside turn 1,000
    const vm::ReplayEnd start = vm::Replay(TheSample().db, script, target);
    target.turnStart.reset();
    target.step = start.stop ? start.stop->step + 3 : 0;
    const vm::ReplayEnd at = vm::Replay(TheSample().db, script, target);
    if (!at.stop) {
        state.SkipWithError("the replay did not reach turn 1,000");
        return;
    }
    const auto how = static_cast<vm::StepBack>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(vm::StepBackFrom(TheSample().db, script, *at.stop, how));
}
BENCHMARK(StepBackAtTurn1000)
    ->Arg(static_cast<int>(vm::StepBack::Step))
    ->Arg(static_cast<int>(vm::StepBack::Entry))
    ->Arg(static_cast<int>(vm::StepBack::Turn))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void SessionLineAfter9999WithFlagBreak(benchmark::State& state) {
    vm::ReplayScript standing = TheSample().Script(10000);
    const std::string line = standing.lines.back();
    standing.lines.pop_back();
    vm::BreakpointList breakpoints;
    breakpoints.Add({vm::Breakpoint::Kind::Flag, 11, 0, 0, std::nullopt});
    vm::DebugSession session(TheSample().db, breakpoints);
    bool stopped = false;
    for (auto _ : state) {
        stopped = session.Typed(standing, line, 0);
        if (stopped) session.Abandon();
    }
    state.counters["stopped"] = stopped ? 1 : 0;
}
BENCHMARK(SessionLineAfter9999WithFlagBreak)->Unit(benchmark::kMillisecond)->UseRealTime();

void SessionStepBackAndOnAtTurn1000(benchmark::State& state) {
    vm::ReplayScript standing = TheSample().Script(1000);
    const std::string line = standing.lines.back();
    standing.lines.pop_back();
    vm::BreakpointList breakpoints;
    vm::DebugSession session(TheSample().db, breakpoints);
    session.breakAtNextLine = true;
    // Events before the line: counted by a replay to its end.
    const uint64_t events = vm::Replay(TheSample().db, standing, {}).events;
    if (!session.Typed(standing, line, events) || !session.Resume(vm::DebugSession::Go::Step) ||
        !session.Resume(vm::DebugSession::Go::Step)) {
        state.SkipWithError("no stop in turn 1,000");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.Back(vm::StepBack::Step));
        benchmark::DoNotOptimize(session.Resume(vm::DebugSession::Go::Step));
    }
    state.counters["turn"] = session.Stopped() ? session.Stop().turn : 0;
}
BENCHMARK(SessionStepBackAndOnAtTurn1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
