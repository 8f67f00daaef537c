// The actions that are neither object actions nor the executor's own control actions: flag
// arithmetic, bulbs, the player's location, descriptions, text output, colours, the end of the
// game, waiting and beeping. The executor dispatches to these and writes their trace lines.
// INTMESS is GameRuntime::DoIntMess itself.
#pragma once

#include <chrono>
#include <cstdint>

namespace vm {

class GameRuntime;

void DoSet(GameRuntime& rt, uint16_t flag);
void DoClear(GameRuntime& rt, uint16_t flag);
void DoLet(GameRuntime& rt, uint16_t flag, uint16_t value);
void DoPlus(GameRuntime& rt, uint16_t flag, uint16_t value);
void DoMinus(GameRuntime& rt, uint16_t flag, uint16_t value);
void DoAdd(GameRuntime& rt, uint16_t flag, uint16_t flag2);
void DoSub(GameRuntime& rt, uint16_t flag, uint16_t flag2);
void DoCopyFF(GameRuntime& rt, uint16_t flag, uint16_t flag2);
void DoRandom(GameRuntime& rt, uint16_t flag);
void DoTurnOn(GameRuntime& rt, uint16_t bulb);
void DoTurnOff(GameRuntime& rt, uint16_t bulb);
void DoGoTo(GameRuntime& rt, uint16_t location);
bool DoMove(GameRuntime& rt, uint16_t flag);
void DoDesc(GameRuntime& rt);  // the executor then sets Done and NewText
void DoEnd(GameRuntime& rt);   // sets GameEnded and PlayAgain; the executor leaves the entry
void DoAnyKey(GameRuntime& rt);
void DoTurns(GameRuntime& rt);
void DoScore(GameRuntime& rt);
void DoCls(GameRuntime& rt);
void DoNewLine(GameRuntime& rt);
void DoPrint(GameRuntime& rt, uint16_t number);
void DoMes(GameRuntime& rt, uint16_t message);
void DoMessage(GameRuntime& rt, uint16_t message);
void DoBG(GameRuntime& rt, uint16_t colour);
void DoFG(GameRuntime& rt, uint16_t colour);
// Waits PauseLength(steps): 100 microseconds a step, at most about 6.5 seconds.
void DoPause(GameRuntime& rt, uint16_t steps);
std::chrono::microseconds PauseLength(uint16_t steps);
void DoBeep(GameRuntime& rt);

}  // namespace vm
