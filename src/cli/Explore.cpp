// vellumark-cli explore: searches the game's states breadth first from its start and reports
// the shortest walkthrough to a goal, the dead ends, and which entries, locations and messages
// any play can reach; with --walkthrough it writes the walkthrough as a transcript test.
#include "authoring/Explore.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ProjectSession.h"
#include "authoring/ExploreReport.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ReadOnlyDir.h"
#include "cli/StderrMessageBox.h"
#include "cli/TextEncoding.h"
#include "editor/Main.h"
#include "platform/ProjectDir.h"

namespace vm::cli {

namespace {

namespace fs = std::filesystem;

struct ExploreArguments {
    fs::path dir = ".";
    ExploreOptions options;
    std::string walkthrough;  // empty: none written
};

// How many more words a goal of this kind takes after its first.
size_t GoalWords(const std::string& kind) {
    if (kind == "message" || kind == "at" || kind == "carrying") return 1;
    if (kind == "flag") return 3;
    return 0;
}

std::optional<ExploreArguments> Arguments(const std::vector<std::string>& args) {
    ExploreArguments a;
    std::optional<std::string> dir;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                UsageError("explore", arg + " needs a value");
                return nullptr;
            }
            return &args[++i];
        };
        auto number = [&](uint64_t least, uint64_t most) -> std::optional<uint64_t> {
            const std::string* v = value();
            if (!v) return std::nullopt;
            const std::optional<uint64_t> n = WholeNumber(*v, most);
            if (!n || *n < least) {
                UsageError("explore", arg + " needs a whole number from " + std::to_string(least) +
                                          " to " + std::to_string(most) + ", not \"" + *v + "\"");
                return std::nullopt;
            }
            return n;
        };
        if (arg == "--goal") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            std::string text = *v;
            // "--goal message 5" as well as "--goal 'message 5'".
            if (text.find(' ') == std::string::npos) {
                std::string kind = text;
                for (char& c : kind)
                    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                for (size_t k = GoalWords(kind); k > 0 && i + 1 < args.size(); --k)
                    text += " " + args[++i];
            }
            std::string error;
            const std::optional<ExploreGoal> goal = ParseGoal(text, error);
            if (!goal) {
                UsageError("explore", error);
                return std::nullopt;
            }
            a.options.goal = *goal;
        } else if (arg == "--max-states") {
            const std::optional<uint64_t> n = number(1, 2000000000);
            if (!n) return std::nullopt;
            a.options.maxStates = *n;
        } else if (arg == "--max-depth") {
            const std::optional<uint64_t> n = number(1, 1000000);
            if (!n) return std::nullopt;
            a.options.maxDepth = static_cast<uint32_t>(*n);
        } else if (arg == "-j") {
            const std::optional<uint64_t> n = number(1, 9999);
            if (!n) return std::nullopt;
            a.options.jobs = static_cast<unsigned>(*n);
        } else if (arg == "--seed") {
            const std::optional<uint64_t> n = number(0, 4294967295u);
            if (!n) return std::nullopt;
            a.options.seed = static_cast<uint32_t>(*n);
        } else if (arg == "--walkthrough") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            a.walkthrough = *v;
        } else if (arg.size() > 1 && arg[0] == '-') {
            UsageError("explore", "unknown option '" + arg + "'");
            return std::nullopt;
        } else if (dir) {
            UsageError("explore", "more than one DIR");
            return std::nullopt;
        } else {
            dir = arg;
        }
    }
    if (dir) a.dir = *dir;
    std::error_code ec;
    if (!fs::is_directory(a.dir, ec)) {
        UsageError("explore", "'" + a.dir.string() + "' is not a folder");
        return std::nullopt;
    }
    return a;
}

// Ctrl+C: the search ends with what it has searched and says it was stopped; a second Ctrl+C
// ends the program at once (the handler is reset by the first).
std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) {
    interrupted.store(true);
}

}  // namespace

int RunExplore(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    TextEncoding encoding;
    if (!TakeEncoding("explore", args, encoding)) return ExitUsage;
    std::optional<ExploreArguments> a = Arguments(args);
    if (!a) return ExitUsage;

    GameDatabase db;
    if (!LoadReadOnly(a->dir.string(), db)) {
        std::cerr << "vellumark-cli explore: the game in " << a->dir.string()
                  << " could not be read completely; nothing was explored\n";
        return ExitUsage;
    }
    if (!CanStartTest(db)) {
        std::cerr << "Error\n" << TestRefusalText << "\n";
        return ExitUsage;
    }
    if (const std::string problem = GoalProblem(a->options.goal, db); !problem.empty()) {
        UsageError("explore",
                   "the goal \"" + GoalText(a->options.goal) + "\" cannot hold: " + problem);
        return ExitUsage;
    }

    const bool terminal = isatty(STDERR_FILENO) != 0;
    bool progressShown = false;
    // On a terminal the line is drawn again in place, at most ten times a second; anywhere
    // else (a log, a pipe) one line a second at most.
    using Clock = std::chrono::steady_clock;
    const auto every = std::chrono::milliseconds(terminal ? 100 : 1000);
    Clock::time_point last{};
    a->options.progress = [&](const ExploreProgress& p) {
        const Clock::time_point now = Clock::now();
        if (progressShown && now - last < every) return;
        last = now;
        char share[32] = "";
        if (p.depthShare > 0)
            std::snprintf(share, sizeof share, " (%.0f%% tried)", p.depthShare * 100);
        std::fprintf(stderr, "%sexplore: %llu states, depth %u%s, %.0f states/s%s",
                     terminal ? "\r" : "", static_cast<unsigned long long>(p.states), p.depth,
                     share, p.statesPerSecond, terminal ? "\033[K" : "\n");
        progressShown = true;
    };
    interrupted = false;
    a->options.stop = &interrupted;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    sigaction(SIGINT, &action, &previous);
    ExploreResult r;
    try {
        r = Explore(db, a->options);
    } catch (const std::bad_alloc&) {
        sigaction(SIGINT, &previous, nullptr);
        if (progressShown && terminal) std::fprintf(stderr, "\n");
        std::cerr << "vellumark-cli explore: the memory ran out before the search ended; give "
                     "it a smaller --max-states or --max-depth\n";
        return ExitProblem;
    }
    sigaction(SIGINT, &previous, nullptr);
    if (progressShown && terminal) std::fprintf(stderr, "\n");
    std::cout << ForTerminal(ExploreReportText(r, db), encoding);

    if (!a->walkthrough.empty()) {
        if (!r.goalReached) {
            std::cerr << "vellumark-cli explore: no walkthrough was found, so none was written to "
                      << a->walkthrough << "\n";
        } else {
            std::string error;
            const std::string text = PathTranscript(
                db, r, r.walkthrough,
                std::string(r.shortest ? "The shortest walkthrough"
                                       : "A walkthrough (not the shortest)") +
                    " to the goal \"" + GoalText(r.goal) + "\", found by vellumark-cli explore.",
                error);
            if (text.empty()) {
                std::cerr << "vellumark-cli explore: the walkthrough was not written to "
                          << a->walkthrough << ": " << error << "\n";
                return ExitUsage;
            }
            if (!WriteOutputFile(a->walkthrough, text, error)) {
                std::cerr << "vellumark-cli explore: the walkthrough was not written to "
                          << a->walkthrough << ": " << error << "\n";
                return ExitUsage;
            }
            std::cout << "\nThe walkthrough was written to " << a->walkthrough << "\n";
        }
    }
    return r.goalReached && r.deadStates == 0 ? ExitOk : ExitProblem;
}

}  // namespace vm::cli
