// The condact executor: runs one entry's condacts, dispatching the conditions and actions,
// writing their trace lines and keeping the runtime flags that tell the table scan to stop.
#include <string>

#include "language/Catalogue.h"
#include "runtime/Conditions.h"
#include "runtime/GameRuntime.h"
#include "runtime/ObjectActions.h"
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
        case op::QUIT:
            return CheckQuit(*this);
        case op::AT:
            return CheckAt(*this, a);
        case op::NOTAT:
            return CheckNotAt(*this, a);
        case op::ATGREATER:
            return CheckAtGreater(*this, a);
        case op::ATLESS:
            return CheckAtLess(*this, a);
        case op::PRESENT:
            return CheckPresent(*this, a);
        case op::ABSENT:
            return CheckAbsent(*this, a);
        case op::WEARING:
            return CheckWearing(*this, a);
        case op::NOTWEARING:
            return CheckNotWearing(*this, a);
        case op::CARRYING:
            return CheckCarrying(*this, a);
        case op::NOTCARRYING:
            return CheckNotCarrying(*this, a);
        case op::ZERO:
            return CheckZero(*this, a);
        case op::NOTZERO:
            return CheckNotZero(*this, a);
        case op::ON:
            return CheckOn(*this, a);
        case op::OFF:
            return CheckOff(*this, a);
        case op::ADJECT1:
            return CheckAdject1(*this, a);
        case op::ADVERB:
            return CheckAdverb(*this, a);
        case op::PREPOSITION:
            return CheckPreposition(*this, a);
        case op::NOUN2:
            return CheckNoun2(*this, a);
        case op::ADJECT2:
            return CheckAdject2(*this, a);
        case op::CHANCE:
            return CheckChance(*this, a);
        case op::ATBETWEEN:
            return CheckAtBetween(*this, a, b);
        case op::ISAT:
            return CheckIsAt(*this, a, b);
        case op::ISNOTAT:
            return CheckIsNotAt(*this, a, b);
        case op::EQ:
            return CheckEq(*this, a, b);
        case op::NOTEQ:
            return CheckNotEq(*this, a, b);
        case op::GREATER:
            return CheckGreater(*this, a, b);
        case op::LESSTHAN:
            return CheckLessThan(*this, a, b);
        case op::SAME:
            return CheckSame(*this, a, b);
        case op::NOTSAME:
            return CheckNotSame(*this, a, b);
        case op::LESS:
            return CheckLess(*this, a, b);
        case op::MORE:
            return CheckMore(*this, a, b);
        default:
            return true;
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
        case op::AUTOG:
            return canFail(DoAutog(*this), "Autog", true, true);
        case op::AUTOD:
            return canFail(DoAutod(*this), "Autod", true, true);
        case op::AUTOW:
            return canFail(DoAutow(*this), "Autow", true, true);
        case op::AUTOR:
            return canFail(DoAutor(*this), "Autor", true, true);
        case op::AUTOE:
            return canFail(DoAutoe(*this), "Autoe", false, false);
        case op::GET:
            return canFail(DoGet(*this, a), One("DoGet", a), true, true);
        case op::DROP:
            return canFail(DoDrop(*this, a), One("DoDrop", a), true, true);
        case op::WEAR:
            return canFail(DoWear(*this, a), One("DoWear", a), true, true);
        case op::REMOVE:
            return canFail(DoRemove(*this, a), One("DoRemove", a), true, true);
        case op::MOVE:
            return canFail(DoMove(*this, a), One("DoMove", a), true, false);

        // Actions with a fixed trace line.
        case op::DROPALL:
            DoDropAll(*this);
            return executed("DropAll");
        case op::TURNS:
            DoTurns(*this);
            return executed("Turns");
        case op::SCORE:
            DoScore(*this);
            return executed("Score");
        case op::CLS:
            DoCls(*this);
            return executed("CLS");
        case op::NEWLINE:
            DoNewLine(*this);
            return executed("NewLine");
        case op::LISTOBJ:
            DoListObj(*this);
            return executed("ListObj");
        case op::INVEN:
            DoInven(*this);
            return executed("Inven");
        case op::ANYKEY:
            DoAnyKey(*this);
            return executed("AnyKey");
        case op::BEEP:
            DoBeep(*this);
            return executed("DoBeep");
        case op::DESC:
            DoDesc(*this);
            Done = true;
            NewText = true;
            TraceLine("Desc executed - new location is true");
            return true;

        // One data item.
        case op::CREATE:
            DoCreate(*this, a);
            return executed(One("DoCreate", a));
        case op::DESTROY:
            DoDestroy(*this, a);
            return executed(One("DoDestroy", a));
        case op::AUTOP:
            DoAutop(*this, a);
            return executed(One("DoAutop", a));
        case op::AUTOT:
            DoAutot(*this, a);
            return executed(One("DoAutot", a));
        case op::SET:
            DoSet(*this, a);
            return executed(One("DoSet", a));
        case op::CLEAR:
            DoClear(*this, a);
            return executed(One("DoClear", a));
        case op::TURNON:
            DoTurnOn(*this, a);
            return executed(One("DoTurnOn", a));
        case op::TURNOFF:
            DoTurnOff(*this, a);
            return executed(One("DoTurnOff", a));
        case op::RANDOM:
            DoRandom(*this, a);
            return executed(One("DoRandom", a));
        case op::GOTO:
            DoGoTo(*this, a);
            return executed(One("DoGoTo", a));
        case op::WEIGHT:
            DoWeight(*this, a);
            return executed(One("DoWeight", a));
        case op::PRINT:
            DoPrint(*this, a);
            return executed(One("DoPrint", a));
        case op::MES:
            DoMes(*this, a);
            return executed(One("DoMes", a));
        case op::MESSAGE:
            DoMessage(*this, a);
            return executed(One("DoMessage", a));
        case op::INTMESS:
            DoIntMess(a);
            return executed(One("DoIntMess", a));
        case op::BG:
            DoBG(*this, a);
            return executed(One("DoBG", a));
        case op::FG:
            DoFG(*this, a);
            return executed(One("DoFG", a));
        case op::LISTAT:
            DoListAt(*this, a);
            return executed(One("DoListAt", a));
        case op::PAUSE:
            DoPause(*this, a);
            return executed(One("DoPause", a));
        case op::EXAMINE:
            DoExamine(*this, a);
            TraceLine(One("DoExamine", a) + " Executed");
            return true;

        // Two data items.
        case op::SWAP:
            DoSwap(*this, a, b);
            return executed(Two("DoSwap", a, b));
        case op::PLACE:
            DoPlace(*this, a, b);
            return executed(Two("DoPlace", a, b));
        case op::PUTIN:
            DoPutIn(*this, a, b);
            return executed(Two("DoPutIn", a, b));
        case op::TAKEOUT:
            DoTakeOut(*this, a, b);
            return executed(Two("DoTakeOut", a, b));
        case op::COPYOO:
            DoCopyOO(*this, a, b);
            return executed(Two("DoCopyOO", a, b));
        case op::COPYOF:
            DoCopyOF(*this, a, b);
            return executed(Two("DoCopyOF", a, b));
        case op::COPYFO:
            DoCopyFO(*this, a, b);
            return executed(Two("DoCopyFO", a, b));
        case op::ABILITY:
            DoAbility(*this, a, b);
            return executed(Two("DoAbility", a, b));
        case op::PLUS:
            DoPlus(*this, a, b);
            return executed(Two("DoPlus", a, b));
        case op::MINUS:
            DoMinus(*this, a, b);
            return executed(Two("DoMinus", a, b));
        case op::ADD:
            DoAdd(*this, a, b);
            return executed(Two("DoAdd", a, b));
        case op::SUB:
            DoSub(*this, a, b);
            return executed(Two("DoSub", a, b));
        case op::COPYFF:
            DoCopyFF(*this, a, b);
            return executed(Two("DoCopyFF", a, b));
        case op::LET:
            DoLet(*this, a, b);
            return executed(Two("DoLet", a, b));

        // Control actions.
        case op::END:
            DoEnd(*this);
            leave = true;
            return false;
        case op::DONE:
            Done = true;
            TraceLine("Done executed - done is true");
            return true;
        case op::NOTDONE:
            Done = true;
            TraceLine("NotDone executed - done and fail are true");
            return false;
        case op::NEWTEXT:
            NewText = true;
            TraceLine("NewText executed - newtext is true");
            return true;
        case op::TABLE:
            TraceLine("Executing Table(" + std::to_string(a) + "," +
                      (matchWords ? "TRUE" : "FALSE") + ")");
            ProcessActionTables(a, matchWords);
            return true;

        // DOALL, PUTO, WHATO, SAVE and LOAD have no effect.
        default:
            return true;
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
        if (IsCondition(c.Opcode)) {
            const bool holds = ExecuteCondition(c);
            fail = !holds;
            TraceLine(std::string("Check") + std::string(ConditionName(c.Opcode)) +
                      (holds ? " : Succeed" : " : Fail"));
        } else if (IsAction(c.Opcode)) {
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
