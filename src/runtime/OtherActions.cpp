// Flag arithmetic, bulbs, the player's location, text output, colours, the end of the game,
// waiting and beeping. Arithmetic is done wide and stored as 16 bits; the counting actions
// (SET, PLUS, ADD) never go above 65,500, and taking away (MINUS, SUB) never goes below 0 but
// leaves a value above 65,500 as it is.
#include "runtime/OtherActions.h"

#include <algorithm>

#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/Pause.h"
#include "platform/Random.h"
#include "platform/Title.h"
#include "runtime/Executor.h"
#include "runtime/RuntimeObserver.h"
#include "runtime/RuntimeState.h"

namespace vm {

namespace {

inline constexpr int32_t CountLimit = 65500;

// Internal messages these actions write.
enum : uint16_t {
    MsgGameOver = 11,
    MsgPlayAgain = 12,
    MsgPressAKey = 14,
    MsgTakenPrefix = 15,
    MsgTurn = 16,
    MsgPluralS = 17,
    MsgFullStop = 18,
    MsgScoredPrefix = 19,
    MsgPercent = 20,
};

// PLUS and ADD: the sum, or 65,500 when it is greater (also for a flag already above it).
void StoreCounted(RuntimeState& rt, uint16_t flag, int32_t sum) {
    rt.SetFlag(flag, static_cast<uint16_t>(std::min(sum, CountLimit)));
}

// MINUS and SUB: the difference, or 0 when it is negative. A flag may hold more than 65,500
// (LET, COPYFF), and taking something away from it does not bring it down to that limit.
void StoreDifference(RuntimeState& rt, uint16_t flag, int32_t difference) {
    rt.SetFlag(flag, static_cast<uint16_t>(std::max(difference, int32_t{0})));
}

std::string IntText(const RuntimeState& rt, uint16_t n) {
    if (rt.Observer) rt.Observer->IntMessageShown(n);
    return rt.Db.IntMessages.GetMessageText(n);
}

// The text of message m, or nothing when the game no longer has it.
const std::string* MessageText(const RuntimeState& rt, uint16_t m) {
    const MessageStore& store = rt.Db.Messages;
    const uint16_t index = store.FindMessageIndex(m);
    if (index == NoneIndex) return nullptr;
    if (rt.Observer) rt.Observer->MessageShown(m);
    return &store.MessageList[index].Text;
}

}  // namespace

void DoSet(RuntimeState& rt, uint16_t flag) {
    rt.SetFlag(flag, CountLimit);
}

void DoClear(RuntimeState& rt, uint16_t flag) {
    rt.SetFlag(flag, 0);
}

void DoLet(RuntimeState& rt, uint16_t flag, uint16_t value) {
    rt.SetFlag(flag, value);
}

void DoPlus(RuntimeState& rt, uint16_t flag, uint16_t value) {
    StoreCounted(rt, flag, int32_t{rt.GetFlag(flag)} + value);
}

void DoMinus(RuntimeState& rt, uint16_t flag, uint16_t value) {
    StoreDifference(rt, flag, int32_t{rt.GetFlag(flag)} - value);
}

void DoAdd(RuntimeState& rt, uint16_t flag, uint16_t flag2) {
    StoreCounted(rt, flag2, int32_t{rt.GetFlag(flag2)} + rt.GetFlag(flag));
}

void DoSub(RuntimeState& rt, uint16_t flag, uint16_t flag2) {
    StoreDifference(rt, flag2, int32_t{rt.GetFlag(flag2)} - rt.GetFlag(flag));
}

void DoCopyFF(RuntimeState& rt, uint16_t flag, uint16_t flag2) {
    rt.SetFlag(flag2, rt.GetFlag(flag));
}

void DoRandom(RuntimeState& rt, uint16_t flag) {
    rt.Seams.Rng.Reseed();
    rt.SetFlag(flag, static_cast<uint16_t>(rt.Seams.Rng.Below(100)));
}

void DoTurnOn(RuntimeState& rt, uint16_t bulb) {
    rt.TurnOnBulb(bulb);
}

void DoTurnOff(RuntimeState& rt, uint16_t bulb) {
    rt.TurnOffBulb(bulb);
}

void DoGoTo(RuntimeState& rt, uint16_t location) {
    rt.SetFlag(FlagLocation, location);
}

bool DoMove(RuntimeState& rt, uint16_t flag) {
    const uint16_t direction = rt.GetFlag(FlagNoun1);
    if (!IsDirection(direction)) return false;
    return DoConnect(rt, flag, direction) == ConnectResult::Moved;
}

void DoDesc(RuntimeState& rt) {
    DescribeLocation(rt);
}

void DoEnd(RuntimeState& rt) {
    rt.PlayAgain = false;
    const MsgAnswer answer =
        rt.Seams.Box.Show(IntText(rt, MsgGameOver) + "\r\n" + IntText(rt, MsgPlayAgain), "END",
                          MsgIcon::None, MsgButtons::YesNo);
    rt.PlayAgain = answer == MsgAnswer::Yes;
    rt.GameEnded = true;
    rt.EndAnswered = true;
}

void DoAnyKey(RuntimeState& rt) {
    Title& title = rt.Seams.AppTitle;
    const std::string previous = title.GetTitle();
    title.SetTitle("VLM");
    // The box's caption is the application's title, which now reads "VLM".
    rt.Seams.Box.ShowAt(IntText(rt, MsgPressAKey), title.GetTitle(), MsgIcon::None, MsgButtons::Ok,
                        100, 100);
    title.SetTitle(previous);
}

void DoTurns(RuntimeState& rt) {
    const uint16_t turns = rt.GetFlag(FlagTurns);
    std::string text = IntText(rt, MsgTakenPrefix) + std::to_string(turns) + IntText(rt, MsgTurn);
    if (turns != 1) text += IntText(rt, MsgPluralS);
    text += IntText(rt, MsgFullStop);
    rt.AddText(text, true);
}

void DoScore(RuntimeState& rt) {
    rt.AddText(IntText(rt, MsgScoredPrefix) + std::to_string(rt.GetFlag(FlagScore)) +
                   IntText(rt, MsgPercent),
               true);
}

void DoCls(RuntimeState& rt) {
    rt.CLS();
}

void DoNewLine(RuntimeState& rt) {
    rt.AddText(PromptMarker, true);
}

void DoPrint(RuntimeState& rt, uint16_t number) {
    rt.AddText(std::to_string(number), false);
}

void DoMes(RuntimeState& rt, uint16_t message) {
    if (const std::string* text = MessageText(rt, message)) rt.AddText(*text, false);
}

void DoMessage(RuntimeState& rt, uint16_t message) {
    if (const std::string* text = MessageText(rt, message)) rt.AddText(*text, true);
}

void DoBG(RuntimeState& rt, uint16_t colour) {
    rt.Output.SetBackground(ColourFromCode(colour));
}

void DoFG(RuntimeState& rt, uint16_t colour) {
    rt.Output.SetTextColour(ColourFromCode(colour));
}

std::chrono::microseconds PauseLength(uint16_t steps) {
    return std::chrono::microseconds(int64_t{steps} * 100);
}

void DoPause(RuntimeState& rt, uint16_t steps) {
    if (!rt.Waits || !rt.Pauser) return;
    // A real wait of about the length the counting loop was meant to take, rather than a busy
    // loop whose length depends on the machine.
    rt.Pauser->Wait(PauseLength(steps));
}

void DoBeep(RuntimeState& rt) {
    rt.Seams.Beeper.Sound();
}

}  // namespace vm
