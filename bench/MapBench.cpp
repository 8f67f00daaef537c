// The map of a generated game: 500 locations on a grid with two-way compass exits, one-way
// exits, stairs up and down and some unreachable rooms, as a large game has them. The graph,
// its DOT and Graphviz's layout together should take well under a second; the large game of
// 20,000 locations shows what drawing its part around the start costs.
#include <benchmark/benchmark.h>

#include <string>

#include "authoring/GraphLayout.h"
#include "authoring/MapGraph.h"
#include "database/GameDatabase.h"

namespace {

// Rooms on a grid `width` wide, each joined to its east and south neighbours both ways; every
// seventh room has a one-way exit two rows down, every eleventh stairs to the room after it,
// and the last tenth of the rows are cut off from the rest.
vm::GameDatabase GridGame(int count, int width) {
    vm::GameDatabase db;
    const char* words[][2] = {{"NORTH", "1"}, {"SOUTH", "2"}, {"EAST", "3"}, {"WEST", "4"},
                              {"UP", "5"},    {"DOWN", "6"},  {"IN", "7"}};
    for (const auto& [word, value] : words) db.Vocabulary.AddWord(word, "Noun", value);
    const int cutRow = (count / width) * 9 / 10;
    for (int n = 1; n <= count; ++n) {
        vm::ExitArray exits{};
        const int row = (n - 1) / width, col = (n - 1) % width;
        const auto link = [&](int dir, int to) {
            if (to >= 1 && to <= count) exits[dir - 1] = static_cast<uint16_t>(to);
        };
        if (row > 0 && row != cutRow) link(1, n - width);
        if (row + 1 != cutRow) link(2, n + width);
        if (col + 1 < width) link(3, n + 1);
        if (col > 0) link(4, n - 1);
        if (n % 7 == 0) link(7, n + 2 * width);
        if (n % 11 == 0) link(5, n + 1);
        if (n % 11 == 1 && n > 1) link(6, n - 1);
        db.Locations.AppendLocation(
            {static_cast<uint16_t>(n),
             "Room " + std::to_string(n) + " of the maze, a long passage of grey stone.", exits});
    }
    db.Settings.StartLocation = 1;
    return db;
}

void MapLayout500(benchmark::State& state) {
    const vm::GameDatabase db = GridGame(500, 25);
    for (auto _ : state) {
        std::string error;
        const vm::MapGraph graph = vm::BuildMapGraph(db, {}, error);
        const vm::GraphLayout layout = vm::LayoutDot(vm::MapDot(graph));
        if (!layout.ok) state.SkipWithError(layout.error.c_str());
        benchmark::DoNotOptimize(layout.nodes.data());
    }
}
BENCHMARK(MapLayout500)->Unit(benchmark::kMillisecond);

void MapGraphOfLargeGame(benchmark::State& state) {
    const vm::GameDatabase db = GridGame(20000, 100);
    for (auto _ : state) {
        std::string error;
        const vm::MapGraph graph = vm::BuildMapGraph(db, {}, error);
        benchmark::DoNotOptimize(vm::MapDot(graph));
        state.counters["drawn"] = static_cast<double>(graph.locations.size());
    }
}
BENCHMARK(MapGraphOfLargeGame)->Unit(benchmark::kMillisecond);

void MapLayoutOfLargeGame(benchmark::State& state) {
    const vm::GameDatabase db = GridGame(20000, 100);
    for (auto _ : state) {
        std::string error;
        const vm::GraphLayout layout = vm::LayoutDot(vm::MapDot(vm::BuildMapGraph(db, {}, error)));
        if (!layout.ok) state.SkipWithError(layout.error.c_str());
        benchmark::DoNotOptimize(layout.nodes.data());
    }
}
BENCHMARK(MapLayoutOfLargeGame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
