// The executor: the table scan, which runs a table's entries, and the run of one entry's
// condacts, dispatching the conditions and actions, writing their trace lines and keeping the
// runtime flags that tell the scan to stop; and the location routines the actions share with
// the turn cycle.
#include "runtime/Executor.h"

#include <string>

#include "language/Catalogue.h"
#include "runtime/Conditions.h"
#include "runtime/ObjectActions.h"
#include "runtime/OtherActions.h"
#include "runtime/RuntimeObserver.h"
#include "runtime/RuntimeState.h"

namespace vm {

namespace {

// Runs the game's tables: ProcessActionTables scans one table, RunEntry runs the condacts of an
// entry whose words match, and each condact goes to CheckCondition or ExecuteAction. TABLE and
// DESC come back into ProcessActionTables from inside an entry, so a scan can be nested in
// another. Outcomes travel less by return value than by Done, NewText and GameEnded in the
// RuntimeState: a condact raises them, RunEntry stops on Done, and the scan reads the three once
// the entry is over. The order in which these flags are cleared and set is therefore part of the
// behaviour. Helpers build trace text, and an optional observer hears of runs, entries and
// condacts as they start.
std::string One(const char* name, uint16_t n) {
    return std::string(name) + "(" + std::to_string(n) + ")";
}
std::string Two(const char* name, uint16_t a, uint16_t b) {
    return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
}

// Runs the routine of an action that can fail and names it for the trace; answers whether it
// succeeded. What a failure sets is the catalogue's FailingActions.
bool RunFailingAction(RuntimeState& rt, const MGameCondAct& c, std::string& name) {
    const uint16_t a = c.Data1;
    switch (c.Opcode) {
        case op::AUTOG:
            name = "Autog";
            return DoAutog(rt);
        case op::AUTOD:
            name = "Autod";
            return DoAutod(rt);
        case op::AUTOW:
            name = "Autow";
            return DoAutow(rt);
        case op::AUTOR:
            name = "Autor";
            return DoAutor(rt);
        case op::AUTOE:
            name = "Autoe";
            return DoAutoe(rt);
        case op::GET:
            name = One("DoGet", a);
            return DoGet(rt, a);
        case op::DROP:
            name = One("DoDrop", a);
            return DoDrop(rt, a);
        case op::WEAR:
            name = One("DoWear", a);
            return DoWear(rt, a);
        case op::REMOVE:
            name = One("DoRemove", a);
            return DoRemove(rt, a);
        case op::MOVE:
            name = One("DoMove", a);
            return DoMove(rt, a);
        default:  // a row of FailingActions that has no routine here yet: no effect
            name = KeywordOf(c.Opcode);
            return true;
    }
}

// `name` comes back from RunFailingAction for the trace line. A failure always ends the entry,
// since false makes RunEntry stop, but the scan goes on to the next entry unless the row raises
// Done or NewText.
bool ExecuteFailingAction(RuntimeState& rt, const MGameCondAct& c, const FailingAction& row) {
    std::string name;
    if (RunFailingAction(rt, c, name)) {
        if (rt.Traces) rt.TraceLine(name + " succeeded");
        return true;
    }
    // The row only raises flags: RunEntry cleared both just before this condact, so a row with
    // neither set leaves the scan free to go on.
    if (row.FailSetsDone) rt.Done = true;
    if (row.FailSetsNewText) rt.NewText = true;
    if (rt.Traces) rt.TraceLine(name + " failed");
    return false;
}

// "NAME executed", "NAME(a) executed", "NAME(a,b) executed": made only when the trace keeps
// its lines.
bool Executed(RuntimeState& rt, const char* name) {
    if (rt.Traces) rt.TraceLine(std::string(name) + " executed");
    return true;
}
bool Executed(RuntimeState& rt, const char* name, uint16_t a) {
    if (rt.Traces) rt.TraceLine(One(name, a) + " executed");
    return true;
}
bool Executed(RuntimeState& rt, const char* name, uint16_t a, uint16_t b) {
    if (rt.Traces) rt.TraceLine(Two(name, a, b) + " executed");
    return true;
}

// The actions that neither fail nor touch the runtime flags: each writes its trace line and
// answers true.
bool ExecuteOtherAction(RuntimeState& rt, const MGameCondAct& c) {
    const uint16_t a = c.Data1, b = c.Data2;
    switch (c.Opcode) {
        // A fixed trace line.
        case op::DROPALL:
            DoDropAll(rt);
            return Executed(rt, "DropAll");
        case op::TURNS:
            DoTurns(rt);
            return Executed(rt, "Turns");
        case op::SCORE:
            DoScore(rt);
            return Executed(rt, "Score");
        case op::CLS:
            DoCls(rt);
            return Executed(rt, "CLS");
        case op::NEWLINE:
            DoNewLine(rt);
            return Executed(rt, "NewLine");
        case op::LISTOBJ:
            DoListObj(rt);
            return Executed(rt, "ListObj");
        case op::INVEN:
            DoInven(rt);
            return Executed(rt, "Inven");
        case op::ANYKEY:
            DoAnyKey(rt);
            return Executed(rt, "AnyKey");
        case op::BEEP:
            DoBeep(rt);
            // The trace names are written out by hand and do not follow one pattern ("CLS",
            // "Turns", "DoBeep"), so they cannot be derived from the opcode without changing the
            // trace.
            return Executed(rt, "DoBeep");

        // One data item.
        case op::CREATE:
            DoCreate(rt, a);
            return Executed(rt, "DoCreate", a);
        case op::DESTROY:
            DoDestroy(rt, a);
            return Executed(rt, "DoDestroy", a);
        case op::AUTOP:
            DoAutop(rt, a);
            return Executed(rt, "DoAutop", a);
        case op::AUTOT:
            DoAutot(rt, a);
            return Executed(rt, "DoAutot", a);
        case op::SET:
            DoSet(rt, a);
            return Executed(rt, "DoSet", a);
        case op::CLEAR:
            DoClear(rt, a);
            return Executed(rt, "DoClear", a);
        case op::TURNON:
            DoTurnOn(rt, a);
            return Executed(rt, "DoTurnOn", a);
        case op::TURNOFF:
            DoTurnOff(rt, a);
            return Executed(rt, "DoTurnOff", a);
        case op::RANDOM:
            DoRandom(rt, a);
            return Executed(rt, "DoRandom", a);
        case op::GOTO:
            DoGoTo(rt, a);
            return Executed(rt, "DoGoTo", a);
        case op::WEIGHT:
            DoWeight(rt, a);
            return Executed(rt, "DoWeight", a);
        case op::PRINT:
            DoPrint(rt, a);
            return Executed(rt, "DoPrint", a);
        case op::MES:
            DoMes(rt, a);
            return Executed(rt, "DoMes", a);
        case op::MESSAGE:
            DoMessage(rt, a);
            return Executed(rt, "DoMessage", a);
        case op::INTMESS:
            rt.DoIntMess(a);
            return Executed(rt, "DoIntMess", a);
        case op::BG:
            DoBG(rt, a);
            return Executed(rt, "DoBG", a);
        case op::FG:
            DoFG(rt, a);
            return Executed(rt, "DoFG", a);
        case op::LISTAT:
            DoListAt(rt, a);
            return Executed(rt, "DoListAt", a);
        case op::PAUSE:
            DoPause(rt, a);
            return Executed(rt, "DoPause", a);
        case op::EXAMINE:
            DoExamine(rt, a);
            // Written out here because this line ends in "Executed" with a capital, which the
            // Executed helper does not produce.
            if (rt.Traces) rt.TraceLine(One("DoExamine", a) + " Executed");
            return true;

        // Two data items.
        case op::SWAP:
            DoSwap(rt, a, b);
            return Executed(rt, "DoSwap", a, b);
        case op::PLACE:
            DoPlace(rt, a, b);
            return Executed(rt, "DoPlace", a, b);
        case op::PUTIN:
            DoPutIn(rt, a, b);
            return Executed(rt, "DoPutIn", a, b);
        case op::TAKEOUT:
            DoTakeOut(rt, a, b);
            return Executed(rt, "DoTakeOut", a, b);
        case op::COPYOO:
            DoCopyOO(rt, a, b);
            return Executed(rt, "DoCopyOO", a, b);
        case op::COPYOF:
            DoCopyOF(rt, a, b);
            return Executed(rt, "DoCopyOF", a, b);
        case op::COPYFO:
            DoCopyFO(rt, a, b);
            return Executed(rt, "DoCopyFO", a, b);
        case op::ABILITY:
            DoAbility(rt, a, b);
            return Executed(rt, "DoAbility", a, b);
        case op::PLUS:
            DoPlus(rt, a, b);
            return Executed(rt, "DoPlus", a, b);
        case op::MINUS:
            DoMinus(rt, a, b);
            return Executed(rt, "DoMinus", a, b);
        case op::ADD:
            DoAdd(rt, a, b);
            return Executed(rt, "DoAdd", a, b);
        case op::SUB:
            DoSub(rt, a, b);
            return Executed(rt, "DoSub", a, b);
        case op::COPYFF:
            DoCopyFF(rt, a, b);
            return Executed(rt, "DoCopyFF", a, b);
        case op::LET:
            DoLet(rt, a, b);
            return Executed(rt, "DoLet", a, b);

        // DOALL, PUTO, WHATO, SAVE and LOAD have no effect.
        default:
            // No trace line is written for these, and true lets the entry go on with its next
            // condact.
            return true;
    }
}

// Runs one action; answers false when it failed the entry. `leave` is set when the entry
// ends without failing.
bool ExecuteAction(RuntimeState& rt, const MGameCondAct& c, bool matchWords, bool& leave) {
    // The failing actions are looked up first, so an opcode with a row in that catalogue never
    // reaches the switches below. Giving an opcode a row moves it to RunFailingAction, where it
    // needs a case of its own or it counts as a success that does nothing.
    if (const FailingAction* row = FindFailingAction(c.Opcode))
        return ExecuteFailingAction(rt, c, *row);
    const uint16_t a = c.Data1;
    switch (c.Opcode) {
        // Control actions: they set the runtime flags themselves.
        case op::DESC:
            // The flags must be set after the description: it runs table 1, whose scan clears
            // NewText and whose entries clear Done, so values set earlier would be lost.
            DoDesc(rt);
            rt.Done = true;
            rt.NewText = true;
            rt.TraceLine("Desc executed - new location is true");
            return true;
        case op::END:
            // RunEntry stops on `leave`, but whether it then answers GameEnded depends on
            // rt.GameEnded alone.
            DoEnd(rt);
            leave = true;
            return false;
        case op::DONE:
            rt.Done = true;
            rt.TraceLine("Done executed - done is true");
            return true;
        case op::NOTDONE:
            // Done ends the scan and the false answer ends the entry, so the entries after this
            // one are not tried, just as after DONE.
            rt.Done = true;
            rt.TraceLine("NotDone executed - done and fail are true");
            return false;
        case op::NEWTEXT:
            rt.NewText = true;
            rt.TraceLine("NewText executed - newtext is true");
            return true;
        case op::TABLE:
            // Traced before the nested run, so that this line stands above the lines the nested
            // table writes.
            if (rt.Traces)
                rt.TraceLine("Executing Table(" + std::to_string(a) + "," +
                             (matchWords ? "TRUE" : "FALSE") + ")");
            // The result is not needed here because the nested scan leaves its flags in rt. A Done
            // raised in the nested table is still set when RunEntry looks at it, so it stops the
            // calling entry and its scan too. `matchWords` is handed on: a nested table is
            // filtered by words exactly when the outer one was.
            ProcessActionTables(rt, a, matchWords);
            return true;
        default:
            return ExecuteOtherAction(rt, c);
    }
}

// ExecuteEntry for entry `position` of table `table`, which the observer hears of.
EntryResult RunEntry(RuntimeState& rt, const MGameTableEntry& entry, bool matchWords,
                     uint16_t table, uint16_t position) {
    RuntimeObserver* const observer = rt.Observer;
    if (observer) observer->EntryStarted(table, position);
    // An entry without condacts must not pass on what the previous entry left behind.
    rt.Done = false;
    rt.NewText = false;
    bool heldReported = false;  // EntryConditionsHeld told, or no longer to be told
    const size_t count = entry.TableEntry.size();
    for (size_t i = 0; i < count; ++i) {
        const MGameCondAct& c = entry.TableEntry[i];
        if (observer) {
            // EntryConditionsHeld is told once, just before the first action starts. For an entry
            // of two conditions and two actions it comes before condact 2, counted from 0; an
            // entry with no action is told of after the loop, if nothing stopped it.
            if (!heldReported && IsAction(c.Opcode)) {
                heldReported = true;
                observer->EntryConditionsHeld(table, position);
            }
            observer->CondactStarted(table, position, static_cast<uint16_t>(i));
        }
        // Both flags describe the latest condact alone. NEWTEXT does not stop the entry, so a
        // condact following it clears NewText again here, and the scan sees it only when NEWTEXT
        // was the last condact reached.
        rt.Done = false;
        rt.NewText = false;
        bool fail = false;
        bool leave = false;
        if (IsCondition(c.Opcode)) {
            const bool holds = CheckCondition(rt, c);
            fail = !holds;
            if (rt.Traces)
                rt.TraceLine(std::string("Check") + std::string(ConditionName(c.Opcode)) +
                             (holds ? " : Succeed" : " : Fail"));
        } else if (IsAction(c.Opcode)) {
            fail = !ExecuteAction(rt, c, matchWords, leave);
        } else {
            // An opcode that is neither condition nor action is passed over: it cannot fail or
            // stop the entry, though the observer has heard of it and the flags were cleared.
            continue;
        }
        if (leave || fail || rt.Done) {
            heldReported = true;  // stopped early: the conditions held only if an action ran
            break;
        }
    }
    if (observer && !heldReported) observer->EntryConditionsHeld(table, position);
    // GameEnded is tested first, so it wins when both flags are set. RunEntry does not clear it;
    // ProcessActionTables does that before its first entry.
    if (rt.GameEnded) return EntryResult::GameEnded;
    if (rt.NewText) return EntryResult::NewText;
    return EntryResult::Normal;
}

}  // namespace

// The entry's own verb and noun are not tested here; `matchWords` matters only to TABLE actions
// inside it. An observer gets NoneIndex for both table and position, as the entry is run outside a
// scan.
EntryResult ExecuteEntry(RuntimeState& rt, const MGameTableEntry& entry, bool matchWords) {
    return RunEntry(rt, entry, matchWords, NoneIndex, NoneIndex);
}

TablesResult ProcessActionTables(RuntimeState& rt, uint16_t table, bool matchWords) {
    if (rt.Traces)
        rt.TraceLine("In ProcessActionTables.  Processing Table " + std::to_string(table));
    if (rt.TableDepth >= MaxTableDepth) {
        // A game whose tables keep running each other would otherwise exhaust the stack.
        rt.TraceLine("  Table " + std::to_string(table) +
                     " not run: table runs nested deeper than " + std::to_string(MaxTableDepth));
        // Done unwinds the whole nest: the entry that asked for this run stops on it, then the
        // scan around that entry, and so on outwards.
        rt.Done = true;
        return TablesResult::Normal;
    }
    // The run is counted before the test, so with a budget of 100 the hundredth run still goes
    // ahead and the next is refused. Runs of tables that do not exist count too, while those
    // refused for their depth do not.
    if (++rt.TableRuns > rt.TableRunBudget) {
        if (!rt.BudgetTraced)
            rt.TraceLine("  Table " + std::to_string(table) + " not run: more than " +
                         std::to_string(rt.TableRunBudget) + " table runs in one turn");
        // Keeps the trace to one such line, however many further runs are refused while this stays
        // set.
        rt.BudgetTraced = true;
        rt.Done = true;
        return TablesResult::Normal;
    }
    const uint16_t index = rt.Db.Tables.FindTable(table);
    // Done is left alone here, since RunEntry clears it for each entry. If no entry runs, Done
    // stays as the caller had it.
    rt.GameEnded = false;
    rt.NewText = false;
    bool ran = false;
    if (index != NoneIndex) {
        // The depth goes down again on every way out of this block, an exception from an observer
        // included; a plain decrement at the end would be skipped and leave later runs nearer the
        // limit. Declared before `heard`, it is destroyed after it, so the observer hears of the
        // end while the depth still counts this run.
        struct Nested {
            int& depth;
            explicit Nested(int& d) : depth(d) { ++depth; }
            ~Nested() { --depth; }
        } nested(rt.TableDepth);
        // The observer hears of the end however the run leaves.
        struct Heard {
            RuntimeObserver* observer;
            uint16_t table;
            Heard(RuntimeObserver* o, uint16_t t) : observer(o), table(t) {
                if (observer) observer->TableRunStarted(table);
            }
            // This runs in a destructor, which is noexcept by default, so TableRunEnded must not
            // let an exception out.
            ~Heard() {
                if (observer) observer->TableRunEnded(table);
            }
            Heard(const Heard&) = delete;
            Heard& operator=(const Heard&) = delete;
        } heard(rt.Observer, table);
        const MGameTable& t = rt.Db.Tables.TableAt(index);
        // The words are read again only after an entry has run: nothing else changes them.
        uint16_t verb = rt.GetFlag(FlagVerb);
        uint16_t noun = rt.GetFlag(FlagNoun1);
        const size_t entries = t.Table.size();
        for (size_t position = 0; position < entries; ++position) {
            const MGameTableEntry& entry = t.Table[position];
            if (matchWords) {
                // The any-word key matches whatever was typed. With verb 20 and noun 55 in the
                // flags, an entry of verb 20 and any noun runs, while one of verb 20 and noun 56
                // is skipped.
                const bool verbMatches = IsAnyWordKey(entry.Verb) || entry.Verb == verb;
                const bool nounMatches = IsAnyWordKey(entry.Noun) || entry.Noun == noun;
                if (!verbMatches || !nounMatches) continue;
            }
            // Set before the entry's conditions are tried: an entry that matches the words and
            // then fails still counts, and keeps the replies below from being given.
            ran = true;
            const EntryResult r =
                RunEntry(rt, entry, matchWords, table, static_cast<uint16_t>(position));
            if (r == EntryResult::GameEnded) rt.GameEnded = true;
            if (r == EntryResult::NewText) rt.NewText = true;
            // An entry that merely failed a condition leaves the three flags false, and the scan
            // goes on to the next one.
            if (rt.NewText || rt.GameEnded || rt.Done) break;
            verb = rt.GetFlag(FlagVerb);
            noun = rt.GetFlag(FlagNoun1);
        }
    }
    // Also reached for a table that does not exist. A scan without word matching gives no reply,
    // however few entries it ran. With both words 0 the reply is message 4, with a direction alone
    // 5, and otherwise 6, such as for verb 20 and noun 55.
    if (!ran && matchWords) {
        const uint16_t verb = rt.GetFlag(FlagVerb);
        const uint16_t noun = rt.GetFlag(FlagNoun1);
        if (rt.Observer) rt.Observer->TurnStep(RuntimeObserver::Step::NoEntryReply, table);
        if (verb == 0 && noun == 0)
            rt.DoIntMess(4);
        else if (verb == 0 && IsDirection(noun))
            rt.DoIntMess(5);
        else
            rt.DoIntMess(6);
    }
    // The end of the game is not part of this result; a caller has to look at rt.GameEnded for it.
    return rt.NewText ? TablesResult::NewText : TablesResult::Normal;
}

void DescribeLocation(RuntimeState& rt) {
    const uint16_t location = rt.GetFlag(FlagLocation);
    const uint16_t index = rt.Db.Locations.LocationIndex(location);
    // Told before the text is written, and also when the location does not exist.
    if (rt.Observer) rt.Observer->LocationDescribed(location);
    if (index != NoneIndex) rt.AddText(rt.Db.Locations.LocationAt(index).Text, true);
    // Run without word matching, so an empty or missing table 1 brings no reply about words not
    // understood.
    ProcessActionTables(rt, 1, false);
}

// `flag` is the number of the flag that holds a location, not the location itself. The location is
// looked up before the direction is tested, so an unknown location answers Failed even when the
// direction is out of range.
ConnectResult DoConnect(RuntimeState& rt, uint16_t flag, uint16_t direction) {
    const uint16_t index = rt.Db.Locations.LocationIndex(rt.GetFlag(flag));
    if (index == NoneIndex) {
        rt.TraceLine("error occurred retreiving location from list in DoConnect");
        return ConnectResult::Failed;
    }
    if (direction < 1 || direction > ExitCount) return ConnectResult::NoExit;
    // Directions count from 1 and the array from 0: direction 1 reads Exits[0], and direction 13
    // reads Exits[12]. A destination of 0 means there is no exit that way.
    const uint16_t dest = rt.Db.Locations.LocationAt(index).Exits[direction - 1];
    if (dest == 0) return ConnectResult::NoExit;
    // Told before the flag is written, while it still holds the place being left: going from 3 by
    // exit 2 to 7 is heard as (3, 2, 7).
    if (rt.Observer) rt.Observer->ExitTaken(rt.GetFlag(flag), direction, dest);
    rt.SetFlag(flag, dest);
    return ConnectResult::Moved;
}

}  // namespace vm
