// The object actions: moving objects between the player, the locations and containers,
// listing, describing and weighing them. The executor dispatches to these, then sets the
// runtime flags a failure calls for and writes the trace line; the routines themselves write
// only the game's output. Those that can fail answer true on success.
#pragma once

#include <cstdint>

namespace vm {

class GameRuntime;

void DoDropAll(GameRuntime& rt);
bool DoAutog(GameRuntime& rt);
bool DoAutod(GameRuntime& rt);
bool DoAutow(GameRuntime& rt);
bool DoAutor(GameRuntime& rt);
bool DoAutoe(GameRuntime& rt);
bool DoAutop(GameRuntime& rt, uint16_t container);
bool DoAutot(GameRuntime& rt, uint16_t container);
bool DoGet(GameRuntime& rt, uint16_t object);
bool DoDrop(GameRuntime& rt, uint16_t object);
bool DoWear(GameRuntime& rt, uint16_t object);
bool DoRemove(GameRuntime& rt, uint16_t object);
void DoCreate(GameRuntime& rt, uint16_t object);
void DoDestroy(GameRuntime& rt, uint16_t object);
void DoPlace(GameRuntime& rt, uint16_t object, uint16_t location);
void DoSwap(GameRuntime& rt, uint16_t object, uint16_t object2);
bool DoPutIn(GameRuntime& rt, uint16_t object, uint16_t container);
bool DoTakeOut(GameRuntime& rt, uint16_t object, uint16_t container);
void DoCopyOO(GameRuntime& rt, uint16_t object, uint16_t object2);
void DoCopyOF(GameRuntime& rt, uint16_t object, uint16_t flag);
void DoCopyFO(GameRuntime& rt, uint16_t flag, uint16_t object);
void DoWeight(GameRuntime& rt, uint16_t flag);
void DoListObj(GameRuntime& rt);
void DoListAt(GameRuntime& rt, uint16_t location);
void DoInven(GameRuntime& rt);
bool DoExamine(GameRuntime& rt, uint16_t object);
void DoAbility(GameRuntime& rt, uint16_t maxWeight, uint16_t maxObjects);

}  // namespace vm
