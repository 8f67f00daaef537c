// The 32 condition condacts. Each takes the condact's data items and answers whether it holds;
// the executor writes the "Succeed"/"Fail" trace line. ISAT, ISNOTAT, EQ, NOTEQ, SAME and
// NOTSAME write one extra trace line first; QUIT asks the player.
#pragma once

#include <cstdint>
#include <string_view>

namespace vm {

class RuntimeState;
struct MGameCondAct;

bool CheckQuit(RuntimeState& rt);
bool CheckAt(RuntimeState& rt, uint16_t location);
bool CheckNotAt(RuntimeState& rt, uint16_t location);
bool CheckAtGreater(RuntimeState& rt, uint16_t location);
bool CheckAtLess(RuntimeState& rt, uint16_t location);
bool CheckPresent(RuntimeState& rt, uint16_t object);
bool CheckAbsent(RuntimeState& rt, uint16_t object);
bool CheckWearing(RuntimeState& rt, uint16_t object);
bool CheckNotWearing(RuntimeState& rt, uint16_t object);
bool CheckCarrying(RuntimeState& rt, uint16_t object);
bool CheckNotCarrying(RuntimeState& rt, uint16_t object);
bool CheckZero(RuntimeState& rt, uint16_t flag);
bool CheckNotZero(RuntimeState& rt, uint16_t flag);
bool CheckOn(RuntimeState& rt, uint16_t bulb);
bool CheckOff(RuntimeState& rt, uint16_t bulb);
bool CheckAdject1(RuntimeState& rt, uint16_t word);
bool CheckAdverb(RuntimeState& rt, uint16_t word);
bool CheckPreposition(RuntimeState& rt, uint16_t word);
bool CheckNoun2(RuntimeState& rt, uint16_t word);
bool CheckAdject2(RuntimeState& rt, uint16_t word);
bool CheckChance(RuntimeState& rt, uint16_t percent);
bool CheckAtBetween(RuntimeState& rt, uint16_t low, uint16_t high);
bool CheckIsAt(RuntimeState& rt, uint16_t object, uint16_t location);
bool CheckIsNotAt(RuntimeState& rt, uint16_t object, uint16_t location);
bool CheckEq(RuntimeState& rt, uint16_t flag, uint16_t value);
bool CheckNotEq(RuntimeState& rt, uint16_t flag, uint16_t value);
bool CheckGreater(RuntimeState& rt, uint16_t flag, uint16_t value);
bool CheckLessThan(RuntimeState& rt, uint16_t flag, uint16_t value);
bool CheckSame(RuntimeState& rt, uint16_t flag, uint16_t flag2);
bool CheckNotSame(RuntimeState& rt, uint16_t flag, uint16_t flag2);
bool CheckLess(RuntimeState& rt, uint16_t flag, uint16_t flag2);
bool CheckMore(RuntimeState& rt, uint16_t flag, uint16_t flag2);

// The name in a condition's trace line ("At" for AT); empty for no condition.
// The condition `c` names, with its data items: whether it holds. Anything that is not a
// condition holds.
bool CheckCondition(RuntimeState& rt, const MGameCondAct& c);

std::string_view ConditionName(int32_t opcode);

}  // namespace vm
