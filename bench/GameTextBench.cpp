// Export and import of the maximal project as text, against a load and save of its seven files
// in the same run: each should take at most twice as long as the load and save.
//   BM_LoadAndSave  the seven files read as start-up reads them and written as shutdown does
//   BM_Export       the same load, the game written as text and the text file written
//   BM_Import       the text file read, checked and compiled, and the seven files written
// The project is the editable maximal project (every entry compiles), so that the text carries
// it whole. After the benchmarks, the three run in turn for 21 rounds and the ratios of their
// medians are printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MaxProject.h"
#include "app/ProjectSession.h"
#include "authoring/GameText.h"
#include "platform/FileBytes.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"

namespace {

namespace fs = std::filesystem;

struct Dirs {
    fs::path root = fs::temp_directory_path() / "vellumark-bench-text";
    fs::path source = root / "source";
    fs::path target = root / "target";
    fs::path text = root / "game.txt";
    Dirs() {
        fs::remove_all(root);
        vm::bench::WriteFiles(source, vm::bench::GenerateMaxProject(1995, true));
        fs::create_directories(target);
    }
    ~Dirs() { fs::remove_all(root); }
};

Dirs& TheDirs() {
    static Dirs dirs;
    return dirs;
}

// Reads the project from one folder and writes it to another, so that every run reads the
// same unsorted files.
class SplitDir final : public vm::ProjectDir {
  public:
    SplitDir(const fs::path& from, const fs::path& to) : from_(from), to_(to) {}
    bool Exists(const std::string& name) const override { return from_.Exists(name); }
    std::optional<std::string> Read(const std::string& name, std::string& error) const override {
        return from_.Read(name, error);
    }
    bool Write(const std::string& name, const std::string& bytes, std::string& error) override {
        return to_.Write(name, bytes, error);
    }
    std::vector<vm::NameVariant> Variants(const std::string& name) const override {
        return from_.Variants(name);
    }

  private:
    vm::DiskProjectDir from_;
    vm::DiskProjectDir to_;
};

class QuietBox final : public vm::MessageBox {
  public:
    vm::MsgAnswer Show(const std::string& text, const std::string&, vm::MsgIcon,
                       vm::MsgButtons) override {
        std::fprintf(stderr, "unexpected box: %s\n", text.c_str());
        return vm::MsgAnswer::Ok;
    }
};

// The three operations, once each. Each answers an error text, empty when it went well.
std::string LoadAndSave() {
    Dirs& dirs = TheDirs();
    SplitDir dir(dirs.source, dirs.target);
    QuietBox box;
    vm::GameDatabase db;
    vm::ProjectSession session(db, dir, box);
    return session.LoadAll() && session.SaveAll() ? "" : "load or save failed";
}

std::string Export() {
    Dirs& dirs = TheDirs();
    vm::DiskProjectDir dir(dirs.source);
    vm::DiskProjectDir out(dirs.root);
    QuietBox box;
    vm::GameDatabase db;
    vm::ProjectSession session(db, dir, box, vm::SessionUse::ReadOnly);
    if (!session.LoadAll()) return "load failed";
    const vm::WrittenGameText written = vm::WriteGameText(db);
    if (!written.problems.empty()) return written.problems[0];
    std::string error;
    out.Write(dirs.text.filename().string(), written.text, error);
    return error;
}

std::string Import() {
    Dirs& dirs = TheDirs();
    vm::DiskProjectDir dir(dirs.target);
    QuietBox box;
    // Read as vellumark-cli import reads it.
    vm::FileBytes text;
    std::string error;
    if (!text.Read(dirs.text.string(), error)) return error + " (export first)";
    vm::GameDatabase db;
    const vm::ReadGameTextResult read = vm::ReadGameText(text.View(), db);
    if (!read.ok()) return read.errors[0];
    vm::ProjectSession session(db, dir, box, vm::SessionUse::Resave);
    return session.SaveAll() ? "" : "save failed";
}

template <std::string (*Operation)()>
void Run(benchmark::State& state) {
    for (auto _ : state) {
        const std::string error = Operation();
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
}

void BM_LoadAndSave(benchmark::State& state) {
    Run<LoadAndSave>(state);
}
void BM_Export(benchmark::State& state) {
    Run<Export>(state);
}
void BM_Import(benchmark::State& state) {
    Run<Import>(state);
}

BENCHMARK(BM_LoadAndSave)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The three operations in turn, round after round, so that the load of the machine (the
// disk most of all) weighs on all three alike; the medians answer for the ratios.
void Ratios(int rounds) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times[3];
    std::string (*const operations[3])() = {LoadAndSave, Export, Import};
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < 3; ++i) {
            const auto start = Clock::now();
            const std::string error = operations[i]();
            if (!error.empty()) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return;
            }
            times[i].push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    double median[3];
    for (int i = 0; i < 3; ++i) {
        std::sort(times[i].begin(), times[i].end());
        median[i] = times[i][times[i].size() / 2];
    }
    std::printf("median of %d rounds: load + save %.0f ms, export %.0f ms, import %.0f ms\n",
                rounds, median[0], median[1], median[2]);
    std::printf("export / (load + save) = %.2f\n", median[1] / median[0]);
    std::printf("import / (load + save) = %.2f\n", median[2] / median[0]);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Ratios(21);
    return 0;
}
