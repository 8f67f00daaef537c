// The object actions: moving objects between the player, the locations and containers,
// listing, describing and weighing them. The executor dispatches to these, then sets the
// runtime flags a failure calls for and writes the trace line; the routines themselves write
// only the game's output. Those that can refuse answer true on success, but only the actions
// in the catalogue's FailingActions fail their entry: PUTIN, TAKEOUT, EXAMINE, AUTOP and AUTOT
// never do.
#pragma once

#include <cstdint>

namespace vm {

class RuntimeState;

void DoDropAll(RuntimeState& rt);
bool DoAutog(RuntimeState& rt);
bool DoAutod(RuntimeState& rt);
bool DoAutow(RuntimeState& rt);
bool DoAutor(RuntimeState& rt);
bool DoAutoe(RuntimeState& rt);
bool DoAutop(RuntimeState& rt, uint16_t container);
bool DoAutot(RuntimeState& rt, uint16_t container);
bool DoGet(RuntimeState& rt, uint16_t object);
bool DoDrop(RuntimeState& rt, uint16_t object);
bool DoWear(RuntimeState& rt, uint16_t object);
bool DoRemove(RuntimeState& rt, uint16_t object);
void DoCreate(RuntimeState& rt, uint16_t object);
void DoDestroy(RuntimeState& rt, uint16_t object);
void DoPlace(RuntimeState& rt, uint16_t object, uint16_t location);
void DoSwap(RuntimeState& rt, uint16_t object, uint16_t object2);
bool DoPutIn(RuntimeState& rt, uint16_t object, uint16_t container);
bool DoTakeOut(RuntimeState& rt, uint16_t object, uint16_t container);
void DoCopyOO(RuntimeState& rt, uint16_t object, uint16_t object2);
void DoCopyOF(RuntimeState& rt, uint16_t object, uint16_t flag);
void DoCopyFO(RuntimeState& rt, uint16_t flag, uint16_t object);
void DoWeight(RuntimeState& rt, uint16_t flag);
void DoListObj(RuntimeState& rt);
void DoListAt(RuntimeState& rt, uint16_t location);
void DoInven(RuntimeState& rt);
bool DoExamine(RuntimeState& rt, uint16_t object);
void DoAbility(RuntimeState& rt, uint16_t maxWeight, uint16_t maxObjects);

}  // namespace vm
