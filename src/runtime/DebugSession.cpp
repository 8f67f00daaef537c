// The Test window's debugger: breakpoints, the held line and the replays that move it.
#include "runtime/DebugSession.h"

#include <algorithm>

#include "database/GameDatabase.h"
#include "language/EntryListing.h"
#include "runtime/GameState.h"
#include "runtime/RuntimeState.h"

namespace vm {

// Keeps breakpoints that follow the entries they were set on, and runs a typed line under them by
// replay. Typed holds a line; from then on Resume, Back and Change each build a script of the
// standing lines plus the held one and replay it to a target, so no game is kept paused between
// stops. Answers, draws and edits are recorded as they come and fed to the next replay, which
// keeps event numbers the same from run to run. A run that meets no stop leaves a result for
// TakeFinished, while Abandon drops the line. DebugEvents counts the same events in a live game
// and passes them on to the tools.
bool BreakpointList::Has(const Breakpoint& b) const {
    return std::find(list_.begin(), list_.end(), b) != list_.end();
}

namespace {

// The entry a breakpoint on an entry or condact names, as the game has it now.
const MGameTableEntry* EntryOf(const Breakpoint& b, const GameDatabase& game) {
    // The pointer leads into the game's own table, so it holds only until that table is edited;
    // Add copies the entry for this reason. Null also stands for a table the game lacks or an
    // entry past its end.
    if (b.kind != Breakpoint::Kind::Entry && b.kind != Breakpoint::Kind::Condact) return nullptr;
    const uint16_t t = game.Tables.FindTable(b.number);
    if (t == NoneIndex || b.entry >= game.Tables.TableAt(t).EntryCount()) return nullptr;
    return &game.Tables.TableAt(t).Table[b.entry];
}

}  // namespace

// list_ and kept_ run in parallel: kept_[i] is a copy of the entry that list_[i] was set on, or
// empty when there is no game or the breakpoint names no existing entry. Whatever adds to or
// erases from one must do the same to the other. A breakpoint already in the list is left as it
// is.
void BreakpointList::Add(const Breakpoint& b) {
    if (Has(b)) return;
    list_.push_back(b);
    const MGameTableEntry* entry = game_ ? EntryOf(b, *game_) : nullptr;
    kept_.push_back(entry ? std::optional<MGameTableEntry>(*entry) : std::nullopt);
    Changed();
}

void BreakpointList::Remove(const Breakpoint& b) {
    const auto it = std::find(list_.begin(), list_.end(), b);
    if (it == list_.end()) return;
    // The index is worked out from the iterator, so kept_ must be erased before list_.erase makes
    // that iterator invalid.
    kept_.erase(kept_.begin() + (it - list_.begin()));
    list_.erase(it);
    Changed();
}

// Returns whether the breakpoint is set afterwards.
bool BreakpointList::Toggle(const Breakpoint& b) {
    // F9 on an entry that moved since its breakpoint was set takes that breakpoint off.
    Follow();
    if (Has(b)) {
        Remove(b);
        return false;
    }
    Add(b);
    return true;
}

void BreakpointList::Clear() {
    if (list_.empty()) return;
    list_.clear();
    kept_.clear();
    Changed();
}

// Moves breakpoints along after the tables were edited, by looking for the kept copy of each entry
// in its table. With a breakpoint on entry 5 whose copy now stands at 3 and at 8, the distances
// are 2 and 3, so it goes to 3. On equal distances the lower place wins, as a later one must be
// strictly nearer. Only the entry index changes; a condact index inside the entry is kept.
void BreakpointList::Follow() {
    if (!game_) return;
    bool moved = false;
    for (size_t i = 0; i < list_.size(); ++i) {
        Breakpoint& b = list_[i];
        const uint16_t t = game_->Tables.FindTable(b.number);
        // Without a kept entry there is nothing to look for, which is so for breakpoints on flags,
        // bulbs, messages, objects and locations. A table that is gone leaves its breakpoint
        // untouched.
        if (!kept_[i] || t == NoneIndex) continue;
        const MGameTable& table = game_->Tables.TableAt(t);
        if (b.entry < table.EntryCount() && table.Table[b.entry] == *kept_[i]) continue;
        std::optional<uint16_t> nearest;
        const auto distance = [&](uint16_t p) { return p > b.entry ? p - b.entry : b.entry - p; };
        for (uint16_t p = 0; p < table.EntryCount(); ++p)
            if (table.Table[p] == *kept_[i] && (!nearest || distance(p) < distance(*nearest)))
                nearest = p;
        // Taking the entry as it now reads lets a later move of the edited entry be followed too.
        // When the place is past the table's end the old copy stays, so the entry is found again
        // if it comes back.
        if (!nearest) {
            // Changed where it stands (or gone): the breakpoint stays with its place.
            if (b.entry < table.EntryCount()) kept_[i] = table.Table[b.entry];
            continue;
        }
        Breakpoint there = b;
        there.entry = *nearest;
        if (Has(there)) {  // a breakpoint of its own there already: this one goes
            list_.erase(list_.begin() + static_cast<ptrdiff_t>(i));
            kept_.erase(kept_.begin() + static_cast<ptrdiff_t>(i));
            // The next breakpoint has slid into this place and must be looked at as well. At i = 0
            // the unsigned value wraps round and the loop's ++i brings it back to 0.
            --i;
        } else {
            b = there;
        }
        moved = true;
    }
    // The listener hears once for the whole pass, after all the moves, and not at all when only
    // kept copies were renewed.
    if (moved) Changed();
}

// Gives the reason why a breakpoint can't be met in this game, or an empty string when what it
// names exists. Indexes count from 0 but the text counts from 1: condact index 3 on entry index 4
// of table 2, where the entry has three condacts, gives "entry 2:5 has 3 condacts".
std::string BreakpointMissing(const Breakpoint& b, const GameDatabase& game) {
    const std::string n = std::to_string(b.number);
    switch (b.kind) {
        case Breakpoint::Kind::Entry:
        case Breakpoint::Kind::Condact: {
            const uint16_t t = game.Tables.FindTable(b.number);
            if (t == NoneIndex) return "the game has no table " + n;
            const MGameTable& table = game.Tables.TableAt(t);
            if (b.entry >= table.EntryCount())
                return "table " + n + " has " + std::to_string(table.EntryCount()) +
                       (table.EntryCount() == 1 ? " entry" : " entries");
            const size_t condacts = table.Table[b.entry].TableEntry.size();
            if (b.kind == Breakpoint::Kind::Condact && b.condact >= condacts)
                return "entry " + n + ":" + std::to_string(b.entry + 1) + " has " +
                       std::to_string(condacts) + (condacts == 1 ? " condact" : " condacts");
            return "";
        }
        case Breakpoint::Kind::Object:
            return game.Objects.Exists(b.number) ? "" : "the game has no object " + n;
        case Breakpoint::Kind::Location:
            return game.Locations.LocationIndex(b.number) == NoneIndex
                       ? "the game has no location " + n
                       : "";
        case Breakpoint::Kind::Message:
            return game.Messages.FindMessageIndex(b.number) == NoneIndex
                       ? "the game has no message " + n
                       : "";
        // Flags and bulbs aren't things the game declares here, so a breakpoint on one is never
        // reported as missing.
        case Breakpoint::Kind::Flag:
        case Breakpoint::Kind::Bulb:
            return "";
    }
    return "";
}

// Called once list_ and kept_ agree again, so the callback may read the list. It may be unset.
void BreakpointList::Changed() {
    if (changed) changed();
}

namespace {

// Entry and condact indexes are shown counted from 1: table 2, entry index 4, condact index 1
// reads "table 2, entry 5, condact 2". Without an entry, an empty run stack tells a stop between
// tables from one inside a table.
std::string Position(const StopState& s) {
    if (s.entry == NoneIndex)
        return s.tables.empty() ? "between tables" : "table " + std::to_string(s.table);
    std::string where =
        "table " + std::to_string(s.table) + ", entry " + std::to_string(s.entry + 1);
    if (s.condact != NoneIndex) where += ", condact " + std::to_string(s.condact + 1);
    return where;
}

// The state of a game that has just begun, which the first stop's changes are counted from.
StopState StartState(const GameDatabase& db) {
    StopState s;
    s.flags.assign(WatchedFlags, 0);
    s.bulbs.assign(WatchedFlags, false);
    for (uint16_t i = 0; i < db.Objects.Count(); ++i)
        s.objects.emplace_back(db.Objects.ObjectAt(i)->Number,
                               db.Objects.ObjectAt(i)->StartLocation);
    return s;
}

std::string PlaceText(uint16_t at) {
    if (const char* name = SpecialLocationName(at)) return name;
    return "location " + std::to_string(at);
}

}  // namespace

std::string StopTraceLine(const StopState& s) {
    return "Debugger: stopped at turn " + std::to_string(s.turn) + ", step " +
           std::to_string(s.step) + " (" + s.reason + "): " + Position(s);
}

// Only the address of the breakpoint list is kept, so the list must outlive the session.
DebugSession::DebugSession(const GameDatabase& db, BreakpointList& breakpoints)
    : db_(db), breakpoints_(&breakpoints) {}

// Builds the script anew for each replay from the standing lines, the held line and what has been
// recorded for it so far. The two callbacks add to the session's lists, not to the script's
// copies, so what they record counts from the next Script() on. They capture this, so a script
// must not outlive its session.
ReplayScript DebugSession::Script() {
    ReplayScript script = standing_;
    script.lines.push_back(held_);
    script.answers.insert(script.answers.end(), heldAnswers_.begin(), heldAnswers_.end());
    script.draws.insert(script.draws.end(), heldDraws_.begin(), heldDraws_.end());
    script.edits = edits_;
    // What the held line asks or draws beyond what earlier replays of it did is asked or drawn
    // once, and every later replay, and the window's game, gets the same.
    script.ask = [this](const std::string& text, const std::string& caption, MsgIcon icon,
                        MsgButtons buttons) {
        // With nobody to ask, a plain Ok box gets Ok and any other box gets No. That answer is
        // recorded too, so later replays don't ask again.
        const MsgAnswer answer = ask ? ask(text, caption, icon, buttons)
                                     : (buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No);
        heldAnswers_.push_back(answer);
        return answer;
    };
    script.draw = [this](uint32_t n) {
        const uint32_t value = drawAhead ? drawAhead(n) : 0;
        heldDraws_.push_back(value);
        return value;
    };
    return script;
}

// Returns true when the line came to a stop and is now held. False means it was not taken, because
// another is held or nothing could stop it, or that it ran through, and then finished_ holds the
// result. eventsBefore is the number of events the standing lines made: it keeps stops and trace
// lines from starting inside those lines.
bool DebugSession::Typed(ReplayScript standing, const std::string& line, uint64_t eventsBefore) {
    if (holding_) return false;
    // The game may have been changed since the breakpoints were set (Follow edits).
    breakpoints_->Follow();
    if (breakpoints_->All().empty() && !breakAtNextLine) return false;
    standing_ = std::move(standing);
    held_ = line;
    holding_ = true;
    heldAnswers_.clear();
    heldDraws_.clear();
    stop_.reset();
    finished_.reset();
    // Stands in for the case where the replay below gives no stop to count changes from.
    before_ = StartState(db_);
    shownFrom_ = eventsBefore + 1;
    ReplayTarget target;
    target.after = eventsBefore;
    // Turns count from 1, so with three lines standing the held line is turn 4. The wish is used
    // up by this line, whether or not it stops.
    if (breakAtNextLine) target.turnStart = static_cast<uint32_t>(standing_.lines.size() + 1);
    breakAtNextLine = false;
    // The state before the line, which its first stop's changes are counted from.
    ReplayTarget there;
    there.event = eventsBefore + 1;
    // This script is made before the first replay, which may already ask or draw; Run builds its
    // own and so picks up what was recorded here.
    ReplayScript script = Script();
    if (const std::optional<StopState> start = Replay(db_, script, there).stop) before_ = *start;
    return Run(target);
}

// Replays to the target and takes in the outcome: a stop goes to Arrived and gives true, a line
// that ran out becomes finished_, ends the hold and gives false. A given reason replaces the one
// the replay found, for a point that is reached again by its event number.
bool DebugSession::Run(ReplayTarget target, std::optional<std::string> reason) {
    // A stop reached again by its event meets no breakpoint on the way.
    if (target.event == 0) target.breakpoints = breakpoints_->All();
    target.keepOutput = true;
    target.previous = before_;
    traced_.clear();
    target.trace = &traced_;
    ReplayScript script = Script();
    ReplayEnd end = Replay(db_, script, target);
    // Trace lines are handed out in half-open ranges of events. With shownFrom_ at 101 and a stop
    // at event 120, the lines of 101 to 119 go out and the next run starts at 120, so none appears
    // twice although each replay makes them all again. A line that ran out has its last event
    // included through the + 1.
    const uint64_t upTo = end.stop ? end.stop->event : end.events + 1;
    for (const StampedLine& l : traced_)
        if (l.event >= shownFrom_ && l.event < upTo) traceOut_.push_back(l.text);
    shownFrom_ = std::max(shownFrom_, upTo);
    output_ = std::move(end.turnOutput);
    if (!end.stop) {
        Finished f;
        f.line = held_;
        f.answers = heldAnswers_;
        f.end = std::move(end.atEnd);
        const uint32_t turn = static_cast<uint32_t>(standing_.lines.size() + 1);
        // Edits of earlier turns stay in edits_ for the replays, but only those made in the held
        // turn belong to this line's notes.
        for (const ScriptEdit& e : edits_)
            if (e.turn == turn) f.notes.push_back(EditText(e));
        finished_ = std::move(f);
        stop_.reset();
        holding_ = false;
        return false;
    }
    if (reason) end.stop->reason = *reason;
    Arrived(std::move(*end.stop));
    return true;
}

// Changes must be worked out before stop_ is replaced and against before_, so callers set before_
// to the state they want to compare with before they run.
void DebugSession::Arrived(StopState stop) {
    stop.changed = Changes(before_, stop);
    traceOut_.push_back(StopTraceLine(stop));
    stop_ = std::move(stop);
}

// Moves on from the stop by replaying to a later one; true means the line is still held. No event
// is set in the target, so Run adds the breakpoints and any of the four ways can end early at one
// of them.
bool DebugSession::Resume(Go how) {
    if (!stop_) return holding_;
    const StopState at = *stop_;
    before_ = at;
    ReplayTarget target;
    target.after = at.event;
    switch (how) {
        case Go::Step:
            target.step = at.step + 1;
            break;
        case Go::Over:
            // The depth is the number of tables running at the stop. With two running, Over passes
            // 2 and Out passes 2 with the last field true. Between tables the depth is 0, which
            // Over raises to 1 while Out passes it as it is.
            target.depthStop =
                DebugObserver::DepthStop{at.step, std::max<size_t>(1, at.tables.size()), false};
            break;
        case Go::Out:
            target.depthStop = DebugObserver::DepthStop{at.step, at.tables.size(), true};
            break;
        case Go::Continue:
            break;
    }
    return Run(target);
}

// Works in two replays: StepBackFrom finds the earlier point, then Run goes to its event to fetch
// the output. When there is no earlier point it returns false and the stop stays as it was.
bool DebugSession::Back(StepBack how) {
    if (!stop_) return false;
    const ReplayScript script = Script();
    const std::optional<StopState> back = StepBackFrom(db_, script, *stop_, how);
    if (!back) return false;
    // The same point again, for its output and trace; the changes count from the stop left.
    before_ = *stop_;
    ReplayTarget target;
    target.event = back->event;
    // Lets the trace lines after the earlier point come out again on the way forward. Going back
    // from event 120 to 110 sets 110, and the next run on shows lines from there.
    shownFrom_ = std::min(shownFrom_, back->event);
    traceOut_.push_back("Debugger: stepped back");
    // Run puts a new stop in stop_, so what StepBackFrom knew about the point is kept here and
    // written back afterwards.
    const bool atTurnStart = back->atTurnStart, atStepStart = back->atStepStart;
    if (!Run(target, back->reason)) return false;
    stop_->atTurnStart = atTurnStart;
    stop_->atStepStart = atStepStart;
    return true;
}

void DebugSession::Abandon() {
    const uint32_t turn = static_cast<uint32_t>(standing_.lines.size() + 1);
    // Changes made for the held line go with it, since the line will not be played. Those of
    // earlier turns stay, as the standing lines were played with them.
    std::erase_if(edits_, [turn](const ScriptEdit& e) { return e.turn >= turn; });
    holding_ = false;
    stop_.reset();
    finished_.reset();
}

// Records a change at the current stop and replays to the same event so that the stop shows it.
// Returns an empty string on success and otherwise the message for the user, with nothing
// recorded.
std::string DebugSession::Change(ScriptEdit::Kind kind, uint16_t number, uint16_t value) {
    if (!stop_) return "The game is not stopped.";
    const uint32_t turn = static_cast<uint32_t>(standing_.lines.size() + 1);
    // Stepping back can lead into the turns of the standing lines. A change there would alter
    // turns that the window's game has already played, so only the held turn may be changed.
    if (stop_->turn != turn)
        return "The game in the window has played this turn already: step on to turn " +
               std::to_string(turn) + " to change it.";
    if (kind != ScriptEdit::Kind::Object && number >= WatchedFlags)
        return "Game code names flags and bulbs 0 to 256.";
    if (kind == ScriptEdit::Kind::Bulb && value > 1) return "A bulb is 0 (off) or 1 (on).";
    if (kind == ScriptEdit::Kind::Object) {
        bool found = false;
        for (uint16_t i = 0; i < db_.Objects.Count(); ++i)
            found = found || db_.Objects.ObjectAt(i)->Number == number;
        if (!found) return "The game has no object " + std::to_string(number) + ".";
        // A place the game knows: a location, nowhere (0), carried, worn or not created.
        if (value != LocNowhere && !SpecialLocationName(value) &&
            db_.Locations.LocationIndex(value) == NoneIndex)
            return "The game has no location " + std::to_string(value) +
                   " (0 is nowhere, 65510 worn, 65511 carried, 65512 not created).";
    }
    // The edit is tied to the stop's event number, which is how a later replay knows when to make
    // it.
    ScriptEdit e{kind, stop_->event, stop_->turn, number, value};
    // After every change made at the same event, so they are made in the order given.
    const auto at = std::upper_bound(
        edits_.begin(), edits_.end(), e.event,
        [](uint64_t event, const ScriptEdit& other) { return event < other.event; });
    edits_.insert(at, e);
    // The stop again, now with the change.
    ReplayTarget target;
    target.event = stop_->event;
    // Copied because Run replaces stop_, and the reason and the two start marks are needed
    // afterwards. before_ is left alone, so the change shows up as a difference from the stop
    // before.
    const StopState was = *stop_;
    traceOut_.push_back("Debugger: " + EditText(e));
    if (!Run(target, was.reason)) return "";
    stop_->atTurnStart = was.atTurnStart;
    stop_->atStepStart = was.atStepStart;
    return "";
}

std::optional<DebugSession::Finished> DebugSession::TakeFinished() {
    std::optional<Finished> f = std::move(finished_);
    // A moved-from optional still counts as having a value, so without the reset the same line
    // would be given out twice.
    finished_.reset();
    return f;
}

// Only the position is returned when the stop is at no entry, or when the table or entry isn't
// found in the game as it is now.
std::vector<std::string> DebugSession::Listing() const {
    std::vector<std::string> out;
    if (!stop_) return out;
    const StopState& s = *stop_;
    out.push_back(Position(s) + (s.atTurnStart ? " (the line starts)" : ""));
    if (s.entry == NoneIndex) return out;
    const uint16_t index = db_.Tables.FindTable(s.table);
    if (index == NoneIndex) return out;
    const MGameTable& t = db_.Tables.TableAt(index);
    if (s.entry >= t.EntryCount()) return out;
    // As "which entry wrote this line" lists it: the action table editor's listing.
    const std::vector<std::string> listing = ListEntry(t.Table[s.entry], db_.Vocabulary);
    for (size_t i = 0; i < listing.size(); ++i)
        out.push_back((i == s.condact ? "> " : "  ") + listing[i]);
    return out;
}

std::vector<std::string> DebugSession::Stack() const {
    std::vector<std::string> out;
    if (!stop_) return out;
    // The outermost table comes first and each nested run is indented two spaces more, so the last
    // line is the table running now.
    for (size_t i = 0; i < stop_->tables.size(); ++i)
        out.push_back(std::string(i * 2, ' ') + "table " + std::to_string(stop_->tables[i]) +
                      (i == 0 ? "" : " (TABLE or DESC)"));
    if (out.empty()) out.push_back("no table runs");
    return out;
}

std::vector<std::string> DebugSession::Words() const {
    // Both arrays go by the word's place in the phrase, the same order as the flags from FlagVerb
    // on. They have seven places, so words must not hold more. The second noun and second
    // adjective are looked up as plain nouns and adjectives.
    static constexpr const char* Names[] = {
        "verb", "noun", "adjective", "adverb", "preposition", "second noun", "second adjective"};
    static constexpr WordType Types[] = {
        WordType::Verb,        WordType::Noun, WordType::Adjective, WordType::Adverb,
        WordType::Preposition, WordType::Noun, WordType::Adjective};
    std::vector<std::string> out;
    if (!stop_) return out;
    for (size_t i = 0; i < stop_->words.size(); ++i) {
        const uint16_t w = stop_->words[i];
        std::string line =
            "flag " + std::to_string(FlagVerb + i) + " " + Names[i] + ": " + std::to_string(w);
        if (!IsAnyWordKey(w)) {
            const std::string word = EntryKeyText(w, Types[i], db_.Vocabulary);
            if (!word.empty()) line += " " + word;
        }
        out.push_back(line);
    }
    return out;
}

std::vector<DebugSession::Watched> DebugSession::Watch() const {
    std::vector<Watched> out;
    if (!stop_) return out;
    const StopState& s = *stop_;
    for (size_t n = 0; n < s.flags.size(); ++n) {
        // before_ is the state the stop's changes count from. A flag at 0 is left out unless it
        // has just become 0: one that went from 5 to 0 is listed as "= 0 (was 5)". Bulbs follow
        // the same rule, but objects are listed whether they moved or not.
        const bool changed = n < before_.flags.size() && before_.flags[n] != s.flags[n];
        if (!s.flags[n] && !changed) continue;
        std::string text = "flag " + std::to_string(n) + " = " + std::to_string(s.flags[n]);
        if (changed) text += " (was " + std::to_string(before_.flags[n]) + ")";
        out.push_back({text, changed});
    }
    for (size_t n = 0; n < s.bulbs.size(); ++n) {
        const bool changed = n < before_.bulbs.size() && before_.bulbs[n] != s.bulbs[n];
        if (!s.bulbs[n] && !changed) continue;
        out.push_back({"bulb " + std::to_string(n) + (s.bulbs[n] ? " on" : " off"), changed});
    }
    for (const auto& [number, at] : s.objects) {
        std::string text = "object " + std::to_string(number);
        for (uint16_t i = 0; i < db_.Objects.Count(); ++i) {
            const GameObject* o = db_.Objects.ObjectAt(i);
            if (o->Number != number) continue;
            if (const std::string noun = EntryKeyText(o->Noun, WordType::Noun, db_.Vocabulary);
                o->Noun && !IsAnyWordKey(o->Noun) && !noun.empty())
                text += " " + noun;
            if (!o->ShortName.empty()) text += " \"" + o->ShortName + "\"";
        }
        text += ": " + PlaceText(at);
        bool changed = false;
        for (const auto& [was, wasAt] : before_.objects) {
            // Only the entry for the same object at another place counts as a move.
            if (was != number || wasAt == at) continue;
            changed = true;
            text += " (was " + PlaceText(wasAt) + ")";
        }
        out.push_back({text, changed});
    }
    return out;
}

std::vector<std::string> DebugSession::TakeTrace() {
    std::vector<std::string> out = std::move(traceOut_);
    // Moving leaves a vector valid but with unspecified contents, so it is cleared before new
    // lines are added.
    traceOut_.clear();
    return out;
}

// Unlike Abandon, this forgets the changes of all turns and the trace not yet taken. The
// breakpoints stay.
void DebugSession::Reset() {
    holding_ = false;
    stop_.reset();
    finished_.reset();
    edits_.clear();
    traceOut_.clear();
}

void DebugSession::Truncate(size_t lines) {
    // With three lines left standing, changes of turn 3 are kept and those of turn 4 on are
    // dropped.
    std::erase_if(edits_, [lines](const ScriptEdit& e) { return e.turn > lines; });
}

// The two marks say that this observer wants to hear of writes and of turn replays. They are set
// whatever the inner observer wants, because the count depends on them.
DebugEvents::DebugEvents(RuntimeState& state, const std::vector<ScriptEdit>& edits)
    : state_(state), edits_(edits) {
    hearsWrites = true;
    hearsTurnReplays = true;
    Restart();
}

DebugEvents::~DebugEvents() = default;

void DebugEvents::Restart() {
    count_ = std::make_unique<DebugObserver>(state_);
    // The observer gets the address of the list, so changes added to it later are seen without a
    // restart.
    count_->edits = &edits_;
    count_->keepEntryStarts = false;
    turnStart_.reset();
    replaying_ = false;
}

// Keeps a turn that is run again from being counted twice. If 200 events were counted at Began and
// 230 when Again comes, the count goes back to 200 and the rerun brings it up once more. The copy
// is taken from and not used up, so a turn may be run again several times.
void DebugEvents::TurnReplay(TurnPhase phase) {
    switch (phase) {
        case TurnPhase::Began:
            turnStart_ = std::make_unique<DebugObserver>(*count_);
            replaying_ = false;
            break;
        case TurnPhase::Again:
            // Without a Began since the last Restart there is no copy to go back to, and the count
            // stays as it is.
            if (turnStart_) count_ = std::make_unique<DebugObserver>(*turnStart_);
            replaying_ = true;
            break;
        case TurnPhase::Live:
            replaying_ = false;
            break;
    }
}

uint64_t DebugEvents::Events() const {
    return count_->Events();
}

StopState DebugEvents::Now() const {
    return count_->State("now");
}

// Each event is counted (and a change made at it) before the tools hear of it, as in a replay.
void DebugEvents::EntryStarted(uint16_t t, uint16_t e) {
    count_->EntryStarted(t, e);
    if (RuntimeObserver* i = Inner()) i->EntryStarted(t, e);
}
// This one is passed on without being counted, as are LocationDescribed, ExitTaken,
// IntMessageShown and WordTyped; the other events reach count_ first.
void DebugEvents::EntryConditionsHeld(uint16_t t, uint16_t e) {
    if (RuntimeObserver* i = Inner()) i->EntryConditionsHeld(t, e);
}
void DebugEvents::CondactStarted(uint16_t t, uint16_t e, uint16_t c) {
    count_->CondactStarted(t, e, c);
    if (RuntimeObserver* i = Inner()) i->CondactStarted(t, e, c);
}
void DebugEvents::LocationDescribed(uint16_t l) {
    if (RuntimeObserver* i = Inner()) i->LocationDescribed(l);
}
void DebugEvents::ExitTaken(uint16_t from, uint16_t d, uint16_t to) {
    if (RuntimeObserver* i = Inner()) i->ExitTaken(from, d, to);
}
void DebugEvents::MessageShown(uint16_t m) {
    count_->MessageShown(m);
    if (RuntimeObserver* i = Inner()) i->MessageShown(m);
}
void DebugEvents::IntMessageShown(uint16_t m) {
    if (RuntimeObserver* i = Inner()) i->IntMessageShown(m);
}
void DebugEvents::ObjectMoved(uint16_t o) {
    count_->ObjectMoved(o);
    if (RuntimeObserver* i = Inner()) i->ObjectMoved(o);
}
void DebugEvents::WordTyped(uint16_t w) {
    if (RuntimeObserver* i = Inner()) i->WordTyped(w);
}
void DebugEvents::FlagWritten(uint16_t f, uint16_t before, uint16_t after) {
    count_->FlagWritten(f, before, after);
    // This observer hears writes for its own count, so the inner one's own wish has to be checked
    // here before a write is passed on.
    if (RuntimeObserver* i = Inner(); i && i->hearsWrites) i->FlagWritten(f, before, after);
}
void DebugEvents::BulbWritten(uint16_t b, bool before, bool after) {
    count_->BulbWritten(b, before, after);
    if (RuntimeObserver* i = Inner(); i && i->hearsWrites) i->BulbWritten(b, before, after);
}
void DebugEvents::TableRunStarted(uint16_t t) {
    count_->TableRunStarted(t);
    if (RuntimeObserver* i = Inner()) i->TableRunStarted(t);
}
void DebugEvents::TableRunEnded(uint16_t t) {
    count_->TableRunEnded(t);
    if (RuntimeObserver* i = Inner()) i->TableRunEnded(t);
}
void DebugEvents::TurnStep(Step s, uint16_t t) {
    count_->TurnStep(s, t);
    if (RuntimeObserver* i = Inner()) i->TurnStep(s, t);
}

}  // namespace vm
