// The Test window's debugger, without the window: the breakpoints the editors set, and a line
// the author types held back while it stands at a stop. Every stop, step, continue and step back
// is a replay of the game from its start (the lines that stand, their boxes' answers and the
// numbers drawn, then the held line) to another point; the game in the window plays the held
// line only once a replay has run it to its end, with the answers and draws the replays used, so
// it ends exactly where a game played without stops would. A change the author makes at a stop
// (a flag, a bulb, an object's place) becomes part of what is replayed, at the stop's event, and
// the game in the window makes it at the same event (DebugEvents).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/ActionTables.h"
#include "runtime/DebugStops.h"
#include "runtime/Replay.h"

namespace vm {

struct GameDatabase;

// The breakpoints of the game, which the editors set and the debugger stops at.
class BreakpointList {
  public:
    // With `game`, a breakpoint on an entry (or one of its condacts) keeps the entry's keys and
    // condacts as it is set, so that it can follow the entry when entries are inserted, removed
    // or moved before it (Follow).
    explicit BreakpointList(const GameDatabase* game = nullptr) : game_(game) {}
    const std::vector<Breakpoint>& All() const { return list_; }
    bool Has(const Breakpoint& b) const;
    void Add(const Breakpoint& b);  // once only
    void Remove(const Breakpoint& b);
    // Sets it, or removes it when it is set; answers whether it is set now.
    bool Toggle(const Breakpoint& b);
    void Clear();
    // Told after every change (the Debug panel lists them).
    std::function<void()> changed;
    // Each breakpoint on an entry goes to where its entry (the same keys and condacts) now
    // stands in its table, the nearest such entry when there are several; one whose entry was
    // changed where it stands stays there and keeps the entry as it is now. Told as a change.
    void Follow();

  private:
    void Changed();
    const GameDatabase* game_;
    std::vector<Breakpoint> list_;
    std::vector<std::optional<MGameTableEntry>> kept_;  // each one's entry as it was set
};

// What the game lacks that the breakpoint names, so that it can never stop: "" when the game has
// it, else "the game has no object 9999", "table 3 has 2 entries"...
std::string BreakpointMissing(const Breakpoint& b, const GameDatabase& game);

class DebugSession {
  public:
    DebugSession(const GameDatabase& db, BreakpointList& breakpoints);
    void UseBreakpoints(BreakpointList& breakpoints) { breakpoints_ = &breakpoints; }

    // Stop as the next typed line starts, with or without breakpoints.
    bool breakAtNextLine = false;
    // A box of the held line that no answer given so far answers: the author is asked.
    std::function<MsgAnswer(const std::string& text, const std::string& caption, MsgIcon,
                            MsgButtons)>
        ask;
    // A number the game in the window is to draw next, drawn now (PlayUndo::DrawAhead).
    std::function<uint32_t(uint32_t n)> drawAhead;

    // A line typed while the game stands after `standing` (the lines played, their answers and
    // draws) with `eventsBefore` events counted. True when the line stops: it is held.
    bool Typed(ReplayScript standing, const std::string& line, uint64_t eventsBefore);
    bool Stopped() const { return stop_.has_value(); }
    const StopState& Stop() const { return *stop_; }
    const std::string& HeldLine() const { return held_; }
    bool Holding() const { return holding_; }

    enum class Go : uint8_t { Step, Over, Out, Continue };
    // Goes on from the stop: one condact or entry start (Step), to the next entry of this table
    // or an outer one (Over), to the first step after this table's run (Out), or to the next
    // breakpoint (Continue); a breakpoint on the way stops first. False when the held line ran
    // to its end: TakeFinished says what the window is to play.
    bool Resume(Go how);
    // Goes back one step, entry or turn; false (and no change) at the game's first step.
    bool Back(StepBack how);
    // The held line given up (Ctrl+Z at a stop): nothing of it is played.
    void Abandon();

    // Changes the game at the stop; "" when done, else why not.
    std::string Change(ScriptEdit::Kind kind, uint16_t number, uint16_t value);

    // The held line once a replay ran it to its end: the window plays it with these answers.
    struct Finished {
        std::string line;
        std::vector<MsgAnswer> answers;
        std::optional<StopState> end;    // the state the replay ended in
        std::vector<std::string> notes;  // the changes made in the line, for the recording
    };
    std::optional<Finished> TakeFinished();

    // What the panel shows at the stop.
    std::vector<std::string> Listing() const;  // the entry, its condact marked "> "
    std::vector<std::string> Stack() const;    // the table runs, the outermost first
    std::vector<std::string> Words() const;    // flags 16 to 22 and their words
    struct Watched {
        std::string text;
        bool changed = false;  // since the stop before (the game's start for the first)
    };
    std::vector<Watched> Watch() const;
    // The held line's output up to the stop, from its echo.
    const std::vector<std::string>& Output() const { return output_; }
    // The trace of the replays not handed out yet: the lines up to the stop, then one line that
    // names the stop (StopTraceLine).
    std::vector<std::string> TakeTrace();

    // Every change made at stops, in the order of their events.
    const std::vector<ScriptEdit>& Edits() const { return edits_; }
    // A new game in the window: nothing held, no changes.
    void Reset();
    // Lines were taken back: only `lines` stand, and the changes made in later ones go.
    void Truncate(size_t lines);

  private:
    ReplayScript Script();
    // Replays to `target` from the stop (or the line's start); false when it ran to the end.
    bool Run(ReplayTarget target, std::optional<std::string> reason = std::nullopt);
    void Arrived(StopState stop);

    const GameDatabase& db_;
    BreakpointList* breakpoints_;
    ReplayScript standing_;
    std::string held_;
    bool holding_ = false;
    std::vector<MsgAnswer> heldAnswers_;
    std::vector<uint32_t> heldDraws_;
    std::vector<ScriptEdit> edits_;
    std::optional<StopState> stop_;
    StopState before_;  // what the stop's changes are counted from
    std::vector<std::string> output_;
    std::vector<StampedLine> traced_;
    std::vector<std::string> traceOut_;
    uint64_t shownFrom_ = 0;  // trace lines from this event on are not handed out yet
    std::optional<Finished> finished_;
    std::optional<StopState> end_;
};

// "Debugger: stopped at turn 3, step 120 (flag 11 changed from 0 to 5): table 3, entry 2,
// condact 1": the trace's line for a stop, which names the condact the panel marks.
std::string StopTraceLine(const StopState& s);

// The events of the game in the window, counted as a replay counts them, and the author's
// changes made at them; every other event goes on to `inner` (the authoring tools' observer).
class DebugEvents final : public RuntimeObserver {
  public:
    DebugEvents(RuntimeState& state, const std::vector<ScriptEdit>& edits);
    ~DebugEvents() override;
    RuntimeObserver* inner = nullptr;
    // A new game: the count starts again.
    void Restart();
    uint64_t Events() const;
    // The game's state now, as a stop would show it.
    StopState Now() const;

    void EntryStarted(uint16_t t, uint16_t e) override;
    void EntryConditionsHeld(uint16_t t, uint16_t e) override;
    void CondactStarted(uint16_t t, uint16_t e, uint16_t c) override;
    void LocationDescribed(uint16_t l) override;
    void ExitTaken(uint16_t from, uint16_t d, uint16_t to) override;
    void MessageShown(uint16_t m) override;
    void IntMessageShown(uint16_t m) override;
    void ObjectMoved(uint16_t o) override;
    void WordTyped(uint16_t w) override;
    void FlagWritten(uint16_t f, uint16_t before, uint16_t after) override;
    void BulbWritten(uint16_t b, bool before, bool after) override;
    void TableRunStarted(uint16_t t) override;
    void TableRunEnded(uint16_t t) override;
    void TurnStep(Step s, uint16_t t) override;
    // A turn resumed after a box or a pause is played again from its start up to the wait: the
    // count goes back to the turn's start and counts the replay (making the changes at their
    // events again), which the tools do not hear.
    void TurnReplay(TurnPhase phase) override;

  private:
    RuntimeState& state_;
    const std::vector<ScriptEdit>& edits_;
    std::unique_ptr<DebugObserver> count_;
    std::unique_ptr<DebugObserver> turnStart_;  // the count as the turn under way began
    bool replaying_ = false;
    RuntimeObserver* Inner() const { return replaying_ ? nullptr : inner; }
};

}  // namespace vm
