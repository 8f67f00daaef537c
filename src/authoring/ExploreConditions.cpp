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
        if (u.other || !u.compared || u.up == u.down) continue;
        // The arithmetic stops at 65,500, and a flag may hold more (LET): a class only below.
        if (u.up && u.most < 65500) classes[f].high = static_cast<uint16_t>(u.most + 1);
        if (u.down && u.least > 0) classes[f].low = static_cast<uint16_t>(u.least - 1);
    }
    return classes;
}

std::optional<bool> ExploreGame::Holds(const MGameCondAct& c) {
    RuntimeState& rt = runtime_.State();
    const uint16_t a = c.Data1, b = c.Data2;
    const bool words = IsWordFlag(a) || IsWordFlag(b);
    switch (c.Opcode) {
        case op::AT:
            return CheckAt(rt, a);
        case op::NOTAT:
            return CheckNotAt(rt, a);
        case op::ATGREATER:
            return CheckAtGreater(rt, a);
        case op::ATLESS:
            return CheckAtLess(rt, a);
        case op::ATBETWEEN:
            return CheckAtBetween(rt, a, b);
        case op::PRESENT:
            return CheckPresent(rt, a);
        case op::ABSENT:
            return CheckAbsent(rt, a);
        case op::WEARING:
            return CheckWearing(rt, a);
        case op::NOTWEARING:
            return CheckNotWearing(rt, a);
        case op::CARRYING:
            return CheckCarrying(rt, a);
        case op::NOTCARRYING:
            return CheckNotCarrying(rt, a);
        case op::ISAT:
            return CheckIsAt(rt, a, b);
        case op::ISNOTAT:
            return CheckIsNotAt(rt, a, b);
        case op::ON:
            return CheckOn(rt, a);
        case op::OFF:
            return CheckOff(rt, a);
        case op::ZERO:
            return IsWordFlag(a) ? std::nullopt : std::optional<bool>(CheckZero(rt, a));
        case op::NOTZERO:
            return IsWordFlag(a) ? std::nullopt : std::optional<bool>(CheckNotZero(rt, a));
        case op::EQ:
            return IsWordFlag(a) ? std::nullopt : std::optional<bool>(CheckEq(rt, a, b));
        case op::NOTEQ:
            return IsWordFlag(a) ? std::nullopt : std::optional<bool>(CheckNotEq(rt, a, b));
        case op::GREATER:
            return IsWordFlag(a) ? std::nullopt : std::optional<bool>(CheckGreater(rt, a, b));
        case op::LESSTHAN:
            return IsWordFlag(a) ? std::nullopt : std::optional<bool>(CheckLessThan(rt, a, b));
        case op::SAME:
            return words ? std::nullopt : std::optional<bool>(CheckSame(rt, a, b));
        case op::NOTSAME:
            return words ? std::nullopt : std::optional<bool>(CheckNotSame(rt, a, b));
        case op::LESS:
            return words ? std::nullopt : std::optional<bool>(CheckLess(rt, a, b));
        case op::MORE:
            return words ? std::nullopt : std::optional<bool>(CheckMore(rt, a, b));
        default:
            return std::nullopt;
    }
}

}  // namespace vm
