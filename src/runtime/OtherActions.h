// The actions that are neither object actions nor the executor's own control actions: flag
// arithmetic, bulbs, the player's location, descriptions, text output, colours, the end of the
// game, waiting and beeping. The executor dispatches to these and writes their trace lines.
// INTMESS is RuntimeState::DoIntMess itself.
#pragma once

#include <chrono>
#include <cstdint>

namespace vm {

class RuntimeState;

void DoSet(RuntimeState& rt, uint16_t flag);
void DoClear(RuntimeState& rt, uint16_t flag);
void DoLet(RuntimeState& rt, uint16_t flag, uint16_t value);
void DoPlus(RuntimeState& rt, uint16_t flag, uint16_t value);
void DoMinus(RuntimeState& rt, uint16_t flag, uint16_t value);
void DoAdd(RuntimeState& rt, uint16_t flag, uint16_t flag2);
void DoSub(RuntimeState& rt, uint16_t flag, uint16_t flag2);
void DoCopyFF(RuntimeState& rt, uint16_t flag, uint16_t flag2);
void DoRandom(RuntimeState& rt, uint16_t flag);
void DoTurnOn(RuntimeState& rt, uint16_t bulb);
void DoTurnOff(RuntimeState& rt, uint16_t bulb);
void DoGoTo(RuntimeState& rt, uint16_t location);
bool DoMove(RuntimeState& rt, uint16_t flag);
void DoDesc(RuntimeState& rt);  // the executor then sets Done and NewText
void DoEnd(RuntimeState& rt);   // sets GameEnded and PlayAgain; the executor leaves the entry
void DoAnyKey(RuntimeState& rt);
void DoTurns(RuntimeState& rt);
void DoScore(RuntimeState& rt);
void DoCls(RuntimeState& rt);
void DoNewLine(RuntimeState& rt);
void DoPrint(RuntimeState& rt, uint16_t number);
void DoMes(RuntimeState& rt, uint16_t message);
void DoMessage(RuntimeState& rt, uint16_t message);
void DoBG(RuntimeState& rt, uint16_t colour);
void DoFG(RuntimeState& rt, uint16_t colour);
// Waits PauseLength(steps): 100 microseconds a step, at most about 6.5 seconds.
void DoPause(RuntimeState& rt, uint16_t steps);
std::chrono::microseconds PauseLength(uint16_t steps);
void DoBeep(RuntimeState& rt);

}  // namespace vm
