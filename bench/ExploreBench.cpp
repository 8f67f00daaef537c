// Exploration: lines played and states found per second on one core (the sample game to depth
// 10), the Cloak of Darkness closed on one core, the sample game to its walkthrough's depth on
// eight threads, a generated game of ten million states closed on eight threads, and the cost
// of trying every line in the start of the maximal project. Counters: lines and states per
// second, bytes per state of the visited set and of the moves kept for the dead ends.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "MaxProject.h"
#include "app/ProjectSession.h"
#include "authoring/Explore.h"
#include "authoring/ExploreReport.h"
#include "language/Catalogue.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"

namespace {

class QuietBox final : public vm::MessageBox {
  public:
    vm::MsgAnswer Show(const std::string&, const std::string&, vm::MsgIcon,
                       vm::MsgButtons) override {
        return vm::MsgAnswer::Ok;
    }
};

vm::GameDatabase Load(const std::string& dir) {
    vm::GameDatabase db;
    vm::DiskProjectDir disk(dir);
    QuietBox box;
    if (!vm::ProjectSession(db, disk, box, vm::SessionUse::ReadOnly).LoadAll())
        std::fprintf(stderr, "%s did not load\n", dir.c_str());
    return db;
}

const vm::GameDatabase& Sample() {
    static const vm::GameDatabase db = Load(VM_SOURCE_DIR "/examples/sample-game");
    return db;
}
const vm::GameDatabase& Cloak() {
    static const vm::GameDatabase db = Load(VM_SOURCE_DIR "/examples/cloak");
    return db;
}

vm::ExploreGoal Goal(const char* text) {
    std::string error;
    return vm::ParseGoal(text, error).value_or(vm::ExploreGoal{});
}

void Report(benchmark::State& state, const vm::ExploreResult& r, double seconds, unsigned jobs) {
    state.counters["states"] = static_cast<double>(r.states);
    state.counters["depth"] = r.depth;
    state.counters["lines_per_s_per_core"] = static_cast<double>(r.played) / seconds / jobs;
    state.counters["states_per_s"] = static_cast<double>(r.states) / seconds;
    state.counters["set_bytes_per_state"] = r.setBytesPerState;
    state.counters["edge_bytes_per_state"] = r.edgeBytesPerState;
    state.counters["state_bytes"] = static_cast<double>(r.stateWords * 2);
    state.counters["closed"] = r.closed;
    state.counters["walkthrough"] = r.goalReached ? static_cast<double>(r.walkthrough.size()) : -1;
    state.counters["shortest"] = r.shortest;
    // Breadth first alone, and the search directed at the goal with the samples of possible
    // dead ends (in a space not closed).
    state.counters["breadth_first_s"] = r.searchSeconds;
    state.counters["goal_search_s"] = r.goalSearchSeconds;
}

void Run(benchmark::State& state, const vm::GameDatabase& db, const char* goal, uint32_t depth,
         unsigned jobs, uint64_t maxStates = 50000000) {
    vm::ExploreOptions o;
    o.goal = Goal(goal);
    o.maxDepth = depth;
    o.jobs = jobs;
    o.maxStates = maxStates;
    vm::ExploreResult r;
    double seconds = 0;
    for (auto _ : state) {
        r = vm::Explore(db, o);
        seconds = r.seconds;
        benchmark::DoNotOptimize(r.states);
    }
    Report(state, r, seconds, jobs);
}

// The sample game breadth first to depth 10 on one core.
void BM_SampleOneCore(benchmark::State& state) {
    Run(state, Sample(), "message 28", 10, 1);
}
BENCHMARK(BM_SampleOneCore)->Unit(benchmark::kMillisecond)->Iterations(3);

// The Cloak of Darkness: its whole state space on one core.
void BM_CloakOneCore(benchmark::State& state) {
    Run(state, Cloak(), "message 8", 0, 1);
}
BENCHMARK(BM_CloakOneCore)->Unit(benchmark::kMillisecond);

// The sample game to the depth of its 14-line walkthrough on eight threads.
void BM_SampleEightThreads(benchmark::State& state) {
    Run(state, Sample(), "message 28", static_cast<uint32_t>(state.range(0)), 8);
}
BENCHMARK(BM_SampleEightThreads)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(1);

// Seven dials of ten positions each, every one turned by its own line: 10,000,000 states, each
// reachable, the whole space closed.
vm::GameDatabase Dials() {
    vm::GameDatabase db;
    db.Settings.StartLocation = 1;
    db.Settings.MaxObjects = 10;
    db.Settings.MaxWeight = 100;
    (void)db.IntMessages.Load(vm::MGameIntMessage::DefaultFile());
    db.Locations.AddLocation(1, "A room of dials.", {});
    db.Vocabulary.AddWord("TURN", "Verb", "20");
    vm::MGameTable table;
    table.Number = 3;
    for (uint16_t d = 0; d < 7; ++d) {
        db.Vocabulary.AddWord(std::string("DIAL") + static_cast<char>('A' + d), "Noun",
                              std::to_string(30 + d));
        const uint16_t flag = static_cast<uint16_t>(100 + d);
        vm::MGameTableEntry up;
        up.Verb = 20;
        up.Noun = static_cast<uint16_t>(30 + d);
        up.TableEntry = {
            {vm::op::LESSTHAN, flag, 9}, {vm::op::PLUS, flag, 1}, {vm::op::DONE, 0, 0}};
        vm::MGameTableEntry wrap = up;
        wrap.TableEntry = {{vm::op::CLEAR, flag, 0}, {vm::op::DONE, 0, 0}};
        table.Table.push_back(up);
        table.Table.push_back(wrap);
    }
    db.Tables.AppendTable(std::move(table));
    return db;
}

void BM_TenMillionStatesEightThreads(benchmark::State& state) {
    static const vm::GameDatabase db = Dials();
    Run(state, db, "flag 100 = 99", 0, 8);
}
BENCHMARK(BM_TenMillionStatesEightThreads)->Unit(benchmark::kMillisecond)->Iterations(1);

// The sample game and the Cloak on one thread and on fifteen: a thread only where a depth has
// enough to share, so fifteen are never much slower than one.
void BM_SampleJobs(benchmark::State& state) {
    Run(state, Sample(), "message 28", 10, static_cast<unsigned>(state.range(0)));
}
BENCHMARK(BM_SampleJobs)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_CloakJobs(benchmark::State& state) {
    Run(state, Cloak(), "message 8", 0, static_cast<unsigned>(state.range(0)));
}
BENCHMARK(BM_CloakJobs)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond);

// Many shallow levels: a counter that is shown (so it tells every value apart) pushed one at a
// time to 3,000, a state or two a depth.
vm::GameDatabase Shallow() {
    vm::GameDatabase db;
    db.Settings.StartLocation = 1;
    db.Settings.MaxObjects = 10;
    db.Settings.MaxWeight = 100;
    (void)db.IntMessages.Load(vm::MGameIntMessage::DefaultFile());
    db.Locations.AddLocation(1, "A room with a counter.", {});
    db.Vocabulary.AddWord("PUSH", "Verb", "20");
    db.Vocabulary.AddWord("PULL", "Verb", "21");
    vm::MGameTable table;
    table.Number = 3;
    vm::MGameTableEntry push;
    push.Verb = 20;
    push.TableEntry = {{vm::op::LESSTHAN, 100, 3000},
                       {vm::op::PLUS, 100, 1},
                       {vm::op::PRINT, 100, 0},
                       {vm::op::DONE, 0, 0}};
    vm::MGameTableEntry pull;
    pull.Verb = 21;
    pull.TableEntry = {{vm::op::ZERO, 101}, {vm::op::SET, 101}, {vm::op::DONE, 0, 0}};
    table.Table = {push, pull};
    db.Tables.AppendTable(std::move(table));
    return db;
}

void BM_ShallowLevelsJobs(benchmark::State& state) {
    static const vm::GameDatabase db = Shallow();
    Run(state, db, "flag 100 = 5000", 0, static_cast<unsigned>(state.range(0)));
}
BENCHMARK(BM_ShallowLevelsJobs)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond);

// "Blundered twice": three rooms, a counter of blunders in the dark compared with 2. It closes
// (the counter kept as its class), with every state after the second blunder a dead end.
vm::GameDatabase Blunder() {
    vm::GameDatabase db;
    db.Settings.StartLocation = 1;
    db.Settings.MaxObjects = 10;
    db.Settings.MaxWeight = 100;
    (void)db.IntMessages.Load(vm::MGameIntMessage::DefaultFile());
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    db.Vocabulary.AddWord("SOUTH", "Noun", "2");
    db.Vocabulary.AddWord("EAST", "Noun", "3");
    db.Vocabulary.AddWord("WEST", "Noun", "4");
    db.Vocabulary.AddWord("HANG", "Verb", "20");
    db.Vocabulary.AddWord("READ", "Verb", "21");
    vm::ExitArray foyer{}, bar{}, cloakroom{};
    foyer[1] = 2;
    foyer[3] = 3;
    bar[0] = 1;
    cloakroom[2] = 1;
    db.Locations.AddLocation(1, "Foyer", foyer);
    db.Locations.AddLocation(2, "Bar", bar);
    db.Locations.AddLocation(3, "Cloakroom", cloakroom);
    db.Messages.MessageList = {{1, "You hang up the cloak."},
                               {2, "You have won."},
                               {3, "The message has been trampled."},
                               {4, "You blunder about in the dark."}};
    vm::MGameTable table;
    table.Number = 3;
    auto entry = [&](uint16_t verb, std::vector<vm::MGameCondAct> condacts) {
        vm::MGameTableEntry e;
        e.Verb = verb;
        e.TableEntry = std::move(condacts);
        table.Table.push_back(std::move(e));
    };
    using vm::op::AT, vm::op::ON, vm::op::OFF;
    entry(20, {{AT, 3, 0},
               {OFF, 1, 0},
               {vm::op::TURNON, 1, 0},
               {vm::op::MESSAGE, 1, 0},
               {vm::op::DONE, 0, 0}});
    entry(21, {{AT, 2, 0},
               {ON, 1, 0},
               {vm::op::LESSTHAN, 100, 2},
               {vm::op::MESSAGE, 2, 0},
               {vm::op::END, 0, 0}});
    entry(21, {{AT, 2, 0}, {ON, 1, 0}, {vm::op::MESSAGE, 3, 0}, {vm::op::END, 0, 0}});
    entry(0, {{AT, 2, 0},
              {OFF, 1, 0},
              {vm::op::PLUS, 100, 1},
              {vm::op::MESSAGE, 4, 0},
              {vm::op::DONE, 0, 0}});
    db.Tables.AppendTable(std::move(table));
    return db;
}

void BM_BlunderedTwiceOneCore(benchmark::State& state) {
    static const vm::GameDatabase db = Blunder();
    vm::ExploreOptions o;
    o.goal = Goal("message 2");
    o.jobs = 1;
    vm::ExploreResult r;
    for (auto _ : state) {
        r = vm::Explore(db, o);
        benchmark::DoNotOptimize(r.states);
    }
    state.counters["closed"] = r.closed;
    state.counters["states"] = static_cast<double>(r.states);
    state.counters["dead_states"] = static_cast<double>(r.deadStates);
    state.counters["walkthrough"] = r.goalReached ? static_cast<double>(r.walkthrough.size()) : -1;
}
BENCHMARK(BM_BlunderedTwiceOneCore)->Unit(benchmark::kMillisecond);

// The sample game's win found beyond the depth breadth first reaches (a budget of 2,000
// states), by the search directed at the goal, and replayed as a transcript test that passes.
void BM_SampleWalkthroughOneCore(benchmark::State& state) {
    vm::ExploreOptions o;
    o.goal = Goal("message 28");
    o.jobs = 1;
    o.maxStates = 2000;
    o.deadEndSamples = 0;
    vm::ExploreResult r;
    bool passed = false;
    for (auto _ : state) {
        r = vm::Explore(Sample(), o);
        std::string error;
        passed =
            r.goalReached && !vm::PathTranscript(Sample(), r, r.walkthrough, "", error).empty();
    }
    state.counters["walkthrough"] = r.goalReached ? static_cast<double>(r.walkthrough.size()) : -1;
    state.counters["shortest"] = r.shortest;
    state.counters["replayed"] = passed;
    state.counters["goal_search_states"] = static_cast<double>(r.goalSearchStates);
}
BENCHMARK(BM_SampleWalkthroughOneCore)->Unit(benchmark::kMillisecond);

// The start of the maximal project with every candidate line tried once, on one core.
void BM_MaxProjectOneExpansion(benchmark::State& state) {
    static const vm::GameDatabase db = [] {
        vm::GameDatabase d;
        vm::MemoryProjectDir dir;
        dir.files = vm::bench::GenerateMaxProject();
        QuietBox box;
        if (!vm::ProjectSession(d, dir, box, vm::SessionUse::ReadOnly).LoadAll())
            std::fprintf(stderr, "the maximal project did not load\n");
        return d;
    }();
    vm::ExploreOptions o;
    o.goal = Goal("end");
    o.maxDepth = 1;
    o.jobs = 1;
    vm::ExploreResult r;
    for (auto _ : state) {
        r = vm::Explore(db, o);
        benchmark::DoNotOptimize(r.states);
    }
    state.counters["lines"] = static_cast<double>(r.lines.size());
    state.counters["played"] = static_cast<double>(r.played);
    state.counters["ms_per_expansion"] = r.searchSeconds * 1000 / static_cast<double>(r.expanded);
    state.counters["ms_in_all"] = r.seconds * 1000;
}
BENCHMARK(BM_MaxProjectOneExpansion)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
