// A game replayed from its start to a point, the same every time: the same seed, the same typed
// lines and the same answers to the game's boxes. A replay ends at the first stop it is asked
// for (a step, the start of a turn, a breakpoint after a given event) and reports the state
// there; the runtime itself is never resumed mid-entry, so going on, stepping and stepping back
// are all replays to another point.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "runtime/DebugStops.h"

namespace vm {

struct GameDatabase;

struct ReplayScript {
    uint32_t seed = 0;
    std::vector<std::string> lines;  // in the game's characters
    // The boxes' answers in the order the boxes open; a box past the last gets No (OK for a
    // box of one button), as an END nobody answers should not restart the game.
    std::vector<MsgAnswer> answers;
    // A box past the last answer is asked here instead, when set (the author, for a line being
    // debugged before it is played).
    std::function<MsgAnswer(const std::string& text, const std::string& caption, MsgIcon,
                            MsgButtons)>
        ask;
    // The random numbers the game drew, drawn again in order; past them the numbers come from
    // `draw` when set, else from a generator of `seed`.
    std::vector<uint32_t> draws;
    std::function<uint32_t(uint32_t n)> draw;
    // The author's changes at stops, in the order of their events.
    std::vector<ScriptEdit> edits;
};

// A trace line of a replay and the event it came after.
struct StampedLine {
    uint64_t event = 0;
    std::string text;
};

struct ReplayTarget {
    uint64_t step = 0;                  // stop as this step starts (0: not by step)
    std::optional<uint32_t> turnStart;  // stop as this typed line (from 1) starts
    uint64_t event = 0;                 // stop as this event is counted (0: not by event)
    std::vector<Breakpoint> breakpoints;
    uint64_t after = 0;  // breakpoints count only at events after this one
    // The stop the changes are counted from (the game's start when empty).
    std::optional<StopState> previous;
    // Step over an entry, or run to the end of a table (DebugObserver::DepthStop).
    std::optional<DebugObserver::DepthStop> depthStop;
    // When set, the replay's trace lines are kept here; a replay traces nothing otherwise.
    std::vector<StampedLine>* trace = nullptr;
    bool keepOutput = false;  // keep the output, for ReplayEnd::turnOutput
};

struct ReplayEnd {
    std::optional<StopState> stop;      // nullopt: the script ran out (or the game closed) first
    uint64_t steps = 0;                 // steps played, to the stop or the end
    uint32_t turns = 0;                 // lines played
    std::vector<uint64_t> entryStarts;  // the step of each entry started, in order
    uint64_t events = 0;                // events counted, to the stop or the end
    // The output of the last line played (from its echo), to the stop or the end.
    std::vector<std::string> turnOutput;
    // With keepOutput, and no stop: the state the game ended in.
    std::optional<StopState> atEnd;
};

// Plays a copy of `game` from its start.
ReplayEnd Replay(const GameDatabase& game, const ReplayScript& script, const ReplayTarget& target);

// The point before a stop, by replay: one step back (the condact or entry started before; for
// a stop within a condact, that condact's start), one entry back (the start of the last entry
// started before the stop) or one turn back (the start of the stop's typed line, or of the one
// before when the stop is at its start). nullopt at the game's first step.
enum class StepBack : uint8_t { Step, Entry, Turn };
std::optional<StopState> StepBackFrom(const GameDatabase& game, const ReplayScript& script,
                                      const StopState& stop, StepBack how);

}  // namespace vm
