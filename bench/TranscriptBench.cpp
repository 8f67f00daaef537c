// vellumark-cli test as an author runs it, the process included: one transcript of 1,000 turns
// of the sample game, and 100 such files one at a time (-j 1) and on every core. Each set-up
// writes a copy of the sample game with its tests blessed, in a temporary folder. After the
// benchmarks, -j 1 and -j on every core run in turn for 15 rounds, so that the load of the
// machine (other builds on it) weighs on both alike, and the medians give the speed-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const Moves[] = {"n",         "look",  "s",         "e",          "w",
                             "inventory", "score", "get shell", "drop shell", "help"};

// A copy of the sample game with `files` blessed transcripts of `turns` turns each.
fs::path GameWithTests(int files, int turns) {
    const fs::path root =
        fs::temp_directory_path() /
        ("vellumark-transcript-bench-" + std::to_string(getpid()) + "-" + std::to_string(files));
    fs::remove_all(root);
    fs::copy(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game", root,
             fs::copy_options::recursive);
    fs::remove_all(root / "tests");
    fs::create_directories(root / "tests");
    for (int f = 0; f < files; ++f) {
        std::ofstream out(root / "tests" / ("walk" + std::to_string(1000 + f) + ".vmt"));
        for (int i = 0; i < turns; ++i) out << "> " << Moves[i % std::size(Moves)] << "\n";
    }
    const std::string bless =
        std::string(VM_CLI) + " test '" + root.string() + "' --bless >/dev/null";
    if (std::system(bless.c_str()) != 0) std::abort();
    return root;
}

void RunTests(benchmark::State& state, const fs::path& game, const std::string& jobs) {
    const std::string command =
        std::string(VM_CLI) + " test '" + game.string() + "' " + jobs + " >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("a transcript failed");
    }
}

void ThousandTurns(benchmark::State& state) {
    const fs::path game = GameWithTests(1, 1000);
    RunTests(state, game, "-j 1");
    fs::remove_all(game);
}
BENCHMARK(ThousandTurns)->Unit(benchmark::kMillisecond)->UseRealTime();

void HundredFiles(benchmark::State& state) {
    const fs::path game = GameWithTests(100, 1000);
    const unsigned jobs = static_cast<unsigned>(state.range(0));
    RunTests(state, game,
             "-j " + std::to_string(jobs ? jobs : std::thread::hardware_concurrency()));
    fs::remove_all(game);
}
// 1: one file at a time; 0: one per core.
BENCHMARK(HundredFiles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void SpeedUp(int rounds) {
    using Clock = std::chrono::steady_clock;
    const fs::path game = GameWithTests(100, 1000);
    const unsigned cores = std::thread::hardware_concurrency();
    const std::string jobs[2] = {"-j 1", "-j " + std::to_string(cores)};
    std::vector<double> times[2];
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < 2; ++i) {
            const std::string command =
                std::string(VM_CLI) + " test '" + game.string() + "' " + jobs[i] + " >/dev/null";
            const auto start = Clock::now();
            if (std::system(command.c_str()) != 0) std::abort();
            times[i].push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    fs::remove_all(game);
    double median[2];
    for (int i = 0; i < 2; ++i) {
        std::sort(times[i].begin(), times[i].end());
        median[i] = times[i][times[i].size() / 2];
    }
    std::printf("100 files, median of %d rounds: -j 1 %.0f ms, -j %u %.0f ms, speed-up %.1fx\n",
                rounds, median[0], cores, median[1], median[0] / median[1]);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SpeedUp(15);
    return 0;
}
