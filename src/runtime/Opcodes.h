// The opcodes the executor dispatches on: conditions 1..32 and actions 101..164, in the order
// of the condact keywords.
#pragma once

#include <cstdint>

namespace vm::op {

// Numbers the conditions and actions in two separate runs. Only the first name of a run has a
// written value and the rest count up from it, so a name inserted in the middle shifts every later
// opcode of its run. The First and Last names are aliases that mark the ends.
enum : int32_t {
    Quit = 1, At, NotAt, AtGreater, AtLess, Present, Absent, Wearing, NotWearing, Carrying,
    NotCarrying, Zero, NotZero, On, Off, Adject1, Adverb, Preposition, Noun2, Adject2, Chance,
    AtBetween, IsAt, IsNotAt, Eq, NotEq, Greater, LessThan, Same, NotSame, Less, More,
    LastCondition = More,

    DropAll = 101, Autog, Autod, Autow, Autor, Whato, Turns, Score, Cls, NewLine, ListObj, Inven,
    Desc, Done, NotDone, End, Save, Load, AnyKey, NewText, Get, Drop, Wear, Remove, Create,
    Destroy, Puto, Autop, Autot, Set, Clear, TurnOn, TurnOff, Random, Move, GoTo, Weight, Print,
    Mes, Message, IntMess, BG, FG, ListAt, Pause, Table, DoAll, Swap, Place, PutIn, TakeOut,
    CopyOO, CopyOF, CopyFO, Plus, Minus, Add, Sub, CopyFF, Beep, Ability, Examine, Autoe, Let,
    FirstAction = DropAll,
    LastAction = Let,
};

// Fails the build when an action is added or removed, but not when two change places.
static_assert(LastAction == 164);

}  // namespace vm::op
