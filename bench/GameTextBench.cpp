// Export and import of the maximal project as text, against a load and save of its seven files
// in the same run: each should take at most twice as long as the load and save.
//   BM_LoadAndSave  the seven files read as start-up reads them and written as shutdown does
//   BM_Export       the same load, the game written as text and the text file written
//   BM_Import       the text file read, checked and compiled, and the seven files written
// The project is the editable maximal project (every entry compiles), so that the text carries
// it whole. After the runs the two ratios are printed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "MaxProject.h"
#include "app/ProjectSession.h"
#include "authoring/GameText.h"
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

void BM_LoadAndSave(benchmark::State& state) {
    Dirs& dirs = TheDirs();
    SplitDir dir(dirs.source, dirs.target);
    QuietBox box;
    for (auto _ : state) {
        vm::GameDatabase db;
        vm::ProjectSession session(db, dir, box);
        if (!session.LoadAll() || !session.SaveAll()) state.SkipWithError("load or save failed");
    }
}

void BM_Export(benchmark::State& state) {
    Dirs& dirs = TheDirs();
    vm::DiskProjectDir dir(dirs.source);
    vm::DiskProjectDir out(dirs.root);
    QuietBox box;
    size_t bytes = 0;
    for (auto _ : state) {
        vm::GameDatabase db;
        vm::ProjectSession session(db, dir, box, vm::SessionUse::ReadOnly);
        if (!session.LoadAll()) state.SkipWithError("load failed");
        const vm::WrittenGameText written = vm::WriteGameText(db);
        if (!written.problems.empty()) state.SkipWithError(written.problems[0].c_str());
        std::string error;
        if (!out.Write(dirs.text.filename().string(), written.text, error))
            state.SkipWithError(error.c_str());
        bytes = written.text.size();
    }
    state.counters["text_MB"] = static_cast<double>(bytes) / 1e6;
}

// The text file's bytes in one read into a buffer of its size, as vellumark-cli import
// reads it.
std::unique_ptr<char[]> ReadText(const fs::path& path, size_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    size = static_cast<size_t>(fs::file_size(path));
    auto buffer = std::make_unique_for_overwrite<char[]>(size);
    size_t done = 0;
    for (ssize_t got; done < size && (got = ::read(fd, buffer.get() + done, size - done)) > 0;)
        done += static_cast<size_t>(got);
    ::close(fd);
    return done == size ? std::move(buffer) : nullptr;
}

void BM_Import(benchmark::State& state) {
    Dirs& dirs = TheDirs();
    vm::DiskProjectDir dir(dirs.target);
    QuietBox box;
    if (!fs::exists(dirs.text)) {
        state.SkipWithError("run BM_Export first");
        return;
    }
    for (auto _ : state) {
        size_t size = 0;
        const std::unique_ptr<char[]> text = ReadText(dirs.text, size);
        if (!text) state.SkipWithError("cannot read the text");
        vm::GameDatabase db;
        const vm::ReadGameTextResult read = vm::ReadGameText({text.get(), size}, db);
        if (!read.ok()) state.SkipWithError(read.errors[0].c_str());
        vm::ProjectSession session(db, dir, box, vm::SessionUse::Resave);
        if (!session.SaveAll()) state.SkipWithError("save failed");
    }
}

BENCHMARK(BM_LoadAndSave)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The console report, and the time of each benchmark for the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto time = [&](const char* name) {
        const auto it = reporter.times.find(std::string(name) + "/min_time:3.000");
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const double base = time("BM_LoadAndSave");
    if (base > 0) {
        std::printf("export / (load + save) = %.2f\n", time("BM_Export") / base);
        std::printf("import / (load + save) = %.2f\n", time("BM_Import") / base);
    }
    return 0;
}
