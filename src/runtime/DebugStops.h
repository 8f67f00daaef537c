// The debugger's stop points over a running game: breakpoints (an entry, one condact of an
// entry, a flag or bulb changing, optionally to a value, an object moving, the player entering
// a location, a message shown), the count of steps that names every point of a game (each
// entry and each condact started since the game began), and the state at a stop: where the
// game is (turn, table runs, entry, condact), the phrase's words, the flags, bulbs and objects,
// and what changed since the stop before. The observer only watches; whoever it tells of a
// stop decides what follows (print and go on, or end the run: Replay.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/RuntimeObserver.h"

namespace vm {

class RuntimeState;

// Flags and bulbs 0 to 256 are the ones game code names.
inline constexpr uint16_t WatchedFlags = 257;

struct Breakpoint {
    enum class Kind : uint8_t { Entry, Condact, Flag, Bulb, Object, Location, Message };
    Kind kind = Kind::Entry;
    uint16_t number = 0;            // the table, flag, bulb, object, location or message
    uint16_t entry = 0;             // Entry, Condact: the entry's position in its table, from 0
    uint16_t condact = 0;           // Condact: its index in the entry, from 0
    std::optional<uint16_t> value;  // Flag, Bulb (0 or 1): only a change to this value stops
    bool operator==(const Breakpoint&) const = default;
};

// "entry 3:1" (table 3, its first entry), "condact 3:1:2" (its second condact), "flag 11", "flag
// 11=5", "bulb 4", "bulb 4=1", "object 2", "location 7", "message 12": entries and condacts counted
// from 1, as View Entries lists them. nullopt with `error` saying why.
std::optional<Breakpoint> ParseBreakpoint(std::string_view text, std::string& error);
std::string BreakpointText(const Breakpoint& b);

// The state of the game at a stop.
struct StopState {
    uint32_t turn = 0;         // the typed line being played, from 1; 0 while the game starts
    uint64_t step = 0;         // entries and condacts started since the game began (this one's)
    uint64_t event = 0;        // every stop-able event since the game began, to tell stops apart
    std::string reason;        // "entry 3:1" (from 1), "flag 11 changed from 0 to 5"...
    bool atTurnStart = false;  // stopped as the typed line began, before anything of it ran
    bool atStepStart = false;  // stopped as step `step` began; otherwise within or after it
    // Where: the table runs under way, the outermost first (TABLE and DESC nest them), and the
    // entry and condact of the innermost; NoneIndex outside any entry or condact.
    std::vector<uint16_t> tables;
    uint16_t table = 0xFFFF, entry = 0xFFFF, condact = 0xFFFF;
    std::array<uint16_t, 7> words{};                     // flags 16 to 22
    std::vector<uint16_t> flags;                         // 0 to 256
    std::vector<bool> bulbs;                             // 0 to 256
    std::vector<std::pair<uint16_t, uint16_t>> objects;  // number, where it is
    // What differs from the stop before (the game's start for the first): "flag 11: 0 -> 5".
    std::vector<std::string> changed;
};

// The lines a script reads: "stop at turn 2, step 14: flag 11 changed from 0 to 5", where,
// the words, what changed, then the flags that are not 0, the bulbs that are on and every
// object's place.
std::vector<std::string> StopLines(const StopState& s);

// What differs from `before` to `now`, as a stop's `changed` lines.
std::vector<std::string> Changes(const StopState& before, const StopState& now);

// A change the author made while the game stood at a stop: from then on the game goes on with
// it, so every replay makes it again at the same event (right after the event is counted, before
// the game goes on from it).
struct ScriptEdit {
    enum class Kind : uint8_t { Flag, Bulb, Object };
    Kind kind = Kind::Flag;
    uint64_t event = 0;  // the stop's event
    uint32_t turn = 0;   // the stop's turn, for the recording
    uint16_t number = 0;
    uint16_t value = 0;  // the flag's value, the bulb's 0 or 1, the object's new place
    bool operator==(const ScriptEdit&) const = default;
};
// "flag 11 set to 5", "bulb 4 turned on", "object 2 moved to 7".
std::string EditText(const ScriptEdit& e);

class DebugObserver final : public RuntimeObserver {
  public:
    explicit DebugObserver(RuntimeState& state) : state_(state) { hearsWrites = true; }

    std::vector<Breakpoint> breakpoints;
    // Stop as step `stopAtStep` starts (0: never), or as line `stopAtTurn` (from 1) starts.
    uint64_t stopAtStep = 0;
    std::optional<uint32_t> stopAtTurn;
    // Stop as event `stopAtEvent` is counted (0: never): a stop reached again.
    uint64_t stopAtEvent = 0;
    // Breakpoints stop only at events after this one (a run that goes on from a stop).
    uint64_t after = 0;
    // Told of each stop, with the state there; it may throw to end the run.
    std::function<void(const StopState&)> stopped;
    // The state a stop's changes are counted from; the start of the game when empty.
    std::optional<StopState> previous;
    // Stop at the first step after `afterStep` that starts an entry at a depth of table runs of
    // at most `depth` (stepping over an entry), or, with `tableEnd`, at the first step after
    // the run at `depth` ended (running to the end of a table).
    struct DepthStop {
        uint64_t afterStep = 0;
        size_t depth = 0;
        bool tableEnd = false;
    };
    std::optional<DepthStop> depthStop;
    // The author's changes to make, in the order of their events (not owned; may be null).
    const std::vector<ScriptEdit>* edits = nullptr;

    // The step of each entry started so far, in order (while keepEntryStarts).
    std::vector<uint64_t> entryStarts;
    bool keepEntryStarts = true;

    uint64_t Steps() const { return step_; }
    uint64_t Events() const { return event_; }
    uint32_t Turn() const { return turn_; }
    // The state now, as a stop would report it.
    StopState State(std::string reason) const;

    void EntryStarted(uint16_t table, uint16_t entryPosition) override;
    void CondactStarted(uint16_t table, uint16_t entryPosition, uint16_t condactIndex) override;
    void LocationDescribed(uint16_t) override {}
    void MessageShown(uint16_t message) override;
    void ObjectMoved(uint16_t object) override;
    void FlagWritten(uint16_t flag, uint16_t before, uint16_t after) override;
    void BulbWritten(uint16_t bulb, bool before, bool after) override;
    void TableRunStarted(uint16_t table) override;
    void TableRunEnded(uint16_t table) override;
    void TurnStep(Step step, uint16_t table) override;

  private:
    // One more event; the author's changes made at it are made now.
    void Count();
    // Whether a step starting now ends a step over or a run to the end of a table.
    bool DepthReached(bool entryStart) const;
    void Stop(std::string reason, bool atStepStart = false);
    bool Wants(Breakpoint::Kind kind, uint16_t number) const;

    RuntimeState& state_;
    uint64_t step_ = 0, event_ = 0;
    uint32_t turn_ = 0;
    struct Run {
        uint16_t table;
        uint16_t entry = 0xFFFF, condact = 0xFFFF;
    };
    std::vector<Run> runs_;
    size_t nextEdit_ = 0;
    bool tableEnded_ = false;  // the run depthStop waits for has ended
};

}  // namespace vm
