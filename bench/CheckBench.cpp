// vellumark-cli check of the maximal project against vellumark-cli dump of it, in the same
// run: check should take at most twice as long as dump, and hold at most twice its memory. Both
// read every file and write a report to /dev/null; the random tables of the maximal project give
// check a report of hundreds of thousands of lines. CheckGame alone, on the loaded game, shows what
// the checks themselves cost.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "MaxProject.h"
#include "app/ProjectSession.h"
#include "authoring/Checker.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"

namespace {

namespace fs = std::filesystem;

struct Project {
    const fs::path dir =
        fs::temp_directory_path() / ("vellumark-check-bench-" + std::to_string(getpid()));
    Project() {
        fs::remove_all(dir);
        vm::bench::WriteMaxProject(dir);
    }
    ~Project() { fs::remove_all(dir); }
};

const Project& TheProject() {
    static const Project project;
    return project;
}

// Runs the command as a process of its own, its output to /dev/null, and reports the largest
// memory it held (its peak resident set) beside the time.
void RunCli(benchmark::State& state, const char* command) {
    const std::string line = "exec " + std::string(VM_CLI) + " " + command + " '" +
                             TheProject().dir.string() + "' >/dev/null";
    long peakKb = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child) {
            state.SkipWithError("the command could not be run");
            break;
        }
        // dump answers 0, check 1: the random tables name elements that do not exist.
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
            state.SkipWithError("the command failed");
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
}

void DumpMaxProject(benchmark::State& state) {
    RunCli(state, "dump");
}
BENCHMARK(DumpMaxProject)->Unit(benchmark::kMillisecond)->UseRealTime();

void CheckMaxProject(benchmark::State& state) {
    RunCli(state, "check");
}
BENCHMARK(CheckMaxProject)->Unit(benchmark::kMillisecond)->UseRealTime();

void CheckMaxProjectJson(benchmark::State& state) {
    RunCli(state, "check --format json");
}
BENCHMARK(CheckMaxProjectJson)->Unit(benchmark::kMillisecond)->UseRealTime();

void CheckMaxProjectGcc(benchmark::State& state) {
    RunCli(state, "check --format gcc");
}
BENCHMARK(CheckMaxProjectGcc)->Unit(benchmark::kMillisecond)->UseRealTime();

class QuietBox final : public vm::MessageBox {
  public:
    vm::MsgAnswer Show(const std::string&, const std::string&, vm::MsgIcon,
                       vm::MsgButtons) override {
        return vm::MsgAnswer::Ok;
    }
};

void CheckGameOnly(benchmark::State& state) {
    vm::GameDatabase db;
    vm::DiskProjectDir dir(TheProject().dir);
    QuietBox box;
    vm::ProjectSession(db, dir, box, vm::SessionUse::ReadOnly).LoadAll();
    size_t found = 0;
    for (auto _ : state) {
        found = vm::check::CheckGame(db).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["diagnostics"] = static_cast<double>(found);
}
BENCHMARK(CheckGameOnly)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
