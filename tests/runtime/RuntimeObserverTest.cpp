// The events a playing game reports to its observer: which entries start and how far they get,
// the condacts, descriptions, exits, texts, object moves, typed words and the turn cycle's
// steps, in the order they happen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TinyGame.h"
#include "runtime/RuntimeObserver.h"

namespace vm::testing {
namespace {

using Events = std::vector<std::string>;

class RecordingObserver final : public RuntimeObserver {
  public:
    void EntryStarted(uint16_t t, uint16_t e) override { Add("entry " + Pos(t, e)); }
    void EntryConditionsHeld(uint16_t t, uint16_t e) override { Add("held " + Pos(t, e)); }
    void CondactStarted(uint16_t t, uint16_t e, uint16_t c) override {
        Add("condact " + Pos(t, e) + "/" + std::to_string(c));
    }
    void LocationDescribed(uint16_t l) override { Add("describe " + std::to_string(l)); }
    void ExitTaken(uint16_t from, uint16_t dir, uint16_t to) override {
        Add("exit " + std::to_string(from) + " " + std::to_string(dir) + " " + std::to_string(to));
    }
    void MessageShown(uint16_t m) override { Add("mes " + std::to_string(m)); }
    void IntMessageShown(uint16_t m) override {
        if (m != 3) Add("int " + std::to_string(m));  // the prompt's, every turn
    }
    void ObjectMoved(uint16_t o) override { Add("moved " + std::to_string(o)); }
    void WordTyped(uint16_t w) override { Add("word " + std::to_string(w)); }
    void TurnStep(Step s, uint16_t table) override {
        static const char* const names[] = {"echo", "prompt", "description", "no entry"};
        std::string e = std::string("step ") + names[static_cast<int>(s)];
        if (table != NoneIndex) e += " " + std::to_string(table);
        Add(e);
    }
    Events Take() { return std::exchange(events_, {}); }

  private:
    static std::string Pos(uint16_t t, uint16_t e) {
        return std::to_string(t) + "/" + std::to_string(e);
    }
    void Add(std::string e) { events_.push_back(std::move(e)); }
    Events events_;
};

// Hall (1) with a lamp, the Garden (7) to its north. Table 1 says where the player is in the
// garden; table 3 has GET LAMP twice (the first only in the garden), LOOK and a SWAP.
void MakeGame(TinyGame& g) {
    g.Word("NORTH", "Noun", 1);  // position 0
    g.Word("GET", "Verb", 20);   // 1
    g.Word("LAMP", "Noun", 30);  // 2
    g.Word("LOOK", "Verb", 10);  // 3
    g.Word("SWAP", "Verb", 40);  // 4
    g.Word("AND", "Conjunction", 2);
    ExitArray hall{};
    hall[0] = 7;
    g.Location(1, "Hall", hall);
    g.Location(7, "Garden");
    g.Object(1, "a lamp", 1, 30);
    g.Object(2, "a key", LocNotCreated);
    g.Object(3, "a coin", LocNotCreated);
    g.Message(1, "m1");
    g.Message(2, "m2");
    g.Entry(1, 0, 0, {C(op::AT, 7), C(op::MES, 2)});
    g.Entry(3, 20, 30, {C(op::AT, 7), C(op::MES, 1)});
    g.Entry(3, 20, 30, {C(op::GET, 1), C(op::DONE)});
    g.Entry(3, 10, AnyWordStar, {C(op::DESC)});
    g.Entry(3, 40, AnyWordStar, {C(op::SWAP, 2, 3), C(op::SWAP, 1, 2), C(op::DONE)});
    g.Entry(3, 50, AnyWordStar, {});
}

TEST(RuntimeObserverTest, startGame_reportsDescriptionTableOneAndPrompt) {
    TinyGame g;
    MakeGame(g);
    RecordingObserver o;
    g.runtime.SetObserver(&o);
    g.runtime.StartGame();
    EXPECT_EQ(o.Take(), (Events{"step description", "describe 1", "entry 1/0", "condact 1/0/0",
                                "step prompt"}));
}

struct LineCase {
    const char* line;
    Events events;  // after the echo, up to the prompt
};
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class RuntimeObserverLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(RuntimeObserverLineTest, eventsOfOneLine) {
    TinyGame g;
    MakeGame(g);
    g.Word("BURN", "Verb", 50);  // position 6: an entry without condacts
    RecordingObserver o;
    g.runtime.SetObserver(&o);
    g.runtime.StartGame();
    o.Take();
    g.Play(GetParam().line);
    Events expected{"step echo"};
    expected.insert(expected.end(), GetParam().events.begin(), GetParam().events.end());
    expected.push_back("step prompt");
    EXPECT_EQ(o.Take(), expected) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RuntimeObserverLineTest,
    ::testing::Values(
        // A failed condition: started, not held. The second entry's conditions hold at GET.
        LineCase{"GET LAMP",
                 {"word 1", "word 2", "entry 3/0", "condact 3/0/0", "entry 3/1", "held 3/1",
                  "condact 3/1/0", "moved 1", "int 26", "condact 3/1/1"}},
        // A move: the exit, the turn cycle's description, table 1 with its message; no table 3.
        LineCase{"NORTH",
                 {"word 0", "exit 1 1 7", "step description", "describe 7", "entry 1/0",
                  "condact 1/0/0", "held 1/0", "condact 1/0/1", "mes 2"}},
        // DESC describes without a turn step of its own.
        LineCase{"LOOK",
                 {"word 3", "entry 3/2", "held 3/2", "condact 3/2/0", "describe 1", "entry 1/0",
                  "condact 1/0/0"}},
        // SWAP of two objects at the same place moves neither; of two places, both.
        LineCase{"SWAP",
                 {"word 4", "entry 3/3", "held 3/3", "condact 3/3/0", "condact 3/3/1", "moved 1",
                  "moved 2", "condact 3/3/2"}},
        // No condacts: the entry holds at its end.
        LineCase{"BURN", {"word 6", "entry 3/4", "held 3/4"}},
        // Nothing matches: the turn cycle's reply, after words of every phrase of the line.
        LineCase{"LAMP AND LAMP",
                 {"word 2", "word 2", "step no entry 3", "int 6", "step no entry 3", "int 6"}},
        LineCase{"XYZZY", {"step no entry 3", "int 4"}}));

TEST(RuntimeObserverTest, withoutObserver_playsTheSame) {
    TinyGame with, without;
    MakeGame(with);
    MakeGame(without);
    RecordingObserver o;
    with.runtime.SetObserver(&o);
    for (TinyGame* g : {&with, &without}) {
        g->runtime.StartGame();
        for (const char* line : {"GET LAMP", "SWAP", "NORTH", "LOOK"}) g->Play(line);
    }
    EXPECT_EQ(with.Lines(), without.Lines());
    EXPECT_EQ(with.trace.lines, without.trace.lines);
}

}  // namespace
}  // namespace vm::testing
