// The turn-based game against the turn cycle that waits inside its boxes: generated games full
// of boxes, pauses, random numbers, beeps, colours and nested tables give the same output, trace,
// observer events, boxes, beeps and title through both, answer for answer.
#include <gtest/gtest.h>

#include <random>

#include "platform/Pause.h"
#include "runtime/GameTurns.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

// Every event as a line, in order.
class EventLog final : public RuntimeObserver {
  public:
    void EntryStarted(uint16_t t, uint16_t e) override { Add("entry", t, e); }
    void EntryConditionsHeld(uint16_t t, uint16_t e) override { Add("held", t, e); }
    void CondactStarted(uint16_t t, uint16_t e, uint16_t c) override { Add("condact", t, e, c); }
    void MessageShown(uint16_t m) override { Add("message", m); }
    void IntMessageShown(uint16_t m) override { Add("int", m); }
    void WordTyped(uint16_t w) override { Add("word", w); }
    void TurnStep(Step s, uint16_t t) override { Add("step", static_cast<int>(s), t); }
    std::vector<std::string> lines;

  private:
    void Add(const char* what, int a, int b = 0, int c = 0) {
        lines.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) +
                        " " + std::to_string(c));
    }
};

// The boxes of the turn cycle, their answers logged among the events.
class LoggedBox final : public MessageBox {
  public:
    LoggedBox(MessageBox& inner, EventLog& log) : inner_(inner), log_(log) {}
    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override {
        // The inner box is asked first, so the answer's line follows the events that led to the
        // box and comes before those raised once the game goes on. The turn-based run writes the
        // same line at the same point.
        const MsgAnswer a = inner_.Show(text, title, icon, buttons);
        log_.lines.push_back("answer " + std::to_string(static_cast<int>(a)));
        return a;
    }

  private:
    MessageBox& inner_;
    EventLog& log_;
};

// Notes the length of each pause in microseconds and returns at once, so hundreds of games run
// without sleeping and their pauses can still be compared.
class CountingPause final : public Pause {
  public:
    void Wait(std::chrono::microseconds length) override { waits.push_back(length.count()); }
    std::vector<long> waits;
};

const char* const Words[] = {"GO", "LOOK", "TAKE", "WAIT"};

// A small game drawn from `seed`: words 1-4 as verbs, tables 3 (the line), 2 (each turn) and
// 10-12 (called), entries of random condacts.
void MakeGame(TinyGame& g, uint32_t seed) {
    std::mt19937 r(seed);
    // Takes the raw generator modulo n, giving 0 to n - 1. The C++ standard fixes the output of
    // mt19937 but not that of the library's distributions, so a seed stands for the same game with
    // any standard library. A call added or moved changes what is drawn after it.
    auto pick = [&](int n) { return static_cast<uint16_t>(r() % static_cast<uint32_t>(n)); };
    for (int w = 1; w <= 4; ++w) g.Word(Words[w - 1], "Verb", w);
    ExitArray exits{};
    exits[0] = 2;
    g.Location(1, "Room one", exits);
    g.Location(2, "Room two");
    for (uint16_t m = 1; m <= 5; ++m) g.Message(m, "msg " + std::to_string(m));
    const int actions[] = {op::QUIT, op::END,     op::ANYKEY, op::PAUSE, op::CHANCE, op::RANDOM,
                           op::MES,  op::MESSAGE, op::TABLE,  op::DESC,  op::BEEP,   op::BG,
                           op::PLUS, op::ZERO,    op::PRINT,  op::CLS,   op::GOTO,   op::DONE};
    for (uint16_t table : {uint16_t{3}, uint16_t{2}, uint16_t{10}, uint16_t{11}, uint16_t{12}}) {
        const int entries = 1 + pick(4);
        for (int e = 0; e < entries; ++e) {
            std::vector<MGameCondAct> condacts;
            const int n = 1 + pick(5);
            for (int k = 0; k < n; ++k) {
                const int opcode = actions[pick(static_cast<int>(std::size(actions)))];
                uint16_t a = 0;
                // The tables called are 10, 11 or 12, also from inside those tables, so calls can
                // nest and a table can call itself.
                if (opcode == op::TABLE) a = static_cast<uint16_t>(10 + pick(3));
                if (opcode == op::MES || opcode == op::MESSAGE)
                    a = static_cast<uint16_t>(1 + pick(5));
                if (opcode == op::CHANCE) a = pick(100);
                if (opcode == op::PAUSE || opcode == op::BG || opcode == op::PRINT) a = pick(20);
                if (opcode == op::GOTO) a = static_cast<uint16_t>(1 + pick(2));
                if (opcode == op::PLUS || opcode == op::ZERO || opcode == op::RANDOM) a = 100;
                condacts.push_back(C(opcode, a, 1));
            }
            const uint16_t verb = table == 3 ? static_cast<uint16_t>(1 + pick(4)) : AnyWordStar;
            // The entry goes in without condacts, and the drawn ones are put in below through the
            // table's last element, which relies on Entry appending at the end.
            g.Entry(table, verb, AnyWordStar, {});
            MGameTable& t = g.db.Tables.TableAt(g.db.Tables.FindTable(table));
            t.Table.back().TableEntry = condacts;
        }
    }
}

// What one run leaves behind to compare. The defaulted comparison covers every field, so a new one
// is compared as well, but both runs have to fill it, and the first run fills them by position.
struct Played {
    std::vector<std::string> lines, trace, events, boxes;
    std::vector<long> pauses;
    int beeps = 0;
    std::string title;
    bool closed = false;
    bool operator==(const Played&) const = default;
};

// Joins what both runs know of a box under different names, title in ShownBox and caption in
// GameWait. The icon is left out of the comparison.
std::string BoxText(const std::string& caption, const std::string& text, MsgButtons b) {
    return caption + "|" + text + "|" + std::to_string(static_cast<int>(b));
}

TEST(GameTurns, generatedGamesPlayAsTheTurnCycleThatWaitsInsideItsBoxes) {
    // Counts boxes and key presses over all 300 games. More than 300 means over one per game on
    // average; without that check, games that drew no boxes would pass with little tested.
    int waited = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // A second generator, seeded apart from the one that builds the game: game 1 is built from
        // seed 1 and played from 7919, so the play does not repeat the draws that made the game.
        std::mt19937 r(seed * 7919);
        std::vector<std::string> typed;
        for (int i = 0; i < 8; ++i) typed.push_back(Words[r() % 4]);
        std::vector<MsgAnswer> answers;
        const MsgAnswer choices[] = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Ok};
        // Answers are drawn without looking at the box, so a yes-or-no box can get Ok and a key
        // box No; both runs have to treat such answers alike.
        for (int i = 0; i < 40; ++i) answers.push_back(choices[r() % 3]);
        std::vector<uint32_t> numbers;
        for (int i = 0; i < 200; ++i) numbers.push_back(r() % 100);

        // The turn cycle, its boxes answered inside.
        Played sync;
        {
            TinyGame g(12, 20);
            MakeGame(g, seed);
            EventLog log;
            LoggedBox box(g.box, log);
            CountingPause pause;
            GameRuntime runtime(g.db, g.layout, {box, g.trace, g.title, g.beep, g.rng});
            runtime.State().Pauser = &pause;
            runtime.SetObserver(&log);
            g.box.answers.assign(answers.begin(), answers.end());
            g.rng.values.assign(numbers.begin(), numbers.end());
            g.title.SetTitle("T");
            runtime.WindowShown();
            runtime.StartGame();
            for (const std::string& line : typed) {
                if (runtime.Closed) break;
                runtime.RunLine(line);
            }
            // The braces fill Played in the order of its fields. The boxes stay empty here and are
            // added below from what the fake box recorded.
            sync = {{runtime.Output.Lines().begin(), runtime.Output.Lines().end()},
                    g.trace.lines,
                    log.lines,
                    {},
                    pause.waits,
                    g.beep.count,
                    g.title.GetTitle(),
                    runtime.Closed};
            for (const ShownBox& b : g.box.shown)
                sync.boxes.push_back(BoxText(b.title, b.text, b.buttons));
        }
        // The turn-based game, answering what it waits for.
        Played turns;
        {
            TinyGame g(12, 20);
            MakeGame(g, seed);
            EventLog log;
            g.rng.values.assign(numbers.begin(), numbers.end());
            g.title.SetTitle("T");
            // Neither a box nor a pause is handed in: the game gives both back as waits, and the
            // loop below plays their part.
            GameTurns game(g.db, g.layout, {g.trace, g.title, g.beep, g.rng});
            game.SetObserver(&log);
            size_t next = 0, answer = 0;
            const GameWait* wait = &game.Start();
            while (true) {
                // A key press goes into the list of boxes too, because the other run shows both
                // through its message box.
                if (wait->kind == GameWait::Kind::Box || wait->kind == GameWait::Kind::Key) {
                    ++waited;
                    turns.boxes.push_back(BoxText(wait->caption, wait->text, wait->buttons));
                    // Past the 40 drawn answers this gives Yes to a yes-or-no box and Ok
                    // otherwise. It has to agree with what g.box answers once its own list is used
                    // up, or long games would differ.
                    const MsgAnswer a =
                        answer < answers.size()
                            ? answers[answer++]
                            : (wait->buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok);
                    // Written before Answer, since that call runs the game on and logs the events
                    // that follow.
                    log.lines.push_back("answer " + std::to_string(static_cast<int>(a)));
                    wait = &game.Answer(a);
                } else if (wait->kind == GameWait::Kind::Pause) {
                    // A pause uses up no drawn answer and logs no answer line, because in the
                    // other run it goes through CountingPause and not through the box.
                    turns.pauses.push_back(wait->pause.count());
                    wait = &game.Answer(MsgAnswer::Ok);
                } else if (wait->kind == GameWait::Kind::Line && next < typed.size()) {
                    wait = &game.Type(typed[next++]);
                } else {
                    break;
                }
            }
            turns.lines = {game.Output().Lines().begin(), game.Output().Lines().end()};
            turns.trace = g.trace.lines;
            turns.events = log.lines;
            turns.beeps = g.beep.count;
            turns.title = g.title.GetTitle();
            turns.closed = game.Ended();
        }
        // The parts are compared one by one first so that a failure names the part. Pauses, beeps,
        // title and the closed state are covered by the last comparison alone.
        ASSERT_EQ(sync.lines, turns.lines) << "game " << seed;
        ASSERT_EQ(sync.trace, turns.trace) << "game " << seed;
        ASSERT_EQ(sync.events, turns.events) << "game " << seed;
        ASSERT_EQ(sync.boxes, turns.boxes) << "game " << seed;
        ASSERT_EQ(sync, turns) << "game " << seed;
    }
    // The games do wait, many times.
    EXPECT_GT(waited, 300);
}

TEST(GameTurns, aLineIsTakenOnlyWhileTheGameWaitsForOne) {
    TinyGame g;
    g.Word("GO", "Verb", 1);
    g.Location(1, "Hall");
    g.Entry(3, 1, AnyWordStar, {C(op::PLUS, 100, 5), C(op::QUIT), C(op::PLUS, 100, 1), C(op::END)});
    GameTurns game(g.db, g.layout, {g.trace, g.title, g.beep, g.rng});
    EXPECT_EQ(game.Start().kind, GameWait::Kind::Line);
    const GameWait& quit = game.Type("GO");

    ASSERT_EQ(quit.kind, GameWait::Kind::Box);
    EXPECT_EQ(quit.caption, "QUIT");
    EXPECT_EQ(quit.buttons, MsgButtons::YesNo);
    // While it waits, the game stands as it did at the box.
    EXPECT_EQ(game.Runtime().State().GetFlag(100), 5);
    // A line while a box waits is no answer: nothing changes.
    const size_t lines = game.Output().Lines().size();
    EXPECT_EQ(game.Type("GO").caption, "QUIT");
    EXPECT_EQ(game.Output().Lines().size(), lines);
    EXPECT_EQ(game.Answer(MsgAnswer::Yes).caption, "END");
    // 5 + 1: the entry went on behind QUIT. Had it run again from its first condact, the flag
    // would stand at 11.
    EXPECT_EQ(game.Runtime().State().GetFlag(100), 6);
    EXPECT_EQ(game.Answer(MsgAnswer::No).kind, GameWait::Kind::Ended);
    EXPECT_TRUE(game.Ended());
    // Nothing more is taken once the game has ended.
    EXPECT_EQ(game.Type("GO").kind, GameWait::Kind::Ended);
    EXPECT_EQ(game.Answer(MsgAnswer::Yes).kind, GameWait::Kind::Ended);
}

}  // namespace
}  // namespace vm::testing
