// The debugger's stop points and replays: what each breakpoint stops at and the state there
// (table runs, entry, condact, words, what changed), going on past a stop, the steps back,
// the breakpoints' written forms, and a long random game whose every stop a fresh replay
// reaches again with the same watched values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "runtime/DebugStops.h"
#include "runtime/Replay.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

Breakpoint Parsed(const char* text) {
    std::string error;
    const std::optional<Breakpoint> b = ParseBreakpoint(text, error);
    EXPECT_TRUE(b.has_value()) << text << ": " << error;
    return b.value_or(Breakpoint{});
}

TEST(Breakpoints, AreWrittenAndReadBack) {
    for (const char* text : {"entry 3:1", "condact 3:2:3", "flag 11", "flag 11=5", "bulb 4",
                             "bulb 4=0", "object 2", "location 7", "message 12"})
        EXPECT_EQ(BreakpointText(Parsed(text)), text);
    for (const char* bad : {"", "entry 3", "entry 3:x", "condact 3:1", "flag", "flag 257",
                            "flag 11=", "flag 11=70000", "bulb 4=2", "word 3", "entry 3:1:1",
                            "entry 3:0", "condact 3:1:0"}) {
        std::string error;
        EXPECT_FALSE(ParseBreakpoint(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// HI sets flag 11, turns bulb 4 on, says hello and takes the lamp; GO runs table 5 (which adds
// one to flag 11) and goes to the yard.
struct Game {
    TinyGame g;
    ReplayScript script = [] {
        ReplayScript s;
        s.seed = 7;
        s.lines = {"HI", "GO"};
        return s;
    }();
    Game() {
        g.Word("HI", "Verb", 1);
        g.Word("GO", "Verb", 2);
        g.Location(1, "Hall");
        g.Location(2, "Yard");
        g.Object(1, "a lamp", 1);
        g.Message(1, "Hello.");
        g.Entry(
            3, 1, 0,
            {C(op::LET, 11, 5), C(op::TURNON, 4), C(op::MESSAGE, 1), C(op::GET, 1), C(op::DONE)});
        g.Entry(3, 2, 0, {C(op::TABLE, 5), C(op::GOTO, 2), C(op::DONE)});
        g.Entry(5, 0, 0, {C(op::PLUS, 11, 1)});
    }
    StopState First(const char* breakpoint, uint64_t after = 0) {
        ReplayTarget t;
        t.breakpoints = {Parsed(breakpoint)};
        t.after = after;
        const ReplayEnd end = Replay(g.db, script, t);
        EXPECT_TRUE(end.stop.has_value()) << breakpoint;
        return end.stop.value_or(StopState{});
    }
};

TEST(DebugStops, EachBreakpointStopsWhereItSays) {
    Game game;
    struct Case {
        const char* breakpoint;
        std::string reason;
        uint32_t turn;
        std::vector<uint16_t> tables;
        uint16_t entry, condact;
    };
    const Case cases[] = {
        {"flag 11", "flag 11 changed from 0 to 5", 1, {3}, 0, 0},
        {"flag 11=6", "flag 11 changed from 5 to 6", 2, {3, 5}, 0, 0},
        {"bulb 4=1", "bulb 4 turned on", 1, {3}, 0, 1},
        {"message 1", "message 1 shown", 1, {3}, 0, 2},
        {"object 1", "object 1 moved", 1, {3}, 0, 3},
        {"location 2", "the player entered location 2", 2, {3}, 1, 1},
        {"entry 5:1", "entry 5:1", 2, {3, 5}, 0, NoneIndex},
        {"condact 3:2:2", "condact 3:2:2", 2, {3}, 1, 1},
    };
    for (const Case& c : cases) {
        const StopState s = game.First(c.breakpoint);
        EXPECT_EQ(s.reason, c.reason) << c.breakpoint;
        EXPECT_EQ(s.turn, c.turn) << c.breakpoint;
        EXPECT_EQ(s.tables, c.tables) << c.breakpoint;
        EXPECT_EQ(s.entry, c.entry) << c.breakpoint;
        EXPECT_EQ(s.condact, c.condact) << c.breakpoint;
        EXPECT_EQ(s.words[0], c.turn) << "the verb of the phrase: " << c.breakpoint;
    }
    // The object's stop already sees it carried, GET not yet having counted it in flag 2, and
    // says what changed since the start.
    const StopState moved = game.First("object 1");
    EXPECT_EQ(moved.objects, (std::vector<std::pair<uint16_t, uint16_t>>{{1, LocCarried}}));
    EXPECT_EQ(moved.changed,
              (std::vector<std::string>{"flag 4: 0 -> 1", "flag 11: 0 -> 5", "flag 16: 0 -> 1",
                                        "bulb 4: off -> on", "object 1: 1 -> 65511"}));
}

TEST(DebugStops, GoingOnFromAStopFindsTheNextAndCountsTheChangesFromIt) {
    Game game;
    const StopState first = game.First("flag 11");
    ReplayTarget t;
    t.breakpoints = {Parsed("flag 11")};
    t.after = first.event;
    t.previous = first;
    const ReplayEnd next = Replay(game.g.db, game.script, t);
    ASSERT_TRUE(next.stop);
    EXPECT_EQ(next.stop->reason, "flag 11 changed from 5 to 6");
    // The rest of HI's entry, the turn counted, GO's verb and the change itself.
    EXPECT_EQ(
        next.stop->changed,
        (std::vector<std::string>{"flag 2: 0 -> 1", "flag 5: 0 -> 1", "flag 11: 5 -> 6",
                                  "flag 16: 1 -> 2", "bulb 4: off -> on", "object 1: 1 -> 65511"}));
    t.after = next.stop->event;
    const ReplayEnd none = Replay(game.g.db, game.script, t);
    EXPECT_FALSE(none.stop) << "no third change";
    EXPECT_EQ(none.turns, 2u);
}

TEST(DebugStops, StepsBackByReplay) {
    Game game;
    const StopState go = game.First("condact 3:2:2");  // GOTO 2, after table 5 has run
    ASSERT_TRUE(go.atStepStart);
    const std::optional<StopState> step = StepBackFrom(game.g.db, game.script, go, StepBack::Step);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->step, go.step - 1);
    EXPECT_EQ(step->tables, (std::vector<uint16_t>{3, 5}));  // PLUS 11 1, in table 5
    EXPECT_EQ(step->flags[11], 5);
    EXPECT_EQ(go.flags[11], 6);

    const std::optional<StopState> entry =
        StepBackFrom(game.g.db, game.script, go, StepBack::Entry);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->reason, "step " + std::to_string(entry->step));
    EXPECT_EQ(entry->tables, (std::vector<uint16_t>{3, 5}));
    EXPECT_EQ(entry->condact, NoneIndex) << "at the start of entry 5:1";
    const std::optional<StopState> before =
        StepBackFrom(game.g.db, game.script, *entry, StepBack::Entry);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->tables, (std::vector<uint16_t>{3}));
    EXPECT_EQ(before->entry, 1) << "entry 3:2, GO's";

    const std::optional<StopState> turn = StepBackFrom(game.g.db, game.script, go, StepBack::Turn);
    ASSERT_TRUE(turn);
    EXPECT_TRUE(turn->atTurnStart);
    EXPECT_EQ(turn->turn, 2u);
    EXPECT_EQ(turn->flags[11], 5);
    const std::optional<StopState> turn1 =
        StepBackFrom(game.g.db, game.script, *turn, StepBack::Turn);
    ASSERT_TRUE(turn1);
    EXPECT_EQ(turn1->turn, 1u);
    EXPECT_EQ(turn1->flags[11], 0);
    // A stop within a condact steps back to that condact's start.
    const StopState lit = game.First("bulb 4");
    const std::optional<StopState> unlit =
        StepBackFrom(game.g.db, game.script, lit, StepBack::Step);
    ASSERT_TRUE(unlit);
    EXPECT_EQ(unlit->step, lit.step);
    EXPECT_FALSE(unlit->bulbs[4]);
    EXPECT_TRUE(lit.bulbs[4]);
}

// A game of random entries over flags and bulbs 100 to 104 (LET, PLUS, MINUS, TURNON, TURNOFF
// behind EQ, ZERO and ON, and TABLE into tables 5 and 6), played for 300 random lines with a
// stop at every step. At each stop the watched flags and bulbs equal what the trace has shown
// so far, applied to a model of its own; every 97th stop a fresh replay to that step finds the
// same state; and the flags' breakpoints stop once for every change the trace shows.
TEST(DebugStops, WatchedValuesFollowTheTraceThroughALongRandomGame) {
    std::mt19937 rng(2027);
    auto pick = [&](int n) { return static_cast<uint16_t>(rng() % static_cast<unsigned>(n)); };
    TinyGame g;
    for (int v = 1; v <= 6; ++v)
        g.Word(std::string(1, static_cast<char>('A' + v)).c_str(), "Verb", v);
    g.Location(1, "Hall");
    for (const uint16_t table : {3, 3, 3, 3, 3, 3, 3, 3, 5, 5, 6, 6}) {
        std::vector<MGameCondAct> condacts;
        const int count = 1 + pick(5);
        for (int i = 0; i < count; ++i) {
            const uint16_t f = 100 + pick(5);
            switch (pick(9)) {
                case 0:
                    condacts.push_back(C(op::EQ, f, pick(4)));
                    break;
                case 1:
                    condacts.push_back(C(op::ZERO, f));
                    break;
                case 2:
                    condacts.push_back(C(op::ON, f));
                    break;
                case 3:
                    condacts.push_back(C(op::LET, f, pick(4)));
                    break;
                case 4:
                    condacts.push_back(C(op::PLUS, f, pick(3)));
                    break;
                case 5:
                    condacts.push_back(C(op::MINUS, f, pick(3)));
                    break;
                case 6:
                    condacts.push_back(C(op::TURNON, f));
                    break;
                case 7:
                    condacts.push_back(C(op::TURNOFF, f));
                    break;
                case 8:
                    if (table == 3) condacts.push_back(C(op::TABLE, 5 + pick(2)));
                    break;
            }
        }
        MGameTableEntry e;
        e.Verb = table == 3 ? static_cast<uint16_t>(1 + pick(6)) : 0;
        e.TableEntry = condacts;
        g.Entry(table, e.Verb, 0, {});
        g.db.Tables.TableAt(g.db.Tables.FindTable(table)).Table.back().TableEntry = condacts;
    }
    ReplayScript script;
    // B to G are the verbs; H is no word.
    for (int i = 0; i < 300; ++i) script.lines.emplace_back(1, static_cast<char>('B' + pick(7)));

    // The trace read as a model: each executed action applied to flags and bulbs of its own.
    std::vector<uint32_t> flags(WatchedFlags, 0);
    std::vector<bool> bulbs(WatchedFlags, false);
    size_t traced = 0, changes = 0;
    auto readTrace = [&] {
        for (; traced < g.trace.lines.size(); ++traced) {
            const std::string& line = g.trace.lines[traced];
            unsigned a = 0, b = 0;
            uint32_t was = 0;
            if (std::sscanf(line.c_str(), "DoLet(%u,%u) executed", &a, &b) == 2) {
                was = flags[a];
                flags[a] = b;
            } else if (std::sscanf(line.c_str(), "DoPlus(%u,%u) executed", &a, &b) == 2) {
                was = flags[a];
                flags[a] = std::min<uint32_t>(65500, flags[a] + b);
            } else if (std::sscanf(line.c_str(), "DoMinus(%u,%u) executed", &a, &b) == 2) {
                was = flags[a];
                flags[a] = flags[a] > b ? flags[a] - b : 0;
            } else if (std::sscanf(line.c_str(), "DoTurnOn(%u) executed", &a) == 1) {
                bulbs[a] = true;
                continue;
            } else if (std::sscanf(line.c_str(), "DoTurnOff(%u) executed", &a) == 1) {
                bulbs[a] = false;
                continue;
            } else {
                continue;
            }
            if (was != flags[a]) ++changes;
        }
    };
    DebugObserver observer(g.rt);
    std::vector<StopState> stops;
    observer.stopAtStep = 1;
    observer.stopped = [&](const StopState& s) {
        readTrace();
        for (uint16_t n = 100; n <= 104; ++n) {
            ASSERT_EQ(s.flags[n], flags[n]) << "flag " << n << " at step " << s.step;
            ASSERT_EQ(s.bulbs[n], bulbs[n]) << "bulb " << n << " at step " << s.step;
        }
        if (s.step % 97 == 0) stops.push_back(s);
        observer.stopAtStep = s.step + 1;
    };
    g.runtime.SetObserver(&observer);
    g.runtime.StartGame();
    for (const std::string& line : script.lines) g.Play(line);
    readTrace();
    g.runtime.SetObserver(nullptr);
    ASSERT_GT(observer.Steps(), 1000u);
    ASSERT_GT(stops.size(), 5u);

    for (const StopState& s : stops) {
        ReplayTarget t;
        t.step = s.step;
        const ReplayEnd end = Replay(g.db, script, t);
        ASSERT_TRUE(end.stop);
        EXPECT_EQ(end.stop->flags, s.flags) << "step " << s.step;
        EXPECT_EQ(end.stop->bulbs, s.bulbs) << "step " << s.step;
        EXPECT_EQ(end.stop->tables, s.tables) << "step " << s.step;
        EXPECT_EQ(end.stop->turn, s.turn) << "step " << s.step;
    }

    // Going on from stop to stop on flags 100 to 104 meets every change the trace showed.
    ReplayTarget t;
    for (const char* f : {"flag 100", "flag 101", "flag 102", "flag 103", "flag 104"})
        t.breakpoints.push_back(Parsed(f));
    size_t found = 0;
    for (ReplayEnd end = Replay(g.db, script, t); end.stop; end = Replay(g.db, script, t)) {
        ++found;
        t.after = end.stop->event;
        ASSERT_LT(found, 100000u);
    }
    EXPECT_EQ(found, changes);
    EXPECT_GT(found, 10u);
}

}  // namespace
}  // namespace vm::testing
