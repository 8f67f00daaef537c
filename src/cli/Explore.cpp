// vellumark-cli explore: searches the game's states breadth first from its start and reports
// the shortest walkthrough to a goal, the dead ends, and which entries, locations and messages
// any play can reach; with --walkthrough it writes the walkthrough as a transcript test.
#include "authoring/Explore.h"

#include <atomic>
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
#include "cli/ExploreJson.h"
#include "cli/ReadOnlyDir.h"
#include "cli/StderrMessageBox.h"
#include "cli/Terminal.h"
#include "cli/TextEncoding.h"
#include "editor/Main.h"
#include "platform/ProjectDir.h"

namespace vm::cli {

namespace {

namespace fs = std::filesystem;

// The command line after parsing. What the user leaves out keeps the defaults given here or in
// ExploreOptions, apart from the jobs and the seed, which Arguments always sets.
struct ExploreArguments {
    fs::path dir = ".";
    ExploreOptions options;
    std::optional<std::string> walkthrough;  // none: no walkthrough is written
    bool json = false;
};

// How many more words a goal of this kind takes after its first.
size_t GoalWords(std::string_view first) {
    // ParseArguments uses this count to gather an unquoted goal: after "message" it takes one more
    // word, after "flag" three. A quoted "message 5" arrives as a single word, matches no kind and
    // takes none. An unknown kind also gives 0 and is left for ParseGoal to judge. Capitals are
    // folded first, so "Flag" counts like "flag".
    std::string kind(first);
    for (char& c : kind)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (kind == "message" || kind == "at" || kind == "carrying") return 1;
    if (kind == "flag") return 3;
    return 0;
}

// Turns the arguments into options, or answers nullopt. RunExplore then ends with ExitUsage and
// prints nothing itself, so a refusal has to be reported by the time this returns.
std::optional<ExploreArguments> Arguments(const std::vector<std::string>& args) {
    // "--goal message 5" as well as "--goal 'message 5'" and "--goal='message 5'".
    const std::optional<ParsedArguments> parsed = ParseArguments("explore", args,
                                                                 {{"--goal", true, GoalWords},
                                                                  {"--max-states", true},
                                                                  {"--max-depth", true},
                                                                  {"-j", true},
                                                                  {"--seed", true},
                                                                  {"--walkthrough", true},
                                                                  {"--format", true}});
    if (!parsed) return std::nullopt;
    ExploreArguments a;
    if (const std::string* text = parsed->Value("--goal")) {
        std::string error;
        const std::optional<ExploreGoal> goal = ParseGoal(*text, error);
        if (!goal) {
            UsageError("explore", "--goal: " + error);
            return std::nullopt;
        }
        a.options.goal = *goal;
    }
    // The limits start from the defaults in ExploreOptions, so an option not given leaves them as
    // they were. For jobs, 0 can only mean "not given", since -j starts at 1; a seed of 0 is the
    // same as no --seed.
    uint64_t maxStates = a.options.maxStates, maxDepth = a.options.maxDepth, jobs = 0, seed = 0;
    // The upper bounds keep the casts below from losing digits: 4294967295 is the largest
    // uint32_t. Raising one means checking the type it is cast to.
    if (!NumberOption("explore", *parsed, "--max-states", 1, 2000000000, maxStates) ||
        !NumberOption("explore", *parsed, "--max-depth", 1, 1000000, maxDepth) ||
        !NumberOption("explore", *parsed, "-j", 1, 9999, jobs) ||
        !NumberOption("explore", *parsed, "--seed", 0, 4294967295u, seed))
        return std::nullopt;
    a.options.maxStates = maxStates;
    a.options.maxDepth = static_cast<uint32_t>(maxDepth);
    a.options.jobs = static_cast<unsigned>(jobs);
    a.options.seed = static_cast<uint32_t>(seed);
    if (const std::string* v = parsed->Value("--walkthrough")) a.walkthrough = *v;
    if (const std::string* v = parsed->Value("--format")) {
        if (*v != "text" && *v != "json") {
            UsageError("explore", "--format takes text or json, not \"" + *v + "\"");
            return std::nullopt;
        }
        a.json = *v == "json";
    }
    const auto dir = FolderArgument("explore", parsed->positional);
    if (!dir) return std::nullopt;
    a.dir = *dir;
    // This needs the folder, so it comes after FolderArgument; done here, it refuses an unsuitable
    // output file before a long search rather than after it.
    if (a.walkthrough && !OutputIsClear("explore", "--walkthrough", *a.walkthrough, a.dir))
        return std::nullopt;
    return a;
}

// Ctrl+C: the search ends with what it has searched and says it was stopped; a second Ctrl+C
// ends the program at once (the handler is reset by the first).
std::atomic<bool> interrupted{false};

// A signal handler may do very little, so this only sets the flag that the search is given as
// options.stop; printing and clearing up stay with RunExplore.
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
    // Unlike dump, explore stops at a partly read game: what can be reached in half a game says
    // nothing about the whole one.
    if (!LoadReadOnly(a->dir.string(), db)) {
        ReportPartlyRead("explore", a->dir, "nothing was explored");
        return ExitProblem;
    }
    if (!CanStartTest(db)) {
        ReportCannotPlay("explore", a->dir);
        return ExitProblem;
    }
    // Whether a goal can hold depends on the game, so this check waits for the loaded database,
    // though it still counts as a usage error.
    if (const std::string problem = GoalProblem(a->options.goal, db); !problem.empty()) {
        UsageError("explore", "--goal: the goal \"" + GoalText(a->options.goal) +
                                  "\" cannot hold: " + problem);
        return ExitUsage;
    }

    ProgressLine progress;
    // The callback keeps a reference to `progress` and lives on in the options, so it must not be
    // called after this function has returned. A depthShare of 0.42 adds " (42% tried)"; at 0 that
    // part is left out.
    a->options.progress = [&](const ExploreProgress& p) {
        char line[160];
        char share[32] = "";
        if (p.depthShare > 0)
            std::snprintf(share, sizeof share, " (%.0f%% tried)", p.depthShare * 100);
        std::snprintf(line, sizeof line,
                      "vellumark-cli explore: %llu states, depth %u%s, %.0f states/s",
                      static_cast<unsigned long long>(p.states), p.depth, share, p.statesPerSecond);
        progress.Show(line);
    };
    // Cleared before the handler is installed: a flag left from an earlier run would stop this
    // search at once, and clearing it later could lose a Ctrl+C.
    interrupted = false;
    a->options.stop = &interrupted;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    // SA_RESETHAND restores the default action on the first SIGINT, which is what lets the second
    // one end the program.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    sigaction(SIGINT, &action, &previous);
    ExploreResult r;
    try {
        r = Explore(db, a->options);
    } catch (const std::bad_alloc&) {
        // This path leaves early, so it must put the previous handler back itself. The progress
        // line is finished before the error is written, and no report follows, as `r` was never
        // filled.
        sigaction(SIGINT, &previous, nullptr);
        progress.Done();
        std::cerr << "vellumark-cli explore: the memory ran out before the search ended; give "
                     "it a smaller --max-states or --max-depth\n";
        return ExitProblem;
    }
    // From here Ctrl+C acts as it did before the search, also while the report is being written.
    sigaction(SIGINT, &previous, nullptr);
    progress.Done();
    if (a->json)
        std::cout << ExploreJson(r, db);
    else
        std::cout << ForTerminal(ExploreReportText(r, db), encoding);

    if (a->walkthrough) {
        // A missing walkthrough does not return here; the last line gives ExitProblem for it.
        if (!r.goalReached) {
            std::cerr << "vellumark-cli explore: no walkthrough was found, so none was written to "
                      << *a->walkthrough << "\n";
        } else {
            std::string error;
            const std::string text = PathTranscript(
                db, r, r.walkthrough,
                std::string(r.shortest ? "The shortest walkthrough"
                                       : "A walkthrough (not the shortest)") +
                    " to the goal \"" + GoalText(r.goal) + "\", found by vellumark-cli explore.",
                error);
            // An empty transcript is the sign of failure, with the reason in `error`; no file is
            // written then.
            if (text.empty()) {
                std::cerr << "vellumark-cli explore: the walkthrough was not written to "
                          << *a->walkthrough << ": " << error << "\n";
                return ExitProblem;
            }
            if (!WriteOutputFile(*a->walkthrough, text, error)) {
                std::cerr << "vellumark-cli explore: the walkthrough was not written to "
                          << *a->walkthrough << ": " << error << "\n";
                return ExitProblem;
            }
            // With --format json, standard output must hold nothing but the JSON, so this note is
            // left out.
            if (!a->json && !Quiet())
                std::cout << "\nThe walkthrough was written to " << *a->walkthrough << "\n";
        }
    }
    // Success needs both a reached goal and no dead states: a walkthrough found beside 3 dead
    // states still ends with 1, although the report was printed and the file written.
    return r.goalReached && r.deadStates == 0 ? ExitOk : ExitProblem;
}

}  // namespace vm::cli
