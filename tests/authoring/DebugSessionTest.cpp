// The Test window's debugger without the window: a line held at a stop, stepped, continued and
// stepped back by replay; the panel's views at a stop; changes made at a stop; and, over long
// random games, a game stepped condact by condact that ends exactly where one played without
// stops does, with a trace that agrees with every stop's position and watched values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <random>

#include "GameGenerator.h"
#include "fakes/Fakes.h"
#include "runtime/DebugSession.h"
#include "runtime/GameTurns.h"
#include "runtime/PlayUndo.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

// A generator that cannot be replayed from a seed, as the window's clock-seeded one.
class Unseeded final : public Random {
  public:
    void Reseed() override {}
    uint32_t Below(uint32_t n) override {
        next_ = next_ * 1103515245u + 12345u;
        return (next_ >> 16) % n;
    }

  private:
    uint32_t next_ = 12345;
};

// The Test window's game as TTestUnit drives it: played turn by turn through PlayUndo's seams,
// its events counted in front of the tools, a typed line handed to the debugger first.
struct Window {
    FakeTrace trace;
    FakeBeep beep;
    FakeTitle title;
    Unseeded unseeded;
    StdRandom seededRng{7};
    Random& rng;  // clock-seeded as the window's, or seeded as a script's
    FixedColumnLayout layout{0, 100000};
    PlayUndo undo{trace, beep, rng};
    GameTurns game;
    BreakpointList breakpoints;
    DebugSession session;
    DebugEvents events;
    std::deque<MsgAnswer> scripted;  // a released line's answers
    int asked = 0;
    MsgAnswer yesNo = MsgAnswer::No;  // the author's answer to a box of Yes and No

    explicit Window(GameDatabase& db, bool seeded = false)
        : rng(seeded ? static_cast<Random&>(seededRng) : unseeded),
          game(db, layout, TurnSeams{undo.Tracer(), title, undo.Beeper(), undo.Rng()}),
          session(db, breakpoints),
          events(game.Runtime().State(), session.Edits()) {
        session.drawAhead = [this](uint32_t n) { return undo.DrawAhead(n); };
        // The author answers a box of Yes and No with yesNo (OK for a box of one button).
        session.ask = [this](const std::string&, const std::string&, MsgIcon, MsgButtons b) {
            ++asked;
            return b == MsgButtons::Ok ? MsgAnswer::Ok : yesNo;
        };
        game.SetObserver(&events);
        undo.Started();
        Settle(game.Start());
    }
    void Settle(const GameWait* wait) {
        while (wait->kind == GameWait::Kind::Box || wait->kind == GameWait::Kind::Key ||
               wait->kind == GameWait::Kind::Pause) {
            MsgAnswer a = wait->buttons == MsgButtons::Ok ? MsgAnswer::Ok : yesNo;
            if (wait->kind != GameWait::Kind::Pause && !scripted.empty()) {
                a = scripted.front();
                scripted.pop_front();
            }
            if (wait->kind != GameWait::Kind::Pause) undo.Answered(a);
            wait = &game.Answer(a);
        }
    }
    void Settle(const GameWait& wait) { Settle(&wait); }
    void Play(const std::string& line) {
        undo.Typed(line);
        Settle(game.Type(line));
    }
    // True when the line stopped; it is then held until Release.
    bool Type(const std::string& line) {
        if (game.Ended()) return false;
        if (session.Typed(undo.Standing(), line, events.Events())) return true;
        Play(line);
        return false;
    }
    DebugSession::Finished Release() {
        std::optional<DebugSession::Finished> f = session.TakeFinished();
        EXPECT_TRUE(f);
        if (!f) return {};
        scripted.assign(f->answers.begin(), f->answers.end());
        undo.HoldTrace(true);
        Play(f->line);
        undo.HoldTrace(false);
        return *f;
    }
    std::vector<std::string> Output() {
        const auto& lines = game.Runtime().Output.Lines();
        return {lines.begin(), lines.end()};
    }
};

Breakpoint Parsed(const char* text) {
    std::string error;
    const std::optional<Breakpoint> b = ParseBreakpoint(text, error);
    EXPECT_TRUE(b) << error;
    return b.value_or(Breakpoint{});
}

// HI sets flag 11, turns bulb 4 on, says hello and takes the lamp; GO runs table 5 (which adds
// one to flag 11 and says so) and goes to the yard; LOOK draws a number into flag 12.
struct Game {
    TinyGame g;
    Game() {
        g.Word("HI", "Verb", 1);
        g.Word("GO", "Verb", 2);
        g.Word("LOOK", "Verb", 3);
        g.Word("LAMP", "Noun", 30);
        g.Location(1, "Hall");
        g.Location(2, "Yard");
        g.Object(1, "a lamp", 1, 30);
        g.Message(1, "Hello.");
        g.Message(2, "More.");
        g.Entry(
            3, 1, 0,
            {C(op::LET, 11, 5), C(op::TURNON, 4), C(op::MESSAGE, 1), C(op::GET, 1), C(op::DONE)});
        g.Entry(3, 2, 0, {C(op::TABLE, 5), C(op::GOTO, 2), C(op::DONE)});
        g.Entry(3, 3, 0, {C(op::RANDOM, 12), C(op::DONE)});
        g.Entry(5, 0, 0, {C(op::PLUS, 11, 1), C(op::MESSAGE, 2)});
        g.Entry(5, 0, 0, {C(op::PLUS, 13, 1)});
    }
};

TEST(DebugSession, HoldsALineAtAStopAndStepsThroughIt) {
    Game game;
    Window w(game.g.db);
    EXPECT_FALSE(w.Type("HI")) << "no breakpoints: the line plays";
    w.breakpoints.Add(Parsed("entry 5:1"));
    const std::vector<std::string> beforeGo = w.Output();
    ASSERT_TRUE(w.Type("GO"));
    EXPECT_EQ(w.session.HeldLine(), "GO");
    EXPECT_EQ(w.Output(), beforeGo) << "the window's game has not played GO";
    const StopState& at = w.session.Stop();
    EXPECT_EQ(at.reason, "entry 5:1");
    EXPECT_EQ(w.session.Stack(),
              (std::vector<std::string>{"table 3", "  table 5 (TABLE or DESC)"}));
    EXPECT_EQ(w.session.Words()[0], "flag 16 verb: 2 GO");
    ASSERT_GE(w.session.Listing().size(), 3u);
    EXPECT_EQ(w.session.Listing()[0], "table 5, entry 1");
    EXPECT_EQ(w.session.Listing()[1].substr(0, 2), "  ") << "no condact yet";

    // Step: the entry's first condact, marked; then its second, after PLUS changed flag 11.
    ASSERT_TRUE(w.session.Resume(DebugSession::Go::Step));
    EXPECT_EQ(w.session.Listing()[0], "table 5, entry 1, condact 1");
    EXPECT_EQ(w.session.Listing()[1].substr(0, 2), "> ");
    ASSERT_TRUE(w.session.Resume(DebugSession::Go::Step));
    EXPECT_EQ(w.session.Stop().condact, 1);
    bool marked = false;
    for (const DebugSession::Watched& v : w.session.Watch())
        if (v.text == "flag 11 = 6 (was 5)") marked = v.changed;
    EXPECT_TRUE(marked) << "the change since the last stop is marked";
    for (const DebugSession::Watched& v : w.session.Watch()) {
        if (v.text.starts_with("object 1")) {
            EXPECT_EQ(v.text, "object 1 LAMP \"a lamp\": carried");
        }
    }

    // Over: the next entry of table 5; Out: the first step after table 5's run, GOTO.
    ASSERT_TRUE(w.session.Resume(DebugSession::Go::Over));
    EXPECT_EQ(w.session.Stop().entry, 1);
    EXPECT_EQ(w.session.Stop().tables, (std::vector<uint16_t>{3, 5}));
    ASSERT_TRUE(w.session.Resume(DebugSession::Go::Out));
    EXPECT_EQ(w.session.Stop().tables, std::vector<uint16_t>{3});
    EXPECT_EQ(w.session.Stop().condact, 1) << "GOTO, after the TABLE";
    EXPECT_EQ(w.session.Output(), (std::vector<std::string>{"GO", "More."}))
        << "the line's output up to the stop";

    // Back one entry: the start of the entry started last, table 5's second, past the
    // breakpoint on its first; one turn: GO's start.
    ASSERT_TRUE(w.session.Back(StepBack::Entry));
    EXPECT_EQ(w.session.Stop().tables, (std::vector<uint16_t>{3, 5}));
    EXPECT_EQ(w.session.Stop().entry, 1);
    EXPECT_EQ(w.session.Stop().condact, NoneIndex);
    ASSERT_TRUE(w.session.Back(StepBack::Turn));
    EXPECT_TRUE(w.session.Stop().atTurnStart);
    EXPECT_EQ(w.session.Stop().turn, 2u);

    // Continue: the breakpoint again, then the line's end; the window then plays it.
    ASSERT_TRUE(w.session.Resume(DebugSession::Go::Continue));
    EXPECT_EQ(w.session.Stop().reason, "entry 5:1");
    EXPECT_FALSE(w.session.Resume(DebugSession::Go::Continue));
    EXPECT_FALSE(w.session.Holding());
    w.Release();
    const std::vector<std::string> out = w.Output();
    EXPECT_EQ(std::vector<std::string>(out.begin() + static_cast<long>(beforeGo.size()), out.end()),
              (std::vector<std::string>{"GO", "More.", " ", "What next?"}));
    EXPECT_EQ(w.game.Runtime().State().GetFlag(11), 6);

    // The trace: the replays' lines of GO up to each stop, each stop named.
    const std::vector<std::string> trace = w.session.TakeTrace();
    size_t named = 0;
    for (const std::string& line : trace) named += line.starts_with("Debugger: stopped at turn 2");
    EXPECT_EQ(named, 8u) << "one line for each stop";
}

TEST(DebugSession, DrawsAndAnswersOfAHeldLineAreTheWindowsOwn) {
    for (const bool seeded : {false, true}) {
        SCOPED_TRACE(seeded ? "seeded" : "clock-seeded");
        Game game;
        game.g.Word("QUIT", "Verb", 4);
        game.g.Entry(3, 4, 0, {C(op::QUIT), C(op::RANDOM, 14), C(op::DONE)});
        // The same lines, once with a stop in every line and once without.
        Window plain(game.g.db, seeded);
        for (const char* line : {"LOOK", "QUIT", "LOOK", "LOOK"}) plain.Type(line);
        const std::vector<std::string> output = plain.Output();
        const StopState end = plain.events.Now();

        Window w(game.g.db, seeded);
        w.session.breakAtNextLine = true;
        w.breakpoints.Add(Parsed("flag 12"));
        w.breakpoints.Add(Parsed("flag 14"));
        for (const char* line : {"LOOK", "QUIT", "LOOK", "LOOK"}) {
            if (!w.Type(line)) continue;
            // Step back and forth over the draw: it is drawn once.
            uint64_t wentBack = 0;
            while (w.session.Resume(DebugSession::Go::Step)) {
                const uint64_t step = w.session.Stop().step;
                if (step % 3 == 0 && step != wentBack) {
                    wentBack = step;
                    ASSERT_TRUE(w.session.Back(StepBack::Step));
                }
            }
            w.Release();
        }
        EXPECT_EQ(w.asked, 1) << "QUIT's box asked once, however often its line is replayed";
        EXPECT_EQ(w.Output(), output);
        EXPECT_EQ(w.events.Now().flags, end.flags);
        EXPECT_EQ(w.events.Now().objects, end.objects);
    }
}

// A line that opens many boxes, with draws between them, stepped through with steps back: each
// box is asked of the author once, and the window's game ends where one without stops does.
TEST(DebugSession, ALineOfManyBoxesAsksEachOnce) {
    Game game;
    game.g.Word("ASK", "Verb", 5);
    std::vector<MGameCondAct> condacts;
    for (int i = 0; i < 6; ++i) {
        condacts.push_back(C(op::QUIT));
        condacts.push_back(C(op::RANDOM, static_cast<uint16_t>(30 + i)));
        condacts.push_back(C(op::PAUSE, 1));
    }
    testing::AppendEntry(game.g.db, 3, 5, 0, condacts);
    Window plain(game.g.db);
    plain.yesNo = MsgAnswer::Yes;
    plain.Type("LOOK");
    plain.Type("ASK");
    Window w(game.g.db);
    w.yesNo = MsgAnswer::Yes;  // QUIT holds: every box of the line is reached
    w.Type("LOOK");
    w.session.breakAtNextLine = true;
    ASSERT_TRUE(w.Type("ASK"));
    int steps = 0;
    while (w.session.Resume(DebugSession::Go::Step)) {
        if (++steps % 4 == 0) {
            ASSERT_TRUE(w.session.Back(StepBack::Step));
            ASSERT_TRUE(w.session.Back(StepBack::Step));
        }
    }
    EXPECT_EQ(w.asked, 6);
    w.Release();
    EXPECT_EQ(w.Output(), plain.Output());
    EXPECT_EQ(w.events.Now().flags, plain.events.Now().flags);
}

// The edges of a game: "Stop at next line" in a game with no entries at all, and stepping back
// to the game's very first step and on again; the window's game ends as one without stops.
TEST(DebugSession, TheFirstAndLastStepsOfAGame) {
    TinyGame empty;
    empty.Location(1, "Hall");
    Window bare(empty.db);
    bare.session.breakAtNextLine = true;
    ASSERT_TRUE(bare.Type("HELLO"));
    EXPECT_TRUE(bare.session.Stop().atTurnStart);
    const uint64_t event = bare.session.Stop().event;
    for (const StepBack how : {StepBack::Step, StepBack::Entry, StepBack::Turn})
        EXPECT_FALSE(bare.session.Back(how)) << "nothing comes before it";
    EXPECT_EQ(bare.session.Stop().event, event) << "and the stop stays";
    EXPECT_FALSE(bare.session.Resume(DebugSession::Go::Step)) << "no step: the line's end";
    bare.Release();
    Window bareWithout(empty.db);
    bareWithout.Type("HELLO");
    EXPECT_EQ(bare.Output(), bareWithout.Output());

    for (const bool seeded : {false, true}) {
        Game game;
        Window plain(game.g.db, seeded);
        for (const char* line : {"LOOK", "HI", "LOOK"}) plain.Type(line);
        Window w(game.g.db, seeded);
        w.Type("LOOK");
        w.session.breakAtNextLine = true;
        ASSERT_TRUE(w.Type("HI"));
        // LOOK's three steps, the game's first; then only LOOK's start comes before them.
        int back = 0;
        while (w.session.Back(StepBack::Step)) ++back;
        EXPECT_EQ(back, 3);
        EXPECT_EQ(w.session.Stop().step, 1u) << "the game's first step";
        EXPECT_FALSE(w.session.Back(StepBack::Entry));
        ASSERT_TRUE(w.session.Back(StepBack::Turn));
        EXPECT_EQ(w.session.Stop().turn, 1u);
        EXPECT_TRUE(w.session.Stop().atTurnStart);
        for (const StepBack how : {StepBack::Step, StepBack::Entry, StepBack::Turn})
            EXPECT_FALSE(w.session.Back(how)) << "back never goes on";
        EXPECT_EQ(w.session.Stop().turn, 1u);
        // Going on from the game's start replays the lines that stand, then the held line.
        while (w.session.Resume(DebugSession::Go::Continue)) {
        }
        w.Release();
        w.Type("LOOK");
        EXPECT_EQ(w.Output(), plain.Output()) << seeded;
        EXPECT_EQ(w.events.Now().flags, plain.events.Now().flags) << seeded;
    }
}

TEST(DebugSession, AChangeAtAStopIsReplayedAndMadeInTheWindow) {
    Game game;
    Window w(game.g.db);
    w.breakpoints.Add(Parsed("condact 5:1:2"));
    w.Type("HI");
    ASSERT_TRUE(w.Type("GO"));
    // The errors first: nothing is changed by them.
    EXPECT_NE(w.session.Change(ScriptEdit::Kind::Flag, 300, 1), "");
    EXPECT_NE(w.session.Change(ScriptEdit::Kind::Bulb, 4, 2), "");
    EXPECT_NE(w.session.Change(ScriptEdit::Kind::Object, 9, 1), "");
    EXPECT_NE(w.session.Change(ScriptEdit::Kind::Object, 1, 77), "") << "no location 77";
    EXPECT_TRUE(w.session.Edits().empty());
    EXPECT_EQ(w.session.Change(ScriptEdit::Kind::Flag, 11, 40), "");
    EXPECT_EQ(w.session.Change(ScriptEdit::Kind::Object, 1, 2), "");
    EXPECT_EQ(w.session.Stop().flags[11], 40) << "the stop shows the change at once";
    // Stepping back and on again passes the change again.
    ASSERT_TRUE(w.session.Back(StepBack::Turn));
    EXPECT_EQ(w.session.Stop().flags[11], 5);
    ASSERT_TRUE(w.session.Resume(DebugSession::Go::Continue));
    ASSERT_TRUE(w.session.Resume(DebugSession::Go::Step));
    EXPECT_EQ(w.session.Stop().flags[11], 40);
    while (w.session.Resume(DebugSession::Go::Continue)) {
    }
    const DebugSession::Finished f = w.Release();
    EXPECT_EQ(f.notes, (std::vector<std::string>{"flag 11 set to 40", "object 1 moved to 2"}));
    EXPECT_EQ(w.game.Runtime().State().GetFlag(11), 40) << "the window's game made it too";
    EXPECT_EQ(w.events.Now().objects, f.end->objects);
    EXPECT_EQ(w.events.Now().flags, f.end->flags);
    // A later turn's stop cannot change a turn the window has played.
    w.session.breakAtNextLine = true;
    ASSERT_TRUE(w.Type("LOOK"));
    ASSERT_TRUE(w.session.Back(StepBack::Turn));
    EXPECT_EQ(w.session.Stop().turn, 2u);
    EXPECT_NE(w.session.Change(ScriptEdit::Kind::Flag, 11, 1), "");
}

// A change made at a stop before a box, a key or a pause of the same line: the window's game
// resumes the turn after the answer by playing it again from its start, and makes the change
// there too, so it ends where the debugger's replay did. WAIT twice, then PLUS 30 1, and More.
// only when flag 30 then holds 8 (the change to 7 made).
TEST(DebugSession, AChangeBeforeTheLinesBoxesIsMadeWhenTheTurnResumes) {
    for (const int wait : {op::QUIT, op::ANYKEY, op::PAUSE}) {
        for (const uint16_t at : {uint16_t{1}, uint16_t{2}}) {  // before the first, the second
            SCOPED_TRACE("opcode " + std::to_string(wait) + ", stop at condact " +
                         std::to_string(at + 1));
            Game game;
            game.g.Word("ASK", "Verb", 5);
            game.g.Entry(3, 5, 0,
                         {C(op::LET, 30, 1), C(wait, 1), C(wait, 1), C(op::PLUS, 30, 1),
                          C(op::EQ, 30, 8), C(op::MESSAGE, 2), C(op::DONE)});
            Window w(game.g.db);
            w.yesNo = MsgAnswer::Yes;  // QUIT holds: the entry goes on
            w.breakpoints.Add({Breakpoint::Kind::Condact, 3, 3, at, std::nullopt});
            ASSERT_TRUE(w.Type("ASK"));
            ASSERT_EQ(w.session.Change(ScriptEdit::Kind::Flag, 30, 7), "");
            EXPECT_FALSE(w.session.Resume(DebugSession::Go::Continue));
            const DebugSession::Finished f = w.Release();
            ASSERT_TRUE(f.end);
            EXPECT_EQ(f.end->flags[30], 8) << "the replay made the change";
            EXPECT_EQ(w.game.Runtime().State().GetFlag(30), 8) << "so did the window's game";
            EXPECT_EQ(w.events.Now().flags, f.end->flags);
            const std::vector<std::string> out = w.Output();
            EXPECT_NE(std::find(out.begin(), out.end(), "More."), out.end());
            // Another turn counts on from where the replay would: a breakpoint later still
            // meets the window's count (its next stop is at the right event).
            w.breakpoints.Clear();
            w.session.breakAtNextLine = true;
            ASSERT_TRUE(w.Type("HI"));
            EXPECT_EQ(w.session.Stop().flags[30], 8);
            EXPECT_TRUE(w.session.Stop().atTurnStart);
        }
    }
}

// A breakpoint on an entry follows its entry when entries are inserted or removed before it,
// stays where an entry was changed in place, and says what it names that the game lacks.
TEST(DebugSession, BreakpointsFollowTheirEntriesAndSayWhatTheGameLacks) {
    Game game;
    GameDatabase& db = game.g.db;
    BreakpointList list(&db);
    list.Add(Parsed("entry 3:2"));      // GO
    list.Add(Parsed("condact 3:3:1"));  // LOOK's RANDOM
    list.Add(Parsed("entry 5:2"));
    MGameTable& t3 = db.Tables.TableAt(db.Tables.FindTable(3));
    // Inserted before both: they move one on, and a line stops at the entry it was set on.
    t3.Table.insert(t3.Table.begin(), MGameTableEntry{{C(op::NEWLINE)}, 9, 0});
    list.Follow();
    EXPECT_EQ(BreakpointText(list.All()[0]), "entry 3:3");
    EXPECT_EQ(BreakpointText(list.All()[1]), "condact 3:4:1");
    {
        Window w(db);
        w.breakpoints.Add(list.All()[0]);
        ASSERT_TRUE(w.Type("GO"));
        EXPECT_EQ(w.session.Stop().reason, "entry 3:3");
    }
    // Removed before them: back one; F9 on the entry where it stands now takes it off.
    t3.Table.erase(t3.Table.begin());
    EXPECT_FALSE(list.Toggle(Parsed("entry 3:2")));
    EXPECT_EQ(BreakpointText(list.All()[0]), "condact 3:3:1");
    // Changed in place: it stays, and follows the entry as it is now (the editors' history has
    // it follow after every change).
    MGameTable& t5 = db.Tables.TableAt(db.Tables.FindTable(5));
    t5.Table[1].TableEntry.push_back(C(op::DONE));
    list.Follow();
    EXPECT_EQ(BreakpointText(list.All()[1]), "entry 5:2");
    t5.Table.insert(t5.Table.begin(), MGameTableEntry{{C(op::NEWLINE)}, 0, 0});
    list.Follow();
    EXPECT_EQ(BreakpointText(list.All()[1]), "entry 5:3");

    // What the game lacks; a table deleted after its breakpoint was set, too.
    const std::pair<const char*, const char*> missing[] = {
        {"object 9999", "the game has no object 9999"},
        {"location 77", "the game has no location 77"},
        {"message 99", "the game has no message 99"},
        {"entry 3:99", "table 3 has 3 entries"},
        {"condact 3:1:40", "entry 3:1 has 5 condacts"},
        {"entry 8:1", "the game has no table 8"},
        {"object 1", ""},
        {"location 2", ""},
        {"message 1", ""},
        {"flag 255", ""},
    };
    for (const auto& [text, why] : missing) EXPECT_EQ(BreakpointMissing(Parsed(text), db), why);
    db.Tables.DeleteTableAt(db.Tables.FindTable(5));
    list.Follow();
    EXPECT_EQ(BreakpointMissing(list.All()[1], db), "the game has no table 5");
    {
        Window w(db);
        w.breakpoints.Add(Parsed("entry 5:1"));
        w.breakpoints.Add(Parsed("object 9999"));
        EXPECT_FALSE(w.Type("GO")) << "a breakpoint on nothing never stops";
    }
}

// Flag, object and pair values as the trace's checks show them: "***Flag 5 equals 2***".
struct TracedValue {
    enum Kind { Flag, Object } kind;
    unsigned number, value;
};
std::optional<TracedValue> ReadTraced(const std::string& line) {
    unsigned a = 0, b = 0;
    if (std::sscanf(line.c_str(), "***Flag %u equals %u***", &a, &b) == 2)
        return TracedValue{TracedValue::Flag, a, b};
    if (std::sscanf(line.c_str(), "*** object %u is at location %u***", &a, &b) == 2)
        return TracedValue{TracedValue::Object, a, b};
    if (std::sscanf(line.c_str(), "*** Flag %u = %u", &a, &b) == 2)
        return TracedValue{TracedValue::Flag, a, b};
    return std::nullopt;
}

TEST(DebugSession, SteppingARandomGameAgreesWithItsTraceAndEndsAsAGameWithoutStops) {
    const char* words[] = {"GET", "DROP", "OPEN",  "PUSH",  "TAKE", "LAMP",
                           "BOX", "KEY",  "NORTH", "SOUTH", "RED",  "IN"};
    size_t stops = 0, compared = 0;
    // Games whose lines run a fair number of condacts, but not thousands.
    for (const uint32_t seed : {4u, 7u, 8u, 10u}) {
        GeneratedGame generated = GenerateGame(seed);
        GameDatabase& db = generated.db;
        std::mt19937 rng(seed);
        std::vector<std::string> lines;
        for (int i = 0; i < 80; ++i) {
            std::string line = words[rng() % 12];
            if (rng() % 2) line += std::string(" ") + words[rng() % 12];
            lines.push_back(line);
        }
        Window plain(db);
        std::vector<size_t> traceAt;  // where each line's trace starts in the game without stops
        for (const std::string& line : lines) {
            traceAt.push_back(plain.trace.lines.size());
            plain.Type(line);
        }
        traceAt.push_back(plain.trace.lines.size());

        Window w(db);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            w.session.breakAtNextLine = true;
            if (!w.Type(line)) continue;
            std::vector<std::string> traced;
            std::optional<StopState> last;
            do {
                ++stops;
                const StopState& s = w.session.Stop();
                std::vector<std::string> out = w.session.TakeTrace();
                ASSERT_FALSE(out.empty());
                // The trace names the stop the panel shows.
                EXPECT_EQ(out.back(), StopTraceLine(s));
                // The checks the last step traced read the values the stop before it watched.
                for (const std::string& t : out) {
                    if (t.starts_with("Debugger:")) continue;
                    traced.push_back(t);
                    const std::optional<TracedValue> v = ReadTraced(t);
                    if (!v || !last) continue;
                    ++compared;
                    if (v->kind == TracedValue::Flag) {
                        EXPECT_EQ(last->flags[v->number], v->value) << t;
                    } else {
                        for (const auto& [o, at] : last->objects) {
                            if (o == v->number) {
                                EXPECT_EQ(at, v->value) << t;
                            }
                        }
                    }
                }
                last = s;
            } while (w.session.Resume(DebugSession::Go::Step));
            for (const std::string& t : w.session.TakeTrace())
                if (!t.starts_with("Debugger:")) traced.push_back(t);
            w.Release();
            // The replays' trace, put together, is the line's own trace in a game without stops.
            const std::vector<std::string> own(
                plain.trace.lines.begin() + static_cast<long>(traceAt[i]),
                plain.trace.lines.begin() + static_cast<long>(traceAt[i + 1]));
            EXPECT_EQ(traced, own) << "seed " << seed << ", line " << line;
            if (traced != own) return;
        }
        EXPECT_EQ(w.Output(), plain.Output()) << "seed " << seed;
        EXPECT_EQ(w.events.Now().flags, plain.events.Now().flags) << "seed " << seed;
        EXPECT_EQ(w.events.Now().objects, plain.events.Now().objects) << "seed " << seed;
    }
    EXPECT_GT(stops, 2000u) << stops;
    EXPECT_GT(compared, 300u) << compared;
}

}  // namespace
}  // namespace vm::testing
