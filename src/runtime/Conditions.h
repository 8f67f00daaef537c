// The 32 condition condacts. Each takes the condact's data items and answers whether it holds;
// the executor writes the "Succeed"/"Fail" trace line. ISAT, ISNOTAT, EQ, NOTEQ, SAME and
// NOTSAME write one extra trace line first; QUIT asks the player.
#pragma once

#include <cstdint>
#include <string_view>

namespace vm {

class GameRuntime;

bool CheckQuit(GameRuntime& rt);
bool CheckAt(GameRuntime& rt, uint16_t location);
bool CheckNotAt(GameRuntime& rt, uint16_t location);
bool CheckAtGreater(GameRuntime& rt, uint16_t location);
bool CheckAtLess(GameRuntime& rt, uint16_t location);
bool CheckPresent(GameRuntime& rt, uint16_t object);
bool CheckAbsent(GameRuntime& rt, uint16_t object);
bool CheckWearing(GameRuntime& rt, uint16_t object);
bool CheckNotWearing(GameRuntime& rt, uint16_t object);
bool CheckCarrying(GameRuntime& rt, uint16_t object);
bool CheckNotCarrying(GameRuntime& rt, uint16_t object);
bool CheckZero(GameRuntime& rt, uint16_t flag);
bool CheckNotZero(GameRuntime& rt, uint16_t flag);
bool CheckOn(GameRuntime& rt, uint16_t bulb);
bool CheckOff(GameRuntime& rt, uint16_t bulb);
bool CheckAdject1(GameRuntime& rt, uint16_t word);
bool CheckAdverb(GameRuntime& rt, uint16_t word);
bool CheckPreposition(GameRuntime& rt, uint16_t word);
bool CheckNoun2(GameRuntime& rt, uint16_t word);
bool CheckAdject2(GameRuntime& rt, uint16_t word);
bool CheckChance(GameRuntime& rt, uint16_t percent);
bool CheckAtBetween(GameRuntime& rt, uint16_t low, uint16_t high);
bool CheckIsAt(GameRuntime& rt, uint16_t object, uint16_t location);
bool CheckIsNotAt(GameRuntime& rt, uint16_t object, uint16_t location);
bool CheckEq(GameRuntime& rt, uint16_t flag, uint16_t value);
bool CheckNotEq(GameRuntime& rt, uint16_t flag, uint16_t value);
bool CheckGreater(GameRuntime& rt, uint16_t flag, uint16_t value);
bool CheckLessThan(GameRuntime& rt, uint16_t flag, uint16_t value);
bool CheckSame(GameRuntime& rt, uint16_t flag, uint16_t flag2);
bool CheckNotSame(GameRuntime& rt, uint16_t flag, uint16_t flag2);
bool CheckLess(GameRuntime& rt, uint16_t flag, uint16_t flag2);
bool CheckMore(GameRuntime& rt, uint16_t flag, uint16_t flag2);

// The name in a condition's trace line ("At" for AT); empty for no condition.
std::string_view ConditionName(int32_t opcode);

}  // namespace vm
