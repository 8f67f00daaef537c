// Counters in the explorer's state: a flag that only goes up (or only down) by constants and is
// only compared with constants is kept as the class of its value, and a game built on one
// closes. What explore says of such a game is checked against a plain search over the real
// flag values, bounded, that plays the game through its turn cycle and nothing else.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "authoring/Explore.h"
#include "authoring/ExploreReport.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

ExploreGoal Goal(const char* text) {
    std::string error;
    const std::optional<ExploreGoal> g = ParseGoal(text, error);
    EXPECT_TRUE(g) << text << ": " << error;
    return g.value_or(ExploreGoal{});
}

// The classic "blundered twice": a foyer (1), a bar (2) to its south, dark until the cloak hangs
// in the cloakroom (3) to its west. Whatever the player does in the dark bar but leave it adds
// one to flag 100; the message in the sawdust (message 2) can be read once the bar is lit, and
// only while flag 100 is below 2. After the second blunder the game cannot be won.
void BlunderGame(TinyGame& g) {
    g.Word("NORTH", "Noun", 1);
    g.Word("SOUTH", "Noun", 2);
    g.Word("EAST", "Noun", 3);
    g.Word("WEST", "Noun", 4);
    g.Word("HANG", "Verb", 20);
    g.Word("READ", "Verb", 21);
    ExitArray foyer{}, bar{}, cloakroom{};
    foyer[1] = 2;
    foyer[3] = 3;
    bar[0] = 1;
    cloakroom[2] = 1;
    g.Location(1, "Foyer", foyer);
    g.Location(2, "Bar", bar);
    g.Location(3, "Cloakroom", cloakroom);
    g.Message(1, "You hang up the cloak.");
    g.Message(2, "You have won.");
    g.Message(3, "The message has been trampled.");
    g.Message(4, "You blunder about in the dark.");
    g.Entry(3, 20, AnyWordStar,
            {C(op::AT, 3), C(op::OFF, 1), C(op::TURNON, 1), C(op::MESSAGE, 1), C(op::DONE)});
    g.Entry(3, 21, AnyWordStar,
            {C(op::AT, 2), C(op::ON, 1), C(op::LESSTHAN, 100, 2), C(op::MESSAGE, 2), C(op::END)});
    g.Entry(3, 21, AnyWordStar, {C(op::AT, 2), C(op::ON, 1), C(op::MESSAGE, 3), C(op::END)});
    g.Entry(3, AnyWordStar, AnyWordStar,
            {C(op::AT, 2), C(op::OFF, 1), C(op::PLUS, 100, 1), C(op::MESSAGE, 4), C(op::DONE)});
}

// A lamp with six turns of oil: FILL it once in the shed (1); every description of a room (the
// start and every move) burns one turn (MINUS, only compared with 2). The carving in the cave
// (3, two rooms east) can be read (message 2) only while more than two turns are left. Once the
// lamp is filled and has burned down too far, the game cannot be won.
void LampGame(TinyGame& g) {
    g.Word("NORTH", "Noun", 1);
    g.Word("SOUTH", "Noun", 2);
    g.Word("EAST", "Noun", 3);
    g.Word("WEST", "Noun", 4);
    g.Word("FILL", "Verb", 20);
    g.Word("READ", "Verb", 21);
    ExitArray shed{}, tunnel{}, cave{};
    shed[2] = 2;
    tunnel[3] = 1;
    tunnel[2] = 3;
    cave[3] = 2;
    g.Location(1, "Shed", shed);
    g.Location(2, "Tunnel", tunnel);
    g.Location(3, "Cave", cave);
    g.Message(1, "You fill the lamp.");
    g.Message(2, "You have won.");
    g.Entry(3, 20, AnyWordStar,
            {C(op::AT, 1), C(op::OFF, 1), C(op::TURNON, 1), C(op::LET, 100, 6), C(op::MESSAGE, 1),
             C(op::DONE)});
    g.Entry(3, 21, AnyWordStar,
            {C(op::AT, 3), C(op::GREATER, 100, 2), C(op::MESSAGE, 2), C(op::END)});
    g.Entry(1, AnyWordStar, AnyWordStar, {C(op::MINUS, 100, 1)});
}

// --- The brute force: the real game, every typed line, real flag values ---

// Location, bulb 1, flag 100; {0, 0, 0} after the game has ended.
using RealState = std::tuple<uint16_t, bool, uint16_t>;

struct Played {
    RealState state;
    bool won = false;
};

using Builder = void (*)(TinyGame&);

Played PlayPath(Builder build, const std::vector<std::string>& path) {
    TinyGame g;
    build(g);
    g.runtime.WindowShown();
    g.runtime.StartGame();
    Played p;
    for (const std::string& line : path) {
        g.box.answers = {MsgAnswer::No};  // END: no new game
        g.Play(line);
        for (const std::string& out : g.Lines())
            if (out.find("You have won.") != std::string::npos) p.won = true;
        if (g.runtime.Closed) return p;
    }
    p.state = {g.rt.GetFlag(FlagLocation), g.rt.GetBulb(1), g.rt.GetFlag(100)};
    return p;
}

const std::vector<std::string> Typed = {"NORTH", "SOUTH", "EAST", "WEST",
                                        "HANG",  "FILL",  "READ", "XYZZY"};

// Every real state within `depth` lines of `from`, with its shortest path; whether the goal
// was reached on the way.
bool Reachable(Builder build, const std::vector<std::string>& from, size_t depth,
               std::map<RealState, std::vector<std::string>>* states) {
    std::map<RealState, std::vector<std::string>> seen;
    std::vector<std::vector<std::string>> level = {from};
    seen[PlayPath(build, from).state] = from;
    for (size_t d = 0; d < depth; ++d) {
        std::vector<std::vector<std::string>> next;
        for (const std::vector<std::string>& path : level) {
            for (const std::string& line : Typed) {
                std::vector<std::string> longer = path;
                longer.push_back(line);
                const Played p = PlayPath(build, longer);
                if (p.won) {
                    if (!states) return true;
                    continue;
                }
                if (p.state == RealState{} || seen.count(p.state)) continue;
                seen[p.state] = longer;
                next.push_back(longer);
            }
        }
        level = std::move(next);
    }
    if (states) *states = std::move(seen);
    return false;
}

// Explore against the brute force on one game: the game closes; the walkthrough is as short as
// the shortest real one; a real state is dead exactly when `dead` says so; the states and dead
// states explore counts are the classes (`classOf`) of the real ones, and it lists every dead
// class. Every live state of these games can win within six lines, so seven more decide.
template <typename Dead, typename ClassOf>
void AgreeWithBruteForce(Builder build, Dead dead, ClassOf classOf) {
    TinyGame g;
    build(g);
    ExploreOptions o;
    o.goal = Goal("message 2");
    o.jobs = 1;
    const ExploreResult r = Explore(g.db, o);
    ASSERT_TRUE(r.closed);
    ASSERT_TRUE(r.goalReached);

    std::map<RealState, std::vector<std::string>> real;
    Reachable(build, {}, 9, &real);
    size_t shortest = 0;
    for (size_t d = 1; d <= 8 && shortest == 0; ++d)
        if (Reachable(build, {}, d, nullptr)) shortest = d;
    EXPECT_EQ(r.walkthrough.size(), shortest);

    std::set<RealState> deadClasses, liveClasses;
    for (const auto& [state, path] : real) {
        const bool isDead = !Reachable(build, path, 7, nullptr);
        EXPECT_EQ(isDead, dead(state)) << ::testing::PrintToString(path);
        (isDead ? deadClasses : liveClasses).insert(classOf(state));
    }
    EXPECT_FALSE(deadClasses.empty());
    EXPECT_LT(deadClasses.size() + liveClasses.size(), real.size());  // some were merged
    EXPECT_EQ(r.states, deadClasses.size() + liveClasses.size());
    EXPECT_EQ(r.deadStates, deadClasses.size());

    std::set<RealState> listed;
    for (const ExploreDeadEndGroup& group : r.deadEnds) {
        for (const ExploreDeadEnd& d : group.listed) {
            const Played p = PlayPath(build, PathLines(r, d.path));
            EXPECT_TRUE(dead(p.state)) << PathText(r, d.path);
            listed.insert(classOf(p.state));
        }
    }
    EXPECT_EQ(listed, deadClasses);
}

TEST(ExploreCounterTest, counterClasses_onlyForFlagsCountedAndComparedWithConstants) {
    TinyGame g;
    g.Word("PUSH", "Verb", 20);
    g.Location(1, "Hall");
    g.Entry(3, 20, AnyWordStar,
            {C(op::PLUS, 100, 1), C(op::MINUS, 101, 2), C(op::PLUS, 102, 1), C(op::PLUS, 103, 1),
             C(op::PLUS, 104, 1), C(op::MINUS, 104, 1), C(op::PLUS, FlagScore, 1),
             C(op::PLUS, 105, 1), C(op::LET, 106, 9), C(op::MINUS, 106, 1)});
    g.Entry(
        2, AnyWordStar, AnyWordStar,
        {C(op::EQ, 100, 3), C(op::GREATER, 100, 7), C(op::LESSTHAN, 101, 4), C(op::EQ, 101, 6),
         C(op::NOTZERO, 102), C(op::EQ, 103, 1), C(op::EQ, 104, 1), C(op::GREATER, FlagScore, 5),
         C(op::EQ, 105, 2), C(op::EQ, 106, 3), C(op::ZERO, 106), C(op::GOTO, 1)});
    g.Entry(2, AnyWordStar, AnyWordStar, {C(op::PRINT, 103)});
    g.Entry(2, AnyWordStar, AnyWordStar, {C(op::SAME, 105, 107)});
    const std::vector<CounterClass> c = CounterClasses(g.db, Goal("flag 102 = 40"));
    const struct {
        uint16_t flag, low, high;
    } cases[] = {
        {100, 0, 8},            // up, compared with 3 and 7: 8 stands for 8 and beyond
        {101, 3, 65535},        // down, compared with 4 and 6: 3 stands for 3 and below
        {102, 0, 41},           // the goal's constant counts
        {103, 0, 65535},        // printed
        {104, 0, 65535},        // both up and down
        {FlagScore, 0, 65535},  // the runtime's own
        {105, 0, 65535},        // compared with a flag
        {106, 0, 65535},        // down, but compared with 0
        {107, 0, 65535},        // never written
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c[k.flag].low, k.low) << k.flag;
        EXPECT_EQ(c[k.flag].high, k.high) << k.flag;
    }
}

TEST(ExploreCounterTest, blunderedTwice_closesWithEveryStateAfterTheSecondBlunderADeadEnd) {
    // Counting up, compared with 2: 3 stands for 3 and beyond.
    AgreeWithBruteForce(
        BlunderGame, [](const RealState& s) { return std::get<2>(s) >= 2; },
        [](RealState s) {
            std::get<2>(s) = std::min<uint16_t>(std::get<2>(s), 3);
            return s;
        });
    TinyGame g;
    BlunderGame(g);
    ExploreOptions o;
    o.goal = Goal("message 2");
    const std::string report = ExploreReportText(Explore(g.db, o), g.db);
    EXPECT_NE(report.find("counter 100: the values past the largest number"), std::string::npos)
        << report;
}

TEST(ExploreCounterTest, aLampBurningDown_closesWithTheStatesTooDarkToWinAsDeadEnds) {
    // Counting down, compared with 2: 1 stands for 1 and below. Dead: filled, and too little
    // oil left to reach the cave (two moves) and read with more than two turns left.
    AgreeWithBruteForce(
        LampGame,
        [](const RealState& s) {
            const auto [at, filled, oil] = s;
            const int movesToCave = at == 3 ? 0 : at == 2 ? 1 : 2;
            return filled && oil - movesToCave <= 2;
        },
        [](RealState s) {
            std::get<2>(s) = std::max<uint16_t>(std::get<2>(s), 1);
            return s;
        });
}

}  // namespace
}  // namespace vm::testing
