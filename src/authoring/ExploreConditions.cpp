// How the explorer reads the game's conditions: which flags are counters whose values fall
// into classes, and whether a condition on the state holds in a copy of the game.
#include <algorithm>

#include "authoring/ExploreGame.h"
#include "language/Catalogue.h"
#include "runtime/Conditions.h"
#include "runtime/GameState.h"

namespace vm {

namespace {

bool IsWordFlag(uint16_t f) {
    return f >= FlagVerb && f <= FlagAdjective2;
}

}  // namespace

// One pass over the condacts notes how each flag is used. A flag then gets a class only if its
// uses are comparisons with constants, plain setting and steps in one direction. An opcode with a
// flag operand that is not listed here falls to the default case and costs the flag its class.
std::vector<CounterClass> CounterClasses(const GameDatabase& db, const ExploreGoal& goal) {
    struct Use {
        bool other = false, up = false, down = false, compared = false;
        uint16_t least = 65535, most = 0;  // of the constants compared with
    };
    std::vector<Use> uses(65536);
    auto compare = [&](uint16_t f, uint16_t v) {
        Use& u = uses[f];
        u.compared = true;
        u.least = std::min(u.least, v);
        u.most = std::max(u.most, v);
    };
    // The goal's own test counts as a comparison, so no class joins a value that reaches the goal
    // with one that does not.
    if (goal.kind == ExploreGoal::Kind::Flag) compare(goal.number, goal.value);
    for (const MGameTable& t : db.Tables.ActionTables) {
        for (const MGameTableEntry& e : t.Table) {
            for (const MGameCondAct& c : e.TableEntry) {
                const std::string_view code = OperandCodeOf(c.Opcode);
                for (int item = 1; item <= DataItemCount(code); ++item) {
                    if (OperandKindOf(code, item) != KindFlag) continue;
                    const uint16_t f = item == 1 ? c.Data1 : c.Data2;
                    switch (c.Opcode) {
                        case op::ZERO:
                        case op::NOTZERO:
                            compare(f, 0);
                            break;
                        case op::EQ:
                        case op::NOTEQ:
                        case op::GREATER:
                        case op::LESSTHAN:
                            compare(f, c.Data2);
                            break;
                        case op::SET:
                        case op::CLEAR:
                        case op::LET:
                            break;
                        case op::PLUS:
                            uses[f].up = true;
                            break;
                        case op::MINUS:
                            uses[f].down = true;
                            break;
                        default:  // copied, printed, drawn, moved, compared with a flag
                            uses[f].other = true;
                            break;
                    }
                }
            }
        }
    }
    for (uint16_t f :
         {FlagCarried, FlagWorn, FlagLocation, FlagTurns, FlagScore, FlagWeight, uint16_t{437}})
        uses[f].other = true;
    for (uint16_t f = FlagVerb; f <= FlagAdjective2; ++f) uses[f].other = true;

    std::vector<CounterClass> classes(65536);
    for (size_t f = 0; f < uses.size(); ++f) {
        const Use& u = uses[f];
        // Equal up and down drops both the flags that step both ways and those that never step. A
        // flag raised by PLUS and compared with 5 and 10 has most 10, so high becomes 11: from 11
        // on every comparison answers the same, and a further PLUS cannot bring it back to 10.
        if (u.other || !u.compared || u.up == u.down) continue;
        // The arithmetic stops at 65,500, and a flag may hold more (LET): a class only below.
        if (u.up && u.most < 65500) classes[f].high = static_cast<uint16_t>(u.most + 1);
        // With least 3, low becomes 2, the largest value under all the constants. With least 0
        // nothing lies below, so there is no class.
        if (u.down && u.least > 0) classes[f].low = static_cast<uint16_t>(u.least - 1);
    }
    return classes;
}

bool ConditionOnState(const MGameCondAct& c) {
    switch (c.Opcode) {
        case op::AT:
        case op::NOTAT:
        case op::ATGREATER:
        case op::ATLESS:
        case op::ATBETWEEN:
        case op::PRESENT:
        case op::ABSENT:
        case op::WEARING:
        case op::NOTWEARING:
        case op::CARRYING:
        case op::NOTCARRYING:
        case op::ISAT:
        case op::ISNOTAT:
        case op::ON:
        case op::OFF:
            return true;
        case op::ZERO:
        case op::NOTZERO:
        case op::EQ:
        case op::NOTEQ:
        case op::GREATER:
        case op::LESSTHAN:
            // The words of the next phrase replace these flags, so their values tell nothing
            // lasting about a state.
            return !IsWordFlag(c.Data1);
        case op::SAME:
        case op::NOTSAME:
        case op::LESS:
        case op::MORE:
            return !IsWordFlag(c.Data1) && !IsWordFlag(c.Data2);
        default:
            return false;
    }
}

// No value means that the state cannot answer, which is not the same as false. An answer is about
// what the runtime holds now, so the state in question has to be loaded first.
std::optional<bool> ExploreGame::Holds(const MGameCondAct& c) {
    if (!ConditionOnState(c)) return std::nullopt;
    return CheckCondition(runtime_.State(), c);
}

}  // namespace vm
