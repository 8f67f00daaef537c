// The condact executor: runs one entry's condacts, dispatching the conditions and actions,
// writing their trace lines and keeping the runtime flags that tell the table scan to stop.
#include <string>

#include "runtime/Conditions.h"
#include "runtime/GameRuntime.h"
#include "runtime/ObjectActions.h"
#include "runtime/Opcodes.h"
#include "runtime/OtherActions.h"

namespace vm {

namespace {

std::string One(const char* name, uint16_t n) {
    return std::string(name) + "(" + std::to_string(n) + ")";
}
std::string Two(const char* name, uint16_t a, uint16_t b) {
    return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
}

}  // namespace

bool GameRuntime::ExecuteCondition(const MGameCondAct& c) {
    const uint16_t a = c.Data1, b = c.Data2;
    switch (c.Opcode) {
        case op::Quit: return CheckQuit(*this);
        case op::At: return CheckAt(*this, a);
        case op::NotAt: return CheckNotAt(*this, a);
        case op::AtGreater: return CheckAtGreater(*this, a);
        case op::AtLess: return CheckAtLess(*this, a);
        case op::Present: return CheckPresent(*this, a);
        case op::Absent: return CheckAbsent(*this, a);
        case op::Wearing: return CheckWearing(*this, a);
        case op::NotWearing: return CheckNotWearing(*this, a);
        case op::Carrying: return CheckCarrying(*this, a);
        case op::NotCarrying: return CheckNotCarrying(*this, a);
        case op::Zero: return CheckZero(*this, a);
        case op::NotZero: return CheckNotZero(*this, a);
        case op::On: return CheckOn(*this, a);
        case op::Off: return CheckOff(*this, a);
        case op::Adject1: return CheckAdject1(*this, a);
        case op::Adverb: return CheckAdverb(*this, a);
        case op::Preposition: return CheckPreposition(*this, a);
        case op::Noun2: return CheckNoun2(*this, a);
        case op::Adject2: return CheckAdject2(*this, a);
        case op::Chance: return CheckChance(*this, a);
        case op::AtBetween: return CheckAtBetween(*this, a, b);
        case op::IsAt: return CheckIsAt(*this, a, b);
        case op::IsNotAt: return CheckIsNotAt(*this, a, b);
        case op::Eq: return CheckEq(*this, a, b);
        case op::NotEq: return CheckNotEq(*this, a, b);
        case op::Greater: return CheckGreater(*this, a, b);
        case op::LessThan: return CheckLessThan(*this, a, b);
        case op::Same: return CheckSame(*this, a, b);
        case op::NotSame: return CheckNotSame(*this, a, b);
        case op::Less: return CheckLess(*this, a, b);
        case op::More: return CheckMore(*this, a, b);
        default: return true;
    }
}

bool GameRuntime::ExecuteAction(const MGameCondAct& c, bool matchWords, bool& leave) {
    const uint16_t a = c.Data1, b = c.Data2;
    // An action that can fail: on failure set fail (the answer), and Done and NewText as asked.
    auto canFail = [&](bool ok, const std::string& name, bool setsDone, bool setsNewText) {
        if (ok) {
            TraceLine(name + " succeeded");
            return true;
        }
        if (setsDone) Done = true;
        if (setsNewText) NewText = true;
        TraceLine(name + " failed");
        return false;
    };
    auto executed = [&](const std::string& line) {
        TraceLine(line + " executed");
        return true;
    };
    switch (c.Opcode) {
        // Actions that can fail.
        case op::Autog: return canFail(DoAutog(*this), "Autog", true, true);
        case op::Autod: return canFail(DoAutod(*this), "Autod", true, true);
        case op::Autow: return canFail(DoAutow(*this), "Autow", true, true);
        case op::Autor: return canFail(DoAutor(*this), "Autor", true, true);
        case op::Autoe: return canFail(DoAutoe(*this), "Autoe", false, false);
        case op::Get: return canFail(DoGet(*this, a), One("DoGet", a), true, true);
        case op::Drop: return canFail(DoDrop(*this, a), One("DoDrop", a), true, true);
        case op::Wear: return canFail(DoWear(*this, a), One("DoWear", a), true, true);
        case op::Remove: return canFail(DoRemove(*this, a), One("DoRemove", a), true, true);
        case op::Move: return canFail(DoMove(*this, a), One("DoMove", a), true, false);

        // Actions with a fixed trace line.
        case op::DropAll: DoDropAll(*this); return executed("DropAll");
        case op::Turns: DoTurns(*this); return executed("Turns");
        case op::Score: DoScore(*this); return executed("Score");
        case op::Cls: DoCls(*this); return executed("CLS");
        case op::NewLine: DoNewLine(*this); return executed("NewLine");
        case op::ListObj: DoListObj(*this); return executed("ListObj");
        case op::Inven: DoInven(*this); return executed("Inven");
        case op::AnyKey: DoAnyKey(*this); return executed("AnyKey");
        case op::Beep: DoBeep(*this); return executed("DoBeep");
        case op::Desc:
            DoDesc(*this);
            Done = true;
            NewText = true;
            TraceLine("Desc executed - new location is true");
            return true;

        // One data item.
        case op::Create: DoCreate(*this, a); return executed(One("DoCreate", a));
        case op::Destroy: DoDestroy(*this, a); return executed(One("DoDestroy", a));
        case op::Autop: DoAutop(*this, a); return executed(One("DoAutop", a));
        case op::Autot: DoAutot(*this, a); return executed(One("DoAutot", a));
        case op::Set: DoSet(*this, a); return executed(One("DoSet", a));
        case op::Clear: DoClear(*this, a); return executed(One("DoClear", a));
        case op::TurnOn: DoTurnOn(*this, a); return executed(One("DoTurnOn", a));
        case op::TurnOff: DoTurnOff(*this, a); return executed(One("DoTurnOff", a));
        case op::Random: DoRandom(*this, a); return executed(One("DoRandom", a));
        case op::GoTo: DoGoTo(*this, a); return executed(One("DoGoTo", a));
        case op::Weight: DoWeight(*this, a); return executed(One("DoWeight", a));
        case op::Print: DoPrint(*this, a); return executed(One("DoPrint", a));
        case op::Mes: DoMes(*this, a); return executed(One("DoMes", a));
        case op::Message: DoMessage(*this, a); return executed(One("DoMessage", a));
        case op::IntMess: DoIntMess(a); return executed(One("DoIntMess", a));
        case op::BG: DoBG(*this, a); return executed(One("DoBG", a));
        case op::FG: DoFG(*this, a); return executed(One("DoFG", a));
        case op::ListAt: DoListAt(*this, a); return executed(One("DoListAt", a));
        case op::Pause: DoPause(*this, a); return executed(One("DoPause", a));
        case op::Examine:
            DoExamine(*this, a);
            TraceLine(One("DoExamine", a) + " Executed");
            return true;

        // Two data items.
        case op::Swap: DoSwap(*this, a, b); return executed(Two("DoSwap", a, b));
        case op::Place: DoPlace(*this, a, b); return executed(Two("DoPlace", a, b));
        case op::PutIn: DoPutIn(*this, a, b); return executed(Two("DoPutIn", a, b));
        case op::TakeOut: DoTakeOut(*this, a, b); return executed(Two("DoTakeOut", a, b));
        case op::CopyOO: DoCopyOO(*this, a, b); return executed(Two("DoCopyOO", a, b));
        case op::CopyOF: DoCopyOF(*this, a, b); return executed(Two("DoCopyOF", a, b));
        case op::CopyFO: DoCopyFO(*this, a, b); return executed(Two("DoCopyFO", a, b));
        case op::Ability: DoAbility(*this, a, b); return executed(Two("DoAbility", a, b));
        case op::Plus: DoPlus(*this, a, b); return executed(Two("DoPlus", a, b));
        case op::Minus: DoMinus(*this, a, b); return executed(Two("DoMinus", a, b));
        case op::Add: DoAdd(*this, a, b); return executed(Two("DoAdd", a, b));
        case op::Sub: DoSub(*this, a, b); return executed(Two("DoSub", a, b));
        case op::CopyFF: DoCopyFF(*this, a, b); return executed(Two("DoCopyFF", a, b));
        case op::Let: DoLet(*this, a, b); return executed(Two("DoLet", a, b));

        // Control actions.
        case op::End:
            DoEnd(*this);
            leave = true;
            return false;
        case op::Done:
            Done = true;
            TraceLine("Done executed - done is true");
            return true;
        case op::NotDone:
            Done = true;
            TraceLine("NotDone executed - done and fail are true");
            return false;
        case op::NewText:
            NewText = true;
            TraceLine("NewText executed - newtext is true");
            return true;
        case op::Table:
            TraceLine("Executing Table(" + std::to_string(a) + "," +
                      (matchWords ? "TRUE" : "FALSE") + ")");
            ProcessActionTables(a, matchWords);
            return true;

        // DOALL, PUTO, WHATO, SAVE and LOAD have no effect.
        default: return true;
    }
}

int16_t GameRuntime::ExecuteEntry(const MGameTableEntry& entry, bool matchWords) {
    // An entry without condacts must not pass on what the previous entry left behind.
    Done = false;
    NewText = false;
    for (const MGameCondAct& c : entry.TableEntry) {
        Done = false;
        NewText = false;
        bool fail = false;
        bool leave = false;
        if (c.Opcode >= 1 && c.Opcode <= op::LastCondition) {
            const bool holds = ExecuteCondition(c);
            fail = !holds;
            TraceLine(std::string("Check") + std::string(ConditionName(c.Opcode)) +
                      (holds ? " : Succeed" : " : Fail"));
        } else if (c.Opcode >= op::FirstAction && c.Opcode <= op::LastAction) {
            fail = !ExecuteAction(c, matchWords, leave);
        } else {
            continue;
        }
        if (leave || fail || Done) break;
    }
    if (GameEnded) return EntryGameEnded;
    if (NewText) return EntryNewText;
    return EntryNormal;
}

}  // namespace vm
