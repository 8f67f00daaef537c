// Loading and saving the maximal project through the start-up and shutdown code, against plain
// copies of the same bytes in the same run. The ratio of the two is the figure to watch.
//   ProjectLoadSave [benchmark options]   run the benchmarks
//   ProjectLoadSave --write DIR           only write the maximal project into DIR
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "MaxProject.h"
#include "app/ProjectSession.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"

namespace {

namespace fs = std::filesystem;

// Owns the temporary folders the benchmarks share. Both sit under one parent, so removing
// source.parent_path() clears source and target together, before the project is written and again
// at destruction.
struct Dirs {
    fs::path source = fs::temp_directory_path() / "vellumark-bench-max" / "source";
    fs::path target = fs::temp_directory_path() / "vellumark-bench-max" / "target";
    size_t totalBytes = 0;
    Dirs() {
        fs::remove_all(source.parent_path());
        totalBytes = vm::bench::WriteMaxProject(source);
        // The plain stream copy opens its output files directly in this folder, and an ofstream
        // does not create missing folders.
        fs::create_directories(target);
    }
    ~Dirs() { fs::remove_all(source.parent_path()); }
};

Dirs& TheDirs() {
    // Built on the first call, so the project is generated once and every later benchmark reuses
    // it. The destructor runs at normal program exit and deletes the folders.
    static Dirs dirs;
    return dirs;
}

// Reads the unsorted source project and writes to a second folder, so that every iteration
// loads the same unsorted files.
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
    // A pending write is begun in to_ and must be committed by to_ as well, so this and
    // CommitTogether have to forward to the same folder.
    std::unique_ptr<vm::PendingWrite> BeginWrite(const std::string& name, const std::string& bytes,
                                                 std::string& error) override {
        return to_.BeginWrite(name, bytes, error);
    }
    void CommitTogether(const std::vector<vm::PendingWrite*>& writes,
                        std::vector<std::string>& errors) override {
        to_.CommitTogether(writes, errors);
    }
    std::string FinishInterruptedSave() override { return to_.FinishInterruptedSave(); }
    // Reports success without copying anything, so a copy the caller asks for adds no file to
    // either folder and no copying time to the figures.
    bool Copy(const std::string&, const std::string&, std::string&) override { return true; }
    std::vector<vm::NameVariant> Variants(const std::string& name) const override {
        return from_.Variants(name);
    }

  private:
    vm::DiskProjectDir from_;
    vm::DiskProjectDir to_;
};

// Answers Ok at once so that a run never waits for a user, and prints the text to stderr so that a
// message raised while loading or saving is still seen.
class CountingBox final : public vm::MessageBox {
  public:
    vm::MsgAnswer Show(const std::string& text, const std::string&, vm::MsgIcon,
                       vm::MsgButtons) override {
        std::fprintf(stderr, "unexpected box: %s\n", text.c_str());
        ++shown;
        return vm::MsgAnswer::Ok;
    }
    int shown = 0;
};

// Linux gives ru_maxrss in KiB, so 204800 comes out as 200. It is the high-water mark of the whole
// process and never falls, so it also covers generating the project and whatever ran earlier.
double PeakRssMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadAndSave(benchmark::State& state) {
    Dirs& dirs = TheDirs();
    SplitDir dir(dirs.source, dirs.target);
    CountingBox box;
    for (auto _ : state) {
        // A fresh database and session each round make every load start from empty. Building and
        // destroying them is part of the measured time.
        vm::GameDatabase db;
        vm::ProjectSession session(db, dir, box);
        if (!session.LoadAll() || !session.SaveAll()) state.SkipWithError("load or save failed");
        benchmark::DoNotOptimize(db);
    }
    // The project's size is counted once per round although it is both read and written. The other
    // benchmarks count the same way, which keeps their rates comparable.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * dirs.totalBytes));
    state.counters["files_MB"] = static_cast<double>(dirs.totalBytes) / 1e6;
    state.counters["peak_rss_MB"] = PeakRssMB();
}

// The shutdown's save alone: every file of the loaded maximal project written as one save.
void BM_SaveAll(benchmark::State& state) {
    Dirs& dirs = TheDirs();
    SplitDir dir(dirs.source, dirs.target);
    CountingBox box;
    vm::GameDatabase db;
    vm::ProjectSession session(db, dir, box);
    // Loading happens before the timed loop, so only SaveAll is measured, each round saving the
    // same database again.
    if (!session.LoadAll()) state.SkipWithError("load failed");
    for (auto _ : state) {
        if (!session.SaveAll()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * dirs.totalBytes));
}

// The same bytes read and written through the same atomic writes, without parsing.
void BM_CopyThroughProjectDir(benchmark::State& state) {
    Dirs& dirs = TheDirs();
    SplitDir dir(dirs.source, dirs.target);
    const char* names[] = {vm::SettingsFileName, vm::VocabularyFileName, vm::LocationsFileName,
                           vm::MessagesFileName, vm::ObjectsFileName,    vm::IntMessagesFileName,
                           vm::TablesFileName};
    for (auto _ : state) {
        for (const char* name : names) {
            std::string error;
            const auto bytes = dir.Read(name, error);
            // The test of bytes comes first, so an empty optional is never dereferenced. Either
            // failing call leaves its reason in error.
            if (!bytes || !dir.Write(name, *bytes, error)) state.SkipWithError(error.c_str());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * dirs.totalBytes));
}

// Plain copies in user space: read each file whole, write it to a new file.
void BM_PlainReadWriteCopy(benchmark::State& state) {
    Dirs& dirs = TheDirs();
    for (auto _ : state) {
        for (const auto& entry : fs::directory_iterator(dirs.source)) {
            std::ifstream in(entry.path(), std::ios::binary);
            // The buffer gets the file's full size up front, so one read fills it. A shorter read
            // sets the stream's fail state, which the check below catches.
            std::string bytes(fs::file_size(entry.path()), '\0');
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            std::ofstream out(dirs.target / entry.path().filename(),
                              std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!in || !out) state.SkipWithError("copy failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * dirs.totalBytes));
}

// Plain file copies by the file system.
void BM_PlainFileCopy(benchmark::State& state) {
    Dirs& dirs = TheDirs();
    for (auto _ : state) {
        // From the second round on the target files already exist, and without overwrite_existing
        // copy_file would throw.
        for (const auto& entry : fs::directory_iterator(dirs.source))
            fs::copy_file(entry.path(), dirs.target / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * dirs.totalBytes));
}

// Benchmarks run in registration order by default, so this one reads the peak memory before the
// others can raise it.
BENCHMARK(BM_LoadAndSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CopyThroughProjectDir)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainReadWriteCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // Handled before the benchmark library sees the arguments, and returns without calling
    // TheDirs, so no temporary folders are made.
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        const size_t total = vm::bench::WriteMaxProject(argv[2]);
        std::printf("wrote %zu bytes to %s\n", total, argv[2]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
