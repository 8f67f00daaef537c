// vellumark-cli test: runs the transcript tests of a game (the .vmt files of its tests folder,
// or the files named) in parallel, prints one line per file and a summary, shows a failing
// turn's diff, writes a JUnit report for CI systems, and with --bless takes the game's replies
// into the files.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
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
#include "cli/JUnitReport.h"
#include "cli/Json.h"
#include "cli/Outputs.h"
#include "cli/ReadOnlyDir.h"
#include "cli/StderrMessageBox.h"
#include "cli/Terminal.h"
#include "cli/TextEncoding.h"
#include "database/GameDatabase.h"
#include "editor/Main.h"
#include "platform/FileBytes.h"
#include "platform/ProjectDir.h"
#include "platform/SafeWrite.h"

namespace vm::cli {

namespace {

namespace fs = std::filesystem;

struct TestOptions {
    fs::path dir = ".";
    std::vector<std::string> files;  // as named; empty: every test file of dir/tests
    unsigned jobs = 0;               // 0: one per core
    bool trace = false;
    bool bless = false;
    bool json = false;                        // the report as one JSON document
    std::optional<std::string> junit;         // none: no report
    bool coverage = false;                    // print what all the files together reached
    std::optional<std::string> coverageHtml;  // none: no HTML pages
    TextEncoding encoding = TextEncoding::Utf8;
};

// The game a test file belongs to: the folder that holds its tests folder, or the folder the
// file is in when that is not called tests.
fs::path GameOfTestFile(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    if (folder.filename() == "tests") {
        fs::path game = folder.parent_path();
        return game.empty() ? fs::path(".") : game;
    }
    return folder;
}

std::optional<TestOptions> TestArguments(std::vector<std::string> args) {
    TextEncoding encoding = TextEncoding::Utf8;
    if (!TakeEncoding("test", args, encoding)) return std::nullopt;
    const std::optional<ParsedArguments> parsed = ParseArguments("test", args,
                                                                 {{"-j", true},
                                                                  {"--junit", true},
                                                                  {"--coverage-html", true},
                                                                  {"--format", true},
                                                                  {"--trace", false},
                                                                  {"--bless", false},
                                                                  {"--coverage", false}});
    if (!parsed) return std::nullopt;
    TestOptions options;
    options.encoding = encoding;
    uint64_t jobs = 0;
    if (!NumberOption("test", *parsed, "-j", 1, 9999, jobs)) return std::nullopt;
    options.jobs = static_cast<unsigned>(jobs);
    if (const std::string* v = parsed->Value("--junit")) options.junit = *v;
    if (const std::string* v = parsed->Value("--coverage-html")) options.coverageHtml = *v;
    if (const std::string* v = parsed->Value("--format")) {
        if (*v != "text" && *v != "json") {
            UsageError("test", "--format takes text or json, not \"" + *v + "\"");
            return std::nullopt;
        }
        options.json = *v == "json";
    }
    if (options.json && parsed->Has("--coverage")) {
        UsageError("test",
                   "--coverage prints text, which --format json leaves no room for; "
                   "give --coverage-html DIR instead");
        return std::nullopt;
    }
    options.trace = parsed->Has("--trace");
    options.bless = parsed->Has("--bless");
    options.coverage = parsed->Has("--coverage");
    // The first name is DIR when it is a folder; the others are test files.
    const std::vector<std::string>& positional = parsed->positional;
    std::error_code ec;
    size_t first = 0;
    const bool haveDir = !positional.empty() && fs::is_directory(positional[0], ec);
    if (haveDir) {
        options.dir = positional[0];
        first = 1;
    }
    options.files.assign(positional.begin() + static_cast<long>(first), positional.end());
    if (haveDir) return options;
    // Without a DIR, the game is the one the named files belong to, wherever the command is
    // run from; a file that is not there as named is looked for in the working directory's
    // tests folder.
    std::optional<fs::path> game;
    for (const std::string& name : options.files) {
        if (name == "-" || !fs::is_regular_file(name, ec)) continue;
        const fs::path its = GameOfTestFile(name);
        if (game && fs::weakly_canonical(*game, ec) != fs::weakly_canonical(its, ec)) {
            UsageError("test", "the test files belong to different games (" + game->string() +
                                   " and " + its.string() + "); run each game's tests apart");
            return std::nullopt;
        }
        if (!game) game = its;
    }
    if (game) options.dir = *game;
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
        if (name == "-" || fs::is_regular_file(name, ec)) {
            files.emplace_back(name);
        } else if (fs::is_regular_file(tests / name, ec)) {
            files.push_back(tests / name);
        } else {
            std::cerr << "vellumark-cli test: there is no test file '" << name << "' (nor "
                      << (tests / name).string() << ")\n";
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
                  << ") in " << FolderName(tests) << "\n";
        return std::nullopt;
    }
    return files;
}

// Whether a test file of the game's folder leads outside it, through a link of its own or of
// its folder: a game someone else prepared must not make a test run show a file of theirs
// elsewhere in its diffs and reports. A file named by a path elsewhere is read as named.
bool TestLeadsOutside(const fs::path& path, const fs::path& gameDir) {
    if (path == "-") return false;
    std::error_code ec;
    const fs::path folder = fs::absolute(gameDir, ec).lexically_normal();
    const fs::path named = fs::absolute(path, ec).lexically_normal().lexically_relative(folder);
    if (named.empty() || *named.begin() == "..") return false;
    return LeadsOutside(path, gameDir);
}

std::optional<std::string> ReadBytes(const fs::path& path) {
    if (path == "-") {
        std::string error;
        FileBytes bytes;
        if (!bytes.Read("-", error)) return std::nullopt;
        return std::string(bytes.View());
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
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

// A file's name as its lines show it.
std::string ShownName(const fs::path& path) {
    return path == "-" ? "<stdin>" : path.string();
}

// "FILE:LINE: " as compilers begin a diagnostic, or "FILE: " for no line.
std::string Where(const FileRun& f, int line) {
    return ShownName(f.path) + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": ";
}

// The line of a file that cannot be read: "line N: what" kept apart.
int ErrorLine(const std::string& error) {
    return std::atoi(error.c_str());
}
std::string ErrorText(const std::string& error) {
    const size_t colon = error.find(": ");
    return colon == std::string::npos ? error : error.substr(colon + 2);
}

void PrintFile(const FileRun& f, bool trace, TextEncoding encoding) {
    if (!f.error.empty()) {
        std::cout << Where(f, ErrorLine(f.error)) << Painted(Paint::Error, "ERROR") << ": "
                  << ErrorText(f.error) << "\n";
        return;
    }
    if (f.blessed && !Quiet()) std::cout << "blessed " << ShownName(f.path) << "\n";
    if (f.result.passed) {
        if (!Quiet())
            std::cout << Painted(Paint::Pass, "PASS") << "  " << ShownName(f.path) << "\n";
        return;
    }
    std::cout << Where(f, f.result.line) << Painted(Paint::Fail, "FAIL") << ": "
              << FailedTurnName(f.result) << "\n";
    for (const std::string& line : FailureLines(f.result, trace))
        std::cout << "    " << Utf8ForTerminal(line, encoding) << "\n";
}

// The run as one JSON document: each file with its result, then the counts.
std::string JsonReport(const std::vector<FileRun>& runs, size_t passed, size_t failed,
                       size_t errors) {
    std::string x = "{\"files\": [";
    for (size_t i = 0; i < runs.size(); ++i) {
        const FileRun& f = runs[i];
        x += i ? ",\n  " : "\n  ";
        x += "{\"file\": " + JsonText(ShownName(f.path));
        if (!f.error.empty()) {
            x += ", \"result\": \"error\", \"line\": " + std::to_string(ErrorLine(f.error)) +
                 ", \"message\": " + JsonText(ErrorText(f.error)) + "}";
            continue;
        }
        if (f.result.passed) {
            x += std::string(", \"result\": \"pass\"") + (f.blessed ? ", \"blessed\": true" : "") +
                 "}";
            continue;
        }
        x += ", \"result\": \"fail\", \"line\": " + std::to_string(f.result.line) +
             ", \"turn\": " + std::to_string(f.result.turn) +
             ", \"message\": " + JsonText(FailedTurnName(f.result)) + ", \"details\": [";
        const std::vector<std::string> lines = FailureLines(f.result, true);
        for (size_t k = 0; k < lines.size(); ++k) x += (k ? ", " : "") + JsonText(lines[k]);
        x += "]}";
    }
    x += runs.empty() ? "],\n" : "\n],\n";
    x += " \"passed\": " + std::to_string(passed) + ", \"failed\": " + std::to_string(failed) +
         ", \"errors\": " + std::to_string(errors) + "}\n";
    return x;
}

std::vector<JUnitCase> JUnitCases(const std::vector<FileRun>& runs) {
    std::vector<JUnitCase> cases;
    for (const FileRun& f : runs) {
        JUnitCase c{ShownName(f.path), ShownName(f.path), 1, f.result.seconds, "", "", ""};
        if (!f.error.empty()) {
            c.kind = "error";
            const int line = ErrorLine(f.error);  // 0 for the file as a whole
            const std::string what = ErrorText(f.error);
            c.message = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
            c.line = std::max(1, line);
        } else if (!f.result.passed) {
            c.kind = "failure";
            const auto [line, difference] = FirstDifference(*f.transcript, f.result);
            c.line = std::max(1, line);
            c.message = FailedTurnName(f.result) + (difference.empty() ? "" : ": " + difference);
            for (const std::string& l : FailureLines(f.result, true)) c.details += l + "\n";
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

// The suite's name: the game's folder.
std::string SuiteName(const fs::path& dir) {
    return dir.filename().empty() ? dir.string() : dir.filename().string();
}

// Writes the report; false after saying why on standard error.
bool WriteJUnit(const std::string& path, const std::string& document) {
    std::string error;
    if (WriteOutputFile(path, document, error)) return true;
    std::cerr << "vellumark-cli test: the report was not written: " << error << "\n";
    return false;
}

// A box that reports on standard error as every command does and keeps the texts, for a
// report that names why the game could not be read.
class KeepingStderrBox final : public MessageBox {
  public:
    std::vector<std::string> texts;
    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override {
        texts.push_back(text);
        return StderrMessageBox().Show(text, title, icon, buttons);
    }
};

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
    if (!paths) return ExitProblem;
    if (options.junit && !OutputIsClear("test", "--junit", *options.junit, options.dir, *paths))
        return ExitUsage;
    if (options.coverageHtml &&
        !OutputIsClear("test", "--coverage-html", *options.coverageHtml, options.dir, *paths))
        return ExitUsage;
    const std::time_t began = std::time(nullptr);
    const auto start = std::chrono::steady_clock::now();
    // A game that cannot be tested gives a report with one error that says why, so that CI
    // shows it rather than the last good report or none.
    auto cannotTest = [&](const std::string& why) {
        if (options.junit) {
            JUnitCase c{"loading the game", options.dir.string(), 1, 0, "error", why, ""};
            WriteJUnit(*options.junit, JUnitDocument({c}, SuiteName(options.dir), began, 0));
        }
        return ExitProblem;
    };

    GameDatabase db;
    KeepingStderrBox box;
    if (!LoadReadOnly(options.dir.string(), db, box)) {
        ReportPartlyRead("test", options.dir, "no test was run");
        std::string why =
            "the game in " + FolderName(options.dir) + " could not be read completely";
        if (!box.texts.empty()) why += ": " + box.texts.front();
        return cannotTest(why);
    }
    if (!CanStartTest(db)) {
        ReportCannotPlay("test", options.dir);
        return cannotTest(CannotPlayText(options.dir));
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
            if (TestLeadsOutside(f.path, options.dir)) {
                f.error = "0: the file leads outside the game's folder (a link); it is not read";
            } else if (std::optional<std::string> bytes = ReadBytes(f.path)) {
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
    const bool covering = options.coverage || options.coverageHtml;
    if (covering) run.onGame = [&collector](GameRuntime& game) { collector.Attach(game); };
    // Files are printed in their order, each as soon as it and those before it are done.
    std::vector<bool> done(runs.size(), false);
    for (size_t i = 0; i < runs.size(); ++i) done[i] = !runs[i].transcript;
    size_t printed = 0;
    auto finish = [&](FileRun& f) {
        if (options.bless && f.transcript) {
            const std::string blessed =
                BlessedTranscript(*f.transcript, f.result.replies, BlessScope::FailingTurns);
            std::string error;
            if (blessed != f.bytes) {
                if (WriteFileSafely(f.path, blessed, error))
                    f.blessed = true;
                else
                    f.error = "0: the blessed replies were not written: " + error;
            }
        }
    };
    auto printReady = [&]() {
        if (options.json) return;  // the document comes whole at the end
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
    if (options.json) {
        std::cout << JsonReport(runs, passed, failed, errors);
    } else if (!Quiet()) {
        std::cout << runs.size() << (runs.size() == 1 ? " file: " : " files: ") << passed
                  << " passed, " << failed << " failed";
        if (errors) std::cout << ", " << errors << (errors == 1 ? " error" : " errors");
        std::cout << "\n";
    }
    if (covering) {
        const CoverageCounts total = collector.Total();
        if (options.coverage)
            std::cout << "\n" << ForTerminal(CoverageText(total, db), options.encoding);
        if (options.coverageHtml) {
            const std::string error = WriteCoverageHtml(*options.coverageHtml, total, db);
            if (!error.empty()) {
                std::cerr << "vellumark-cli test: " << error << "\n";
                return ExitProblem;
            }
        }
    }
    if (options.junit) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WriteJUnit(*options.junit,
                        JUnitDocument(JUnitCases(runs), SuiteName(options.dir), began, seconds)))
            return ExitProblem;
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
    return errors || failed ? ExitProblem : ExitOk;
}

}  // namespace

int RunTest(const std::vector<std::string>& args) {
    const std::optional<TestOptions> options = TestArguments(args);
    if (!options) return ExitUsage;
    return RunTests(*options);
}

}  // namespace vm::cli
