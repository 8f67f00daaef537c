// The condition condacts.
#include "runtime/Conditions.h"

#include <array>
#include <string>

#include "database/ActionTables.h"
#include "language/Catalogue.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "runtime/RuntimeObserver.h"
#include "runtime/RuntimeState.h"

namespace vm {

namespace {

// The player's location is itself a flag, so whatever changes that flag moves the player for the
// location tests below.
uint16_t Here(const RuntimeState& rt) {
    return rt.GetFlag(FlagLocation);
}
uint16_t LocationOf(const RuntimeState& rt, uint16_t object) {
    return rt.Db.Objects.LocationOf(object);
}

}  // namespace

// The observer hears of message 10 before the box opens, because Show returns only once it is
// answered. The condition holds for Yes alone; every other answer fails it.
bool CheckQuit(RuntimeState& rt) {
    if (rt.Observer) rt.Observer->IntMessageShown(10);
    return rt.Seams.Box.Show(rt.Db.IntMessages.GetMessageText(10), "QUIT", MsgIcon::None,
                             MsgButtons::YesNo) == MsgAnswer::Yes;
}

bool CheckAt(RuntimeState& rt, uint16_t l) {
    return Here(rt) == l;
}
bool CheckNotAt(RuntimeState& rt, uint16_t l) {
    return Here(rt) != l;
}
// Strict, as is CheckAtLess: at location 5, ATGREATER 5 and ATLESS 5 both fail.
bool CheckAtGreater(RuntimeState& rt, uint16_t l) {
    return Here(rt) > l;
}
bool CheckAtLess(RuntimeState& rt, uint16_t l) {
    return Here(rt) < l;
}

// An object is present when it is worn, carried or lying at the player's location. All three cases
// are read from the one location number stored for it.
bool CheckPresent(RuntimeState& rt, uint16_t o) {
    const uint16_t loc = LocationOf(rt, o);
    if (loc == NoneIndex) return false;  // no such object (65535 could also be flag 4)
    return loc == LocWorn || loc == LocCarried || loc == Here(rt);
}
// The plain opposite, so an object that does not exist counts as absent.
bool CheckAbsent(RuntimeState& rt, uint16_t o) {
    return !CheckPresent(rt, o);
}
// Worn and carried are two separate location values, so a worn object fails CheckCarrying and
// passes CheckNotCarrying.
bool CheckWearing(RuntimeState& rt, uint16_t o) {
    return LocationOf(rt, o) == LocWorn;
}
bool CheckNotWearing(RuntimeState& rt, uint16_t o) {
    return !CheckWearing(rt, o);
}
bool CheckCarrying(RuntimeState& rt, uint16_t o) {
    return LocationOf(rt, o) == LocCarried;
}
bool CheckNotCarrying(RuntimeState& rt, uint16_t o) {
    return !CheckCarrying(rt, o);
}

bool CheckZero(RuntimeState& rt, uint16_t f) {
    return rt.GetFlag(f) == 0;
}
bool CheckNotZero(RuntimeState& rt, uint16_t f) {
    return rt.GetFlag(f) != 0;
}
bool CheckOn(RuntimeState& rt, uint16_t b) {
    return rt.GetBulb(b);
}
bool CheckOff(RuntimeState& rt, uint16_t b) {
    return !rt.GetBulb(b);
}

// This and the four tests after it compare a word number with the flag that is reserved for that
// part of the sentence.
bool CheckAdject1(RuntimeState& rt, uint16_t w) {
    return rt.GetFlag(FlagAdjective1) == w;
}
bool CheckAdverb(RuntimeState& rt, uint16_t w) {
    return rt.GetFlag(FlagAdverb) == w;
}
bool CheckPreposition(RuntimeState& rt, uint16_t w) {
    return rt.GetFlag(FlagPreposition) == w;
}
bool CheckNoun2(RuntimeState& rt, uint16_t w) {
    return rt.GetFlag(FlagNoun2) == w;
}
bool CheckAdject2(RuntimeState& rt, uint16_t w) {
    return rt.GetFlag(FlagAdjective2) == w;
}

// Each check reseeds the generator and draws once, so asking twice may give two answers. The
// comparison includes equality: with p 30, a draw of 30 holds and 31 fails.
bool CheckChance(RuntimeState& rt, uint16_t p) {
    rt.Seams.Rng.Reseed();
    return p >= rt.Seams.Rng.Below(100);
}

// Both ends are excluded: the bounds 3 and 7 hold at 4, 5 and 6. With equal, adjacent or reversed
// bounds no location fits.
bool CheckAtBetween(RuntimeState& rt, uint16_t a, uint16_t b) {
    return a < Here(rt) && Here(rt) < b;
}

// The trace line gives the location found, whatever the outcome. It is put together only when
// tracing is on, which saves the string work otherwise.
bool CheckIsAt(RuntimeState& rt, uint16_t o, uint16_t l) {
    const uint16_t loc = LocationOf(rt, o);
    if (rt.Traces)
        rt.TraceLine("*** object " + std::to_string(o) + " is at location " + std::to_string(loc) +
                     "***");
    return loc == l;
}
// Goes through CheckIsAt so that the same trace line is written; comparing directly here would
// lose it.
bool CheckIsNotAt(RuntimeState& rt, uint16_t o, uint16_t l) {
    return !CheckIsAt(rt, o, l);
}

// The trace shows the value the flag holds, not the one asked for, so a failed EQ tells what was
// there instead.
bool CheckEq(RuntimeState& rt, uint16_t f, uint16_t v) {
    const uint16_t value = rt.GetFlag(f);
    if (rt.Traces)
        rt.TraceLine("***Flag " + std::to_string(f) + " equals " + std::to_string(value) + "***");
    return value == v;
}
bool CheckNotEq(RuntimeState& rt, uint16_t f, uint16_t v) {
    return !CheckEq(rt, f, v);
}
// Strict, as is CheckLessThan, and without a trace line: a flag at 5 fails both GREATER 5 and
// LESSTHAN 5.
bool CheckGreater(RuntimeState& rt, uint16_t f, uint16_t v) {
    return rt.GetFlag(f) > v;
}
bool CheckLessThan(RuntimeState& rt, uint16_t f, uint16_t v) {
    return rt.GetFlag(f) < v;
}

// The second item is another flag's number, not a value: with flags 3 and 4 both at 7, SAME 3 4
// holds.
bool CheckSame(RuntimeState& rt, uint16_t f, uint16_t g) {
    const uint16_t vf = rt.GetFlag(f), vg = rt.GetFlag(g);
    if (rt.Traces)
        rt.TraceLine("*** Flag " + std::to_string(f) + " = " + std::to_string(vf) + ", Flag " +
                     std::to_string(g) + " = " + std::to_string(vg) + "***");
    return vf == vg;
}
bool CheckNotSame(RuntimeState& rt, uint16_t f, uint16_t g) {
    return !CheckSame(rt, f, g);
}
bool CheckLess(RuntimeState& rt, uint16_t f, uint16_t g) {
    return rt.GetFlag(f) < rt.GetFlag(g);
}
bool CheckMore(RuntimeState& rt, uint16_t f, uint16_t g) {
    return rt.GetFlag(f) > rt.GetFlag(g);
}

// Evaluating has effects: QUIT opens a box, CHANCE reseeds and draws, and six conditions may write
// a trace line. So a caller should evaluate a condact once and keep the answer.
bool CheckCondition(RuntimeState& rt, const MGameCondAct& c) {
    const uint16_t a = c.Data1, b = c.Data2;
    switch (c.Opcode) {
        case op::QUIT:
            return CheckQuit(rt);
        case op::AT:
            return CheckAt(rt, a);
        case op::NOTAT:
            return CheckNotAt(rt, a);
        case op::ATGREATER:
            return CheckAtGreater(rt, a);
        case op::ATLESS:
            return CheckAtLess(rt, a);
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
        case op::ZERO:
            return CheckZero(rt, a);
        case op::NOTZERO:
            return CheckNotZero(rt, a);
        case op::ON:
            return CheckOn(rt, a);
        case op::OFF:
            return CheckOff(rt, a);
        case op::ADJECT1:
            return CheckAdject1(rt, a);
        case op::ADVERB:
            return CheckAdverb(rt, a);
        case op::PREPOSITION:
            return CheckPreposition(rt, a);
        case op::NOUN2:
            return CheckNoun2(rt, a);
        case op::ADJECT2:
            return CheckAdject2(rt, a);
        case op::CHANCE:
            return CheckChance(rt, a);
        case op::ATBETWEEN:
            return CheckAtBetween(rt, a, b);
        case op::ISAT:
            return CheckIsAt(rt, a, b);
        case op::ISNOTAT:
            return CheckIsNotAt(rt, a, b);
        case op::EQ:
            return CheckEq(rt, a, b);
        case op::NOTEQ:
            return CheckNotEq(rt, a, b);
        case op::GREATER:
            return CheckGreater(rt, a, b);
        case op::LESSTHAN:
            return CheckLessThan(rt, a, b);
        case op::SAME:
            return CheckSame(rt, a, b);
        case op::NOTSAME:
            return CheckNotSame(rt, a, b);
        case op::LESS:
            return CheckLess(rt, a, b);
        case op::MORE:
            return CheckMore(rt, a, b);
        default:
            return true;
    }
}

// The position in the table is the opcode less one: 1 gives "Quit", 22 gives "AtBetween" and 32
// gives "More". Inserting a name shifts every later one. The views point at string literals, so
// they stay valid after the call.
std::string_view ConditionName(int32_t opcode) {
    static constexpr std::array<std::string_view, 32> names = {
        "Quit",      "At",         "NotAt",    "AtGreater",   "AtLess", "Present", "Absent",
        "Wearing",   "NotWearing", "Carrying", "NotCarrying", "Zero",   "NotZero", "On",
        "Off",       "Adject1",    "Adverb",   "Preposition", "Noun2",  "Adject2", "Chance",
        "AtBetween", "IsAt",       "IsNotAt",  "Eq",          "NotEq",  "Greater", "LessThan",
        "Same",      "NotSame",    "Less",     "More"};
    if (opcode < 1 || opcode > 32) return {};
    return names[static_cast<size_t>(opcode - 1)];
}

}  // namespace vm
