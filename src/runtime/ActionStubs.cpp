// Do-nothing stand-ins for the actions not written yet, so the runtime links.
#include "runtime/GameRuntime.h"
#include "runtime/ObjectActions.h"
#include "runtime/OtherActions.h"

namespace vm {

// When an action gets its real body elsewhere, its line here must go in the same change, or the
// linker finds two definitions. The parameter types must match the declaration: a different list
// would define an overload and leave the declared function unresolved.
void DoDropAll(GameRuntime&) {}
// The bool stubs answer true without looking at the runtime, so a caller cannot tell from the
// result that nothing was done.
bool DoAutog(GameRuntime&) { return true; }
bool DoAutod(GameRuntime&) { return true; }
bool DoAutow(GameRuntime&) { return true; }
bool DoAutor(GameRuntime&) { return true; }
bool DoAutoe(GameRuntime&) { return true; }
bool DoAutop(GameRuntime&, uint16_t) { return true; }
bool DoAutot(GameRuntime&, uint16_t) { return true; }
// True comes back whatever the number, even for an object that does not exist, and no object
// changes place.
bool DoGet(GameRuntime&, uint16_t) { return true; }
bool DoDrop(GameRuntime&, uint16_t) { return true; }
bool DoWear(GameRuntime&, uint16_t) { return true; }
bool DoRemove(GameRuntime&, uint16_t) { return true; }
void DoCreate(GameRuntime&, uint16_t) {}
void DoDestroy(GameRuntime&, uint16_t) {}
void DoPlace(GameRuntime&, uint16_t, uint16_t) {}
void DoSwap(GameRuntime&, uint16_t, uint16_t) {}
bool DoPutIn(GameRuntime&, uint16_t, uint16_t) { return true; }
bool DoTakeOut(GameRuntime&, uint16_t, uint16_t) { return true; }
void DoCopyOO(GameRuntime&, uint16_t, uint16_t) {}
void DoCopyOF(GameRuntime&, uint16_t, uint16_t) {}
void DoCopyFO(GameRuntime&, uint16_t, uint16_t) {}
void DoWeight(GameRuntime&, uint16_t) {}
void DoListObj(GameRuntime&) {}
void DoListAt(GameRuntime&, uint16_t) {}
void DoInven(GameRuntime&) {}
bool DoExamine(GameRuntime&, uint16_t) { return true; }
void DoAbility(GameRuntime&, uint16_t, uint16_t) {}
void DoSet(GameRuntime&, uint16_t) {}
void DoClear(GameRuntime&, uint16_t) {}
void DoLet(GameRuntime&, uint16_t, uint16_t) {}
void DoPlus(GameRuntime&, uint16_t, uint16_t) {}
void DoMinus(GameRuntime&, uint16_t, uint16_t) {}
void DoAdd(GameRuntime&, uint16_t, uint16_t) {}
void DoSub(GameRuntime&, uint16_t, uint16_t) {}
void DoCopyFF(GameRuntime&, uint16_t, uint16_t) {}
// Draws nothing from the generator, so a seeded sequence is not advanced.
void DoRandom(GameRuntime&, uint16_t) {}
void DoTurnOn(GameRuntime&, uint16_t) {}
void DoTurnOff(GameRuntime&, uint16_t) {}
void DoGoTo(GameRuntime&, uint16_t) {}
// Returns true although the player's location stays as it was.
bool DoMove(GameRuntime&, uint16_t) { return true; }
void DoDesc(GameRuntime&) {}
void DoEnd(GameRuntime&) {}
// Returns at once, without waiting for a key.
void DoAnyKey(GameRuntime&) {}
void DoTurns(GameRuntime&) {}
void DoScore(GameRuntime&) {}
void DoCls(GameRuntime&) {}
void DoNewLine(GameRuntime&) {}
void DoPrint(GameRuntime&, uint16_t) {}
void DoMes(GameRuntime&, uint16_t) {}
void DoMessage(GameRuntime&, uint16_t) {}
void DoBG(GameRuntime&, uint16_t) {}
void DoFG(GameRuntime&, uint16_t) {}
void DoPause(GameRuntime&, uint16_t) {}
void DoBeep(GameRuntime&) {}

}  // namespace vm
