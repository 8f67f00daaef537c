// Exploration proven against a search that types every line (BruteForce.h) on generated tiny
// games (GameGenerator.h): the goal's reachability and shortest walkthrough, the dead ends and
// every verdict on entries, locations and messages must agree. VELLUMARK_EXPLORE_GAMES sets
// how many games (and VELLUMARK_EXPLORE_FIRST the first seed) for a longer run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "authoring/BruteForce.h"
#include "authoring/Explore.h"
#include "authoring/ExploreLines.h"
#include "authoring/GameGenerator.h"
#include "authoring/GameText.h"

namespace vm::testing {
namespace {

uint32_t FromEnvironment(const char* name, uint32_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

size_t WordCount(const std::string& line) {
    return static_cast<size_t>(std::count(line.begin(), line.end(), ' ')) + 1;
}

// What explore says that the brute force contradicts, one line each; empty when they agree.
// `skipped` when the game is beyond the brute force (too many states, or explore typing lines
// longer than it types).
std::vector<std::string> Disagreements(const GeneratedGame& g, bool& skipped) {
    skipped = false;
    std::vector<std::string> out;
    ExploreOptions o;
    o.goal = g.goal;
    o.jobs = 1;
    o.maxStates = 200000;
    const ExploreResult e = Explore(g.db, o);
    BruteOptions bo;
    for (const auto& a : g.alike) bo.alike.emplace_back(a.flag, a.from);
    const BruteResult b = BruteForce(g.db, g.goal, bo);
    bool longLines = false;
    for (const std::string& line : e.lines) longLines = longLines || WordCount(line) > 4;
    if (!b.closed || longLines) {
        skipped = true;
        return out;
    }
    if (!e.closed)
        out.push_back("explore did not close a space of " + std::to_string(b.states) + " states");
    if (e.startEnds != b.startEnds) out.push_back("they differ on whether the start ends the game");
    if (!out.empty() || e.startEnds) return out;
    const int goal = e.goalReached ? static_cast<int>(e.walkthrough.size()) : -1;
    if (goal != b.goal)
        out.push_back("goal: explore " + std::to_string(goal) + " lines, typing " +
                      std::to_string(b.goal) + " (-1: never)");
    if ((e.deadStates == 0) != (b.deadStates == 0)) {
        out.push_back("dead ends: explore " + std::to_string(e.deadStates) + " states, typing " +
                      std::to_string(b.deadStates));
    } else if (e.deadStates != 0) {
        size_t shallowest = SIZE_MAX;
        for (const ExploreDeadEndGroup& d : e.deadEnds)
            shallowest = std::min(shallowest, d.firstPath.size());
        if (static_cast<int>(shallowest) != b.shallowestDead)
            out.push_back("the shallowest dead end: explore " + std::to_string(shallowest) +
                          " lines, typing " + std::to_string(b.shallowestDead));
    }
    auto compare = [&](const char* what, const std::vector<ExploreVerdict>& verdicts,
                       const std::vector<int>& typed) {
        for (size_t i = 0; i < verdicts.size() && i < typed.size(); ++i) {
            const ExploreVerdict& v = verdicts[i];
            if (v.kind == ExploreVerdict::Kind::Undecided) continue;
            const int found =
                v.kind == ExploreVerdict::Kind::Reached ? static_cast<int>(v.path.size()) : -1;
            if (found != typed[i])
                out.push_back(std::string(what) + " " + std::to_string(i + 1) + ": explore " +
                              (found < 0 ? "never" : std::to_string(found) + " lines") +
                              ", typing " +
                              (typed[i] < 0 ? "never" : std::to_string(typed[i]) + " lines"));
        }
    };
    compare("entry", e.entries, b.entries);
    compare("location", e.locations, b.locations);
    compare("message", e.messages, b.messages);
    return out;
}

// Under the sanitizers every game takes many times as long: fewer of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t DefaultGames = 20;
#else
constexpr uint32_t DefaultGames = 200;
#endif

// `count` games from the first seed on, each compared; the first few that disagree printed.
void CheckGames(const GeneratorOptions& options, uint32_t defaultCount) {
    const uint32_t first = FromEnvironment("VELLUMARK_EXPLORE_FIRST", 1);
    const uint32_t count = FromEnvironment("VELLUMARK_EXPLORE_GAMES", defaultCount);
    std::atomic<uint32_t> next{first};
    std::atomic<uint32_t> skipped{0}, checked{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    auto work = [&] {
        for (uint32_t seed = next++; seed < first + count; seed = next++) {
            const GeneratedGame g = GenerateGame(seed, options);
            bool skip = false;
            const std::vector<std::string> wrong = Disagreements(g, skip);
            (skip ? skipped : checked)++;
            if (wrong.empty()) continue;
            std::string text =
                "game " + std::to_string(seed) + ", goal " + GoalText(g.goal) + ":\n";
            for (const std::string& w : wrong) text += "  " + w + "\n";
            text += WriteGameText(g.db).text;
            std::lock_guard<std::mutex> lock(mutex);
            failures.push_back(std::move(text));
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < threads; ++k) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    std::sort(failures.begin(), failures.end());
    for (size_t i = 0; i < failures.size() && i < 5; ++i) ADD_FAILURE() << failures[i];
    EXPECT_EQ(failures.size(), 0u) << "of " << checked << " games checked";
    // The brute force must have checked most of them, not skipped them.
    EXPECT_GT(checked.load(), count / 2) << skipped << " skipped";
    std::printf("%u games%s checked against typing every line, %u beyond it, %zu disagree\n",
                checked.load(), options.counter ? " with a counter" : "", skipped.load(),
                failures.size());
}

TEST(ExploreProofTest, agreesWithTypingEveryLineOnGeneratedGames) {
    CheckGames({}, DefaultGames);
}

// A counter raised after every phrase and compared with small constants: the raw state space
// never closes; explore's classes of the counter and the brute force's (values from 4 on alike,
// which the generator knows) must agree all the same.
TEST(ExploreProofTest, agreesOnGamesWithACounter) {
    GeneratorOptions options;
    options.counter = true;
    CheckGames(options, DefaultGames / 5);
}

}  // namespace
}  // namespace vm::testing
