// vellumark-cli test: runs the transcript tests of a game (the .vmt files of its tests folder,
// or the files named) in parallel, prints one line per file and a summary, shows a failing
// turn's diff, writes a JUnit report for CI systems, and with --bless takes the game's replies
// into the files.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ProjectSession.h"
#include "authoring/Coverage.h"
#include "authoring/CoverageReport.h"
#include "authoring/Recording.h"
#include "authoring/TestRunner.h"
#include "authoring/Transcript.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ReadOnlyDir.h"
#include "cli/StderrMessageBox.h"
#include "cli/TextEncoding.h"
#include "database/GameDatabase.h"
#include "editor/Main.h"
#include "platform/ProjectDir.h"

namespace vm::cli {

namespace {

namespace fs = std::filesystem;

struct TestOptions {
    fs::path dir = ".";
    std::vector<std::string> files;  // as named; empty: every test file of dir/tests
    unsigned jobs = 0;               // 0: one per core
    bool trace = false;
    bool bless = false;
    std::string junit;         // empty: no report
    bool coverage = false;     // print what all the files together reached
    std::string coverageHtml;  // empty: no HTML pages
    TextEncoding encoding = TextEncoding::Utf8;
};

std::optional<TestOptions> TestArguments(std::vector<std::string> args) {
    TestOptions options;
    if (!TakeEncoding("test", args, options.encoding)) return std::nullopt;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-j" || a == "--junit" || a == "--coverage-html") {
            if (i + 1 >= args.size()) {
                UsageError("test", a + " needs a value");
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (a == "--coverage-html") {
                options.coverageHtml = value;
            } else if (a == "--junit") {
                options.junit = value;
            } else if (const std::optional<uint64_t> n = WholeNumber(value, 9999); n && *n > 0) {
                options.jobs = static_cast<unsigned>(*n);
            } else {
                UsageError("test", "-j needs a whole number from 1 to 9999, not \"" + value + "\"");
                return std::nullopt;
            }
        } else if (a == "--trace") {
            options.trace = true;
        } else if (a == "--bless") {
            options.bless = true;
        } else if (a == "--coverage") {
            options.coverage = true;
        } else if (!a.empty() && a[0] == '-') {
            UsageError("test", "unknown option '" + a + "'");
            return std::nullopt;
        } else {
            positional.push_back(a);
        }
    }
    // The first name is DIR when it is a folder; the others are test files.
    std::error_code ec;
    size_t first = 0;
    if (!positional.empty() && fs::is_directory(positional[0], ec)) {
        options.dir = positional[0];
        first = 1;
    }
    options.files.assign(positional.begin() + static_cast<long>(first), positional.end());
    return options;
}

// The test files to run, as they are shown: the named ones (as given, or in DIR/tests), or
// every file with the test extension in DIR/tests, in the order of their names, but for the
// Test window's last game: that is a test only once the author renames it (or names it).
std::optional<std::vector<fs::path>> TestFiles(const TestOptions& options) {
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path tests = options.dir / "tests";
    for (const std::string& name : options.files) {
        if (fs::is_regular_file(name, ec)) {
            files.emplace_back(name);
        } else if (fs::is_regular_file(tests / name, ec)) {
            files.push_back(tests / name);
        } else {
            UsageError("test", "there is no test file '" + name + "'");
            return std::nullopt;
        }
    }
    if (!options.files.empty()) return files;
    for (fs::directory_iterator it(tests, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == TranscriptExtension && it->is_regular_file(ec) &&
            it->path().filename() != LastGameFile)
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::cerr << "vellumark-cli test: there are no test files (*" << TranscriptExtension
                  << ") in " << tests.string() << "\n";
        return std::nullopt;
    }
    return files;
}

std::optional<std::string> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

// Written beside the file and renamed over it, so a failed write leaves the file as it was.
bool WriteBytes(const fs::path& path, const std::string& bytes) {
    const fs::path temp = path.parent_path() / ("." + path.filename().string() + ".new");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

// One file of the run and what became of it.
struct FileRun {
    fs::path path;
    std::string bytes;
    std::optional<Transcript> transcript;
    std::string error;  // "line N: ..." when the file could not be read
    TestResult result;
    bool blessed = false;
};

void PrintFile(const FileRun& f, bool trace, TextEncoding encoding) {
    const std::string name = f.path.string();
    if (!f.error.empty()) {
        std::cout << "ERROR " << name << ":" << f.error << "\n";
        return;
    }
    if (f.blessed) std::cout << "blessed " << name << "\n";
    if (f.result.passed) {
        std::cout << "PASS  " << name << "\n";
        return;
    }
    std::cout << "FAIL  " << name << ": " << FailedTurnName(f.result) << "\n";
    for (const std::string& line : FailureLines(f.result, trace))
        std::cout << "    " << Utf8ForTerminal(line, encoding) << "\n";
}

// Text for XML: the five special characters escaped, control characters (which XML cannot
// hold) written as ^ and a letter.
std::string Xml(const std::string& text) {
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\'')
            out += "&apos;";
        else if (b < 0x20 && c != '\n' && c != '\t')
            out += std::string("^") + static_cast<char>(b + 64);
        else
            out += c;
    }
    return out;
}

std::string JUnitReport(const std::vector<FileRun>& runs, const std::string& suite) {
    size_t failures = 0, errors = 0;
    for (const FileRun& f : runs) {
        if (!f.error.empty())
            ++errors;
        else if (!f.result.passed)
            ++failures;
    }
    std::ostringstream x;
    const std::string counts = " tests=\"" + std::to_string(runs.size()) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"" + std::to_string(errors) +
                               "\"";
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites" << counts << ">\n"
      << "  <testsuite name=\"" << Xml(suite) << "\"" << counts << ">\n";
    for (const FileRun& f : runs) {
        x << "    <testcase classname=\"" << Xml(suite) << "\" name=\"" << Xml(f.path.string())
          << "\"";
        if (!f.error.empty()) {
            x << ">\n      <error message=\"" << Xml(f.error) << "\"/>\n    </testcase>\n";
        } else if (!f.result.passed) {
            std::string details;
            for (const std::string& line : FailureLines(f.result, true)) details += line + "\n";
            x << ">\n      <failure message=\"" << Xml(FailedTurnName(f.result)) << "\">"
              << Xml(details) << "</failure>\n    </testcase>\n";
        } else {
            x << "/>\n";
        }
    }
    x << "  </testsuite>\n</testsuites>\n";
    return x.str();
}

// Each thread plays its games in an allocator arena of its own, and an arena that grows or
// gives memory back changes the process's memory map, which every thread of the process waits
// for. With the default steps of a few pages, the threads spend most of a parallel run waiting
// on one another's growth: arenas that grow in large steps and keep what they have make -j
// scale with the cores. Only address space is reserved; pages are used as they are touched.
void GrowAllocatorInLargeSteps() {
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

int RunTests(const TestOptions& options) {
    GrowAllocatorInLargeSteps();
    const std::optional<std::vector<fs::path>> paths = TestFiles(options);
    if (!paths) return ExitUsage;
    std::optional<std::ofstream> junit;
    if (!options.junit.empty()) {
        junit.emplace(options.junit, std::ios::binary | std::ios::trunc);
        if (!*junit) return UsageError("test", "cannot write the report " + options.junit);
    }

    GameDatabase db;
    if (!LoadReadOnly(options.dir.string(), db)) {
        std::cerr << "vellumark-cli test: the game in " << options.dir.string()
                  << " could not be read completely; no test was run\n";
        return ExitUsage;
    }
    if (!CanStartTest(db)) {
        std::cerr << "Error\n" << TestRefusalText << "\n";
        return ExitUsage;
    }

    std::vector<FileRun> runs;
    std::vector<const Transcript*> toRun;
    std::vector<size_t> runIndex;
    const unsigned jobs =
        options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    runs.resize(paths->size());
    // Reading a long file takes about as long as playing it, so the files are read in
    // parallel too.
    std::atomic<size_t> nextRead{0};
    auto read = [&]() {
        for (size_t i = nextRead++; i < runs.size(); i = nextRead++) {
            FileRun& f = runs[i];
            f.path = (*paths)[i];
            if (std::optional<std::string> bytes = ReadBytes(f.path)) {
                f.bytes = std::move(*bytes);
                TranscriptParse parsed = ParseTranscript(f.bytes);
                if (parsed.transcript)
                    f.transcript = std::move(parsed.transcript);
                else
                    f.error = std::to_string(parsed.error.line) + ": " + parsed.error.what;
            } else {
                f.error = "0: the file cannot be read";
            }
        }
    };
    {
        std::vector<std::jthread> readers;
        for (size_t i = 1; i < std::min<size_t>(jobs, runs.size()); ++i) readers.emplace_back(read);
        read();
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        if (!runs[i].transcript) continue;
        toRun.push_back(&*runs[i].transcript);
        runIndex.push_back(i);
    }

    TestRunOptions run;
    run.trace = options.trace;
    run.bless = options.bless;
    CoverageCollector collector;
    const bool covering = options.coverage || !options.coverageHtml.empty();
    if (covering) run.onGame = [&collector](GameRuntime& game) { collector.Attach(game); };
    // Files are printed in their order, each as soon as it and those before it are done.
    std::vector<bool> done(runs.size(), false);
    for (size_t i = 0; i < runs.size(); ++i) done[i] = !runs[i].transcript;
    size_t printed = 0;
    auto finish = [&](FileRun& f) {
        if (options.bless && f.transcript) {
            const std::string blessed =
                BlessedTranscript(*f.transcript, f.result.replies, BlessScope::FailingTurns);
            if (blessed != f.bytes) {
                if (WriteBytes(f.path, blessed))
                    f.blessed = true;
                else
                    f.error = "0: the blessed replies cannot be written to the file";
            }
        }
    };
    auto printReady = [&]() {
        while (printed < runs.size() && done[printed])
            PrintFile(runs[printed++], options.trace, options.encoding);
        std::cout.flush();
    };
    RunTranscripts(db, toRun, run, jobs, [&](size_t k, const TestResult& result) {
        FileRun& f = runs[runIndex[k]];
        f.result = result;
        finish(f);
        done[runIndex[k]] = true;
        printReady();
    });
    printReady();

    size_t passed = 0, failed = 0, errors = 0;
    for (const FileRun& f : runs) {
        if (!f.error.empty())
            ++errors;
        else if (f.result.passed)
            ++passed;
        else
            ++failed;
    }
    std::cout << runs.size() << (runs.size() == 1 ? " file: " : " files: ") << passed << " passed, "
              << failed << " failed";
    if (errors) std::cout << ", " << errors << (errors == 1 ? " error" : " errors");
    std::cout << "\n";
    if (covering) {
        const CoverageCounts total = collector.Total();
        if (options.coverage)
            std::cout << "\n" << ForTerminal(CoverageText(total, db), options.encoding);
        if (!options.coverageHtml.empty()) {
            const std::string error = WriteCoverageHtml(options.coverageHtml, total, db);
            if (!error.empty()) {
                std::cerr << "vellumark-cli test: " << error << "\n";
                return ExitUsage;
            }
        }
    }
    if (junit) {
        *junit << JUnitReport(runs, options.dir.filename().empty()
                                        ? options.dir.string()
                                        : options.dir.filename().string());
        junit->flush();
        if (!*junit) {
            std::cerr << "vellumark-cli test: the report " << options.junit
                      << " cannot be written\n";
            return ExitUsage;
        }
    }
    // The files read are let go of in parallel as well: for long files that is a good part of
    // the run.
    nextRead = 0;
    auto release = [&]() {
        for (size_t i = nextRead++; i < runs.size(); i = nextRead++) runs[i] = FileRun{};
    };
    {
        std::vector<std::jthread> releasers;
        for (size_t i = 1; i < std::min<size_t>(jobs, runs.size()); ++i)
            releasers.emplace_back(release);
        release();
    }
    if (errors) return ExitUsage;
    return failed ? ExitProblem : ExitOk;
}

}  // namespace

int RunTest(const std::vector<std::string>& args) {
    const std::optional<TestOptions> options = TestArguments(args);
    if (!options) return ExitUsage;
    return RunTests(*options);
}

}  // namespace vm::cli
