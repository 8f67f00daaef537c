// The debugger's breakpoints, its count of steps and the state at a stop.
#include "runtime/DebugStops.h"

#include <charconv>

#include "runtime/ObjectActions.h"
#include "runtime/RuntimeState.h"

namespace vm {

namespace {

// One row drives both directions: ParseBreakpoint reads the word and its numbers by it, and
// BreakpointText writes them back in the same form. A kind without a row can't be typed and comes
// out as an empty text.
struct KindName {
    Breakpoint::Kind kind;
    const char* name;
    int numbers;  // how many numbers follow, ":"-separated
};
constexpr KindName Kinds[] = {
    {Breakpoint::Kind::Entry, "entry", 2},     {Breakpoint::Kind::Condact, "condact", 3},
    {Breakpoint::Kind::Flag, "flag", 1},       {Breakpoint::Kind::Bulb, "bulb", 1},
    {Breakpoint::Kind::Object, "object", 1},   {Breakpoint::Kind::Location, "location", 1},
    {Breakpoint::Kind::Message, "message", 1},
};

// Takes the whole text as one decimal number from 0 to 65535, or answers nothing. The unsigned
// parse accepts no sign and no leading space, and the end check refuses trailing characters, so
// "12x" and "2:1" both fail.
std::optional<uint16_t> Number(std::string_view text) {
    // Wider than the result, so that 70000 is read in full and then refused by the range check
    // instead of being cut to 16 bits.
    uint32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || n > 65535)
        return std::nullopt;
    return static_cast<uint16_t>(n);
}

// Entries and condacts are written counted from 1, as View Entries lists them.
std::string Where(uint16_t table, uint16_t entry, uint16_t condact) {
    std::string s = std::to_string(table) + ":" + std::to_string(entry + 1);
    // NoneIndex leaves the condact out: table 3, entry 1 gives "3:2", and with condact 0 it gives
    // "3:2:1".
    if (condact != NoneIndex) s += ":" + std::to_string(condact + 1);
    return s;
}

}  // namespace

// Splits the text at its first space into a kind and its numbers, and stores entries and condacts
// counted from 0: "condact 3:2:1" becomes number 3, entry 1, condact 0. `error` is written only
// when nothing is returned.
std::optional<Breakpoint> ParseBreakpoint(std::string_view text, std::string& error) {
    const size_t space = text.find(' ');
    const std::string_view name = text.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? "" : text.substr(space + 1);
    for (const KindName& k : Kinds) {
        if (name != k.name) continue;
        Breakpoint b;
        b.kind = k.kind;
        // Only flags and bulbs take "=V". For other kinds the "=" stays in the text, and Number
        // refuses it below.
        if (k.kind == Breakpoint::Kind::Flag || k.kind == Breakpoint::Kind::Bulb) {
            if (const size_t eq = rest.find('='); eq != std::string_view::npos) {
                b.value = Number(rest.substr(eq + 1));
                if (!b.value || (k.kind == Breakpoint::Kind::Bulb && *b.value > 1)) {
                    error = "the value after = in '" + std::string(text) + "' is no " +
                            (k.kind == Breakpoint::Kind::Bulb ? "0 or 1" : "number 0 to 65535");
                    return std::nullopt;
                }
                // The value is cut off before the numbers are read, so "flag 11=5" goes on as
                // "11".
                rest = rest.substr(0, eq);
            }
        }
        // In the order in which the numbers are written, so that the row's count says how many of
        // the slots get filled; the others keep their defaults.
        uint16_t* const slots[] = {&b.number, &b.entry, &b.condact};
        for (int i = 0; i < k.numbers; ++i) {
            // The last number takes all that is left, without a search for a colon. One number too
            // many, as in "entry 3:2:1", therefore reaches Number as "2:1" and is refused.
            const size_t colon = i + 1 < k.numbers ? rest.find(':') : std::string_view::npos;
            const std::optional<uint16_t> n = Number(rest.substr(0, colon));
            if (!n || (i + 1 < k.numbers && colon == std::string_view::npos)) {
                error = "'" + std::string(text) + "' needs " +
                        (k.numbers == 1   ? "a number 0 to 65535"
                         : k.numbers == 2 ? "TABLE:ENTRY (the entry counted from 1)"
                                          : "TABLE:ENTRY:CONDACT (counted from 1)");
                return std::nullopt;
            }
            // Must come before the subtraction below: 0 - 1 cast to 16 bits would become 65535.
            // The first number is a table, flag or the like, for which 0 is accepted.
            if (i > 0 && *n == 0) {
                error = "'" + std::string(text) + "': entries and condacts count from 1";
                return std::nullopt;
            }
            *slots[i] = i > 0 ? static_cast<uint16_t>(*n - 1) : *n;
            rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
        }
        // State copies only numbers below WatchedFlags, so a breakpoint beyond them would be on
        // something that a stop doesn't list.
        if ((k.kind == Breakpoint::Kind::Flag || k.kind == Breakpoint::Kind::Bulb) &&
            b.number >= WatchedFlags) {
            error = "'" + std::string(text) + "': game code names " + k.name + "s 0 to 256";
            return std::nullopt;
        }
        return b;
    }
    error = "'" + std::string(text) +
            "' is no stop point: entry T:E, condact T:E:C, flag N[=V], bulb N[=0|1], object "
            "N, location N or message N";
    return std::nullopt;
}

// The reverse of ParseBreakpoint: number 3 with entry 1 gives "entry 3:2", and flag 11 with value
// 5 gives "flag 11=5", which parse back to the same breakpoint.
std::string BreakpointText(const Breakpoint& b) {
    for (const KindName& k : Kinds) {
        if (k.kind != b.kind) continue;
        std::string s = std::string(k.name) + " " + std::to_string(b.number);
        if (k.numbers >= 2) s += ":" + std::to_string(b.entry + 1);
        if (k.numbers >= 3) s += ":" + std::to_string(b.condact + 1);
        if (b.value) s += "=" + std::to_string(*b.value);
        return s;
    }
    return "";
}

// Flags at 0 and bulbs that are off are left out of the lines, so a number that is missing there
// stands for 0 or off.
std::vector<std::string> StopLines(const StopState& s) {
    std::vector<std::string> out;
    out.push_back("stop at turn " + std::to_string(s.turn) + ", step " + std::to_string(s.step) +
                  ": " + s.reason);
    std::string tables = "  tables:";
    for (const uint16_t t : s.tables) tables += " " + std::to_string(t);
    if (s.tables.empty()) tables += " none";
    out.push_back(tables);
    if (s.entry != NoneIndex)
        out.push_back("  entry " + Where(s.table, s.entry, NoneIndex) +
                      (s.condact != NoneIndex ? ", condact " + std::to_string(s.condact + 1) : ""));
    std::string words = "  words:";
    for (const uint16_t w : s.words) words += " " + std::to_string(w);
    out.push_back(words);
    for (const std::string& c : s.changed) out.push_back("  changed " + c);
    std::string flags = "  flags:";
    for (size_t f = 0; f < s.flags.size(); ++f)
        if (s.flags[f]) flags += " " + std::to_string(f) + "=" + std::to_string(s.flags[f]);
    out.push_back(flags);
    std::string bulbs = "  bulbs on:";
    for (size_t b = 0; b < s.bulbs.size(); ++b)
        if (s.bulbs[b]) bulbs += " " + std::to_string(b);
    out.push_back(bulbs);
    std::string objects = "  objects:";
    for (const auto& [number, at] : s.objects)
        objects += " " + std::to_string(number) + "@" + std::to_string(at);
    out.push_back(objects);
    return out;
}

// Compares only what both states hold: a default state with empty lists yields no changes, and an
// object missing from `before` is passed over. Objects are matched by number, not by their place
// in the list.
std::vector<std::string> Changes(const StopState& before, const StopState& now) {
    std::vector<std::string> changed;
    for (size_t n = 0; n < now.flags.size() && n < before.flags.size(); ++n) {
        if (before.flags[n] != now.flags[n])
            changed.push_back("flag " + std::to_string(n) + ": " + std::to_string(before.flags[n]) +
                              " -> " + std::to_string(now.flags[n]));
    }
    for (size_t n = 0; n < now.bulbs.size() && n < before.bulbs.size(); ++n) {
        if (before.bulbs[n] != now.bulbs[n])
            changed.push_back("bulb " + std::to_string(n) + ": " +
                              (now.bulbs[n] ? "off -> on" : "on -> off"));
    }
    for (const auto& [number, at] : now.objects) {
        for (const auto& [was, wasAt] : before.objects)
            if (was == number && wasAt != at)
                changed.push_back("object " + std::to_string(number) + ": " +
                                  std::to_string(wasAt) + " -> " + std::to_string(at));
    }
    return changed;
}

std::string EditText(const ScriptEdit& e) {
    switch (e.kind) {
        case ScriptEdit::Kind::Flag:
            return "flag " + std::to_string(e.number) + " set to " + std::to_string(e.value);
        case ScriptEdit::Kind::Bulb:
            return "bulb " + std::to_string(e.number) + (e.value ? " turned on" : " turned off");
        case ScriptEdit::Kind::Object:
            return "object " + std::to_string(e.number) + " moved to " + std::to_string(e.value);
    }
    return "";
}

// A snapshot by value, so it stays as it was while the game runs on. Table, entry and condact come
// from the innermost run; between table runs they keep their defaults and `tables` is empty.
StopState DebugObserver::State(std::string reason) const {
    StopState s;
    s.turn = turn_;
    s.step = step_;
    s.event = event_;
    s.reason = std::move(reason);
    for (const Run& r : runs_) s.tables.push_back(r.table);
    if (!runs_.empty()) {
        s.table = runs_.back().table;
        s.entry = runs_.back().entry;
        s.condact = runs_.back().condact;
    }
    for (size_t i = 0; i < s.words.size(); ++i)
        s.words[i] = state_.GetFlag(static_cast<uint16_t>(FlagVerb + i));
    s.flags.resize(WatchedFlags);
    s.bulbs.resize(WatchedFlags);
    for (uint16_t n = 0; n < WatchedFlags; ++n) {
        s.flags[n] = state_.GetFlag(n);
        s.bulbs[n] = state_.GetBulb(n);
    }
    const auto& objects = state_.Db.Objects;
    for (uint16_t i = 0; i < objects.Count(); ++i)
        s.objects.emplace_back(objects.ObjectAt(i)->Number, objects.ObjectAt(i)->Location);
    // What differs from the stop before, or from a game that has just begun.
    if (previous) {
        s.changed = Changes(*previous, s);
    } else {
        // With no earlier stop, the comparison is with all flags 0, all bulbs off and each object
        // at its StartLocation.
        StopState start;
        start.flags.assign(WatchedFlags, 0);
        start.bulbs.assign(WatchedFlags, false);
        for (uint16_t i = 0; i < objects.Count(); ++i)
            start.objects.emplace_back(objects.ObjectAt(i)->Number,
                                       objects.ObjectAt(i)->StartLocation);
        s.changed = Changes(start, s);
    }
    return s;
}

// Every counted event passes here before its handler looks for a stop, so a change made at event
// 50 is already in the state that a stop at event 50 shows. Changes are found by this count alone,
// so a replay must count the same events in the same order to make them at the same point.
void DebugObserver::Count() {
    ++event_;
    if (!edits) return;
    // `edits` must be in the order of their events. Several changes at one event are made in list
    // order, and nextEdit_ moves on first, so none is made twice.
    while (nextEdit_ < edits->size() && (*edits)[nextEdit_].event <= event_) {
        const ScriptEdit& e = (*edits)[nextEdit_++];
        // A change whose event has already gone by is skipped, not made late.
        if (e.event != event_) continue;
        // The author's change is no event of the game's own: nobody hears of it.
        RuntimeObserver* const observer = state_.Observer;
        // With the observer still set, a write made here could come back through FlagWritten or
        // BulbWritten and be counted, which would shift the number of every later event.
        state_.Observer = nullptr;
        switch (e.kind) {
            case ScriptEdit::Kind::Flag:
                state_.SetFlag(e.number, e.value);
                break;
            case ScriptEdit::Kind::Bulb:
                if (e.value)
                    state_.TurnOnBulb(e.number);
                else
                    state_.TurnOffBulb(e.number);
                break;
            case ScriptEdit::Kind::Object:
                DoPlace(state_, e.number, e.value);
                break;
        }
        state_.Observer = observer;
    }
}

// Whether a step over or out has arrived. For a step over with depth 2, entries of a run nested at
// depth 3 go by, and the next entry at depth 2 or 1 stops. For a step out, any step after the run
// has ended will do, a condact as well as an entry.
bool DebugObserver::DepthReached(bool entryStart) const {
    if (!depthStop || step_ <= depthStop->afterStep) return false;
    if (depthStop->tableEnd) return tableEnded_;
    return entryStart && runs_.size() <= depthStop->depth;
}

// Events up to `after` never match, so a replay runs past the breakpoints that it has already been
// through.
bool DebugObserver::Wants(Breakpoint::Kind kind, uint16_t number) const {
    if (event_ <= after) return false;
    for (const Breakpoint& b : breakpoints)
        if (b.kind == kind && b.number == number) return true;
    return false;
}

// Without a `stopped` handler the observer only counts. Handlers return once they have called
// this, so that one event reports at most one stop, even when several reasons apply.
void DebugObserver::Stop(std::string reason, bool atStepStart) {
    if (!stopped) return;
    StopState s = State(std::move(reason));
    s.atStepStart = atStepStart;
    stopped(s);
}

// Entry and condact starts are the steps; each is also an event, while writes, moves, messages and
// turn starts are events only. The run's position is updated before the checks, so that a stop
// names this entry and not the condact of the one before.
void DebugObserver::EntryStarted(uint16_t table, uint16_t entryPosition) {
    ++step_;
    Count();
    if (keepEntryStarts) entryStarts.push_back(step_);
    if (!runs_.empty()) {
        runs_.back().entry = entryPosition;
        runs_.back().condact = NoneIndex;
    }
    // The replay's own target comes before the test against `after`, so it is reached even where
    // breakpoints are passed over.
    if (step_ == stopAtStep || event_ == stopAtEvent)
        return Stop("step " + std::to_string(step_), true);
    if (DepthReached(true))
        return Stop(tableEnded_ ? "table run ended"
                                : "next entry " + Where(table, entryPosition, NoneIndex),
                    true);
    if (event_ <= after) return;
    for (const Breakpoint& b : breakpoints)
        if (b.kind == Breakpoint::Kind::Entry && b.number == table && b.entry == entryPosition)
            return Stop("entry " + Where(table, entryPosition, NoneIndex), true);
}

void DebugObserver::CondactStarted(uint16_t table, uint16_t entryPosition, uint16_t condactIndex) {
    ++step_;
    Count();
    if (!runs_.empty()) runs_.back().condact = condactIndex;
    if (step_ == stopAtStep || event_ == stopAtEvent)
        return Stop("step " + std::to_string(step_), true);
    // Only the end of a table run can give true here, since a step over waits for an entry start.
    if (DepthReached(false)) return Stop("table run ended", true);
    if (event_ <= after) return;
    for (const Breakpoint& b : breakpoints)
        if (b.kind == Breakpoint::Kind::Condact && b.number == table && b.entry == entryPosition &&
            b.condact == condactIndex)
            return Stop("condact " + Where(table, entryPosition, condactIndex), true);
}

void DebugObserver::MessageShown(uint16_t message) {
    Count();
    // The target event stops whether or not a breakpoint names the message.
    if (event_ == stopAtEvent) return Stop("message " + std::to_string(message) + " shown");
    if (Wants(Breakpoint::Kind::Message, message))
        Stop("message " + std::to_string(message) + " shown");
}

void DebugObserver::ObjectMoved(uint16_t object) {
    Count();
    if (event_ == stopAtEvent) return Stop("object " + std::to_string(object) + " moved");
    if (Wants(Breakpoint::Kind::Object, object))
        Stop("object " + std::to_string(object) + " moved");
}

// The parameter `after` is the new value and hides the member of that name, hence `this->after`
// for the event from which breakpoints count.
void DebugObserver::FlagWritten(uint16_t flag, uint16_t before, uint16_t after) {
    Count();
    // Tested before the comparison of values, because a write that changes nothing is an event too
    // and may be the target.
    if (event_ == stopAtEvent) return Stop("flag " + std::to_string(flag) + " written");
    if (before == after || event_ <= this->after) return;
    const std::string change =
        " changed from " + std::to_string(before) + " to " + std::to_string(after);
    // With "flag 11=5", a change from 0 to 5 stops and one from 0 to 3 doesn't. A location
    // breakpoint is a watch on FlagLocation's new value. The first match in the list gives the
    // reason.
    for (const Breakpoint& b : breakpoints) {
        if (b.kind == Breakpoint::Kind::Flag && b.number == flag && (!b.value || *b.value == after))
            return Stop("flag " + std::to_string(flag) + change);
        if (b.kind == Breakpoint::Kind::Location && flag == FlagLocation && b.number == after)
            return Stop("the player entered location " + std::to_string(after));
    }
}

void DebugObserver::BulbWritten(uint16_t bulb, bool before, bool after) {
    Count();
    if (event_ == stopAtEvent) return Stop("bulb " + std::to_string(bulb) + " written");
    if (before == after || event_ <= this->after) return;
    // Without a value, either change stops; with one, 1 matches only turning on and 0 only turning
    // off.
    for (const Breakpoint& b : breakpoints)
        if (b.kind == Breakpoint::Kind::Bulb && b.number == bulb &&
            (!b.value || (*b.value != 0) == after))
            return Stop("bulb " + std::to_string(bulb) + (after ? " turned on" : " turned off"));
}

// Runs nest: the last in runs_ is the one under way, and its size is the depth that DepthReached
// compares.
void DebugObserver::TableRunStarted(uint16_t table) {
    runs_.push_back({table});
}

// Marks the end of the awaited run for DepthReached, comparing the depth before the run is popped.
// With afterStep 120 and depth 2, a run that ends at step 125 with two runs open sets the mark,
// and step 126 stops. The end may come at step 120 itself, hence >= here, while the stop needs a
// later step.
void DebugObserver::TableRunEnded(uint16_t) {
    // A stop waits for the next step: this is heard as the run unwinds, where nothing may throw.
    if (depthStop && depthStop->tableEnd && step_ >= depthStop->afterStep &&
        runs_.size() == depthStop->depth)
        tableEnded_ = true;
    if (!runs_.empty()) runs_.pop_back();
}

// Echo marks the start of a turn; other steps are neither counted nor stopped at. The turn number
// goes up before Count, so a stop here already bears the new turn.
void DebugObserver::TurnStep(Step step, uint16_t) {
    if (step != Step::Echo) return;
    ++turn_;
    Count();
    if ((!stopAtTurn || *stopAtTurn != turn_) && event_ != stopAtEvent) return;
    if (!stopped) return;
    // Built here and not through Stop, because this stop is marked as a turn's start and not as a
    // step's.
    StopState s = State("turn " + std::to_string(turn_) + " starts");
    s.atTurnStart = true;
    stopped(s);
}

}  // namespace vm
