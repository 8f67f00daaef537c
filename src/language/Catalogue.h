// The condact catalogue: the 96 keywords of the game language, their opcodes, the operand
// codes that say how many data items each takes and of which kind, and which actions can fail.
// The compiler, the executor and the editor's listings all read it from here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/Vocabulary.h"

namespace vm {

inline constexpr int ConditionCount = 32;
inline constexpr int ActionCount = 64;
inline constexpr int CatalogueSize = ConditionCount + ActionCount;
// An action's opcode is this plus its position among the actions (101..164).
inline constexpr int ActionOpcodeBase = 100;

// Rows 1..32 are the conditions, rows 33..96 the actions, in opcode order.
extern const std::array<std::string_view, CatalogueSize> KeywordTable;
extern const std::array<std::string_view, CatalogueSize> OperandCodeTable;

// The kind of one data item: the digits of an operand code.
enum OperandKind : int {
    KindNone = 0,
    KindLocation = 1,
    KindMessage = 2,
    KindIntMess = 3,
    KindObject = 4,
    KindTable = 5,
    KindNumber = 6,
    KindFlag = 7,
    KindBulb = 8,
    KindWord = 9,
};

// Every opcode by its keyword, for code that dispatches on them.
namespace op {
inline constexpr int QUIT = 1;
inline constexpr int AT = 2;
inline constexpr int NOTAT = 3;
inline constexpr int ATGREATER = 4;
inline constexpr int ATLESS = 5;
inline constexpr int PRESENT = 6;
inline constexpr int ABSENT = 7;
inline constexpr int WEARING = 8;
inline constexpr int NOTWEARING = 9;
inline constexpr int CARRYING = 10;
inline constexpr int NOTCARRYING = 11;
inline constexpr int ZERO = 12;
inline constexpr int NOTZERO = 13;
inline constexpr int ON = 14;
inline constexpr int OFF = 15;
inline constexpr int ADJECT1 = 16;
inline constexpr int ADVERB = 17;
inline constexpr int PREPOSITION = 18;
inline constexpr int NOUN2 = 19;
inline constexpr int ADJECT2 = 20;
inline constexpr int CHANCE = 21;
inline constexpr int ATBETWEEN = 22;
inline constexpr int ISAT = 23;
inline constexpr int ISNOTAT = 24;
inline constexpr int EQ = 25;
inline constexpr int NOTEQ = 26;
inline constexpr int GREATER = 27;
inline constexpr int LESSTHAN = 28;
inline constexpr int SAME = 29;
inline constexpr int NOTSAME = 30;
inline constexpr int LESS = 31;
inline constexpr int MORE = 32;
inline constexpr int DROPALL = 101;
inline constexpr int AUTOG = 102;
inline constexpr int AUTOD = 103;
inline constexpr int AUTOW = 104;
inline constexpr int AUTOR = 105;
inline constexpr int WHATO = 106;
inline constexpr int TURNS = 107;
inline constexpr int SCORE = 108;
inline constexpr int CLS = 109;
inline constexpr int NEWLINE = 110;
inline constexpr int LISTOBJ = 111;
inline constexpr int INVEN = 112;
inline constexpr int DESC = 113;
inline constexpr int DONE = 114;
inline constexpr int NOTDONE = 115;
inline constexpr int END = 116;
inline constexpr int SAVE = 117;
inline constexpr int LOAD = 118;
inline constexpr int ANYKEY = 119;
inline constexpr int NEWTEXT = 120;
inline constexpr int GET = 121;
inline constexpr int DROP = 122;
inline constexpr int WEAR = 123;
inline constexpr int REMOVE = 124;
inline constexpr int CREATE = 125;
inline constexpr int DESTROY = 126;
inline constexpr int PUTO = 127;
inline constexpr int AUTOP = 128;
inline constexpr int AUTOT = 129;
inline constexpr int SET = 130;
inline constexpr int CLEAR = 131;
inline constexpr int TURNON = 132;
inline constexpr int TURNOFF = 133;
inline constexpr int RANDOM = 134;
inline constexpr int MOVE = 135;
inline constexpr int GOTO = 136;
inline constexpr int WEIGHT = 137;
inline constexpr int PRINT = 138;
inline constexpr int MES = 139;
inline constexpr int MESSAGE = 140;
inline constexpr int INTMESS = 141;
inline constexpr int BG = 142;
inline constexpr int FG = 143;
inline constexpr int LISTAT = 144;
inline constexpr int PAUSE = 145;
inline constexpr int TABLE = 146;
inline constexpr int DOALL = 147;
inline constexpr int SWAP = 148;
inline constexpr int PLACE = 149;
inline constexpr int PUTIN = 150;
inline constexpr int TAKEOUT = 151;
inline constexpr int COPYOO = 152;
inline constexpr int COPYOF = 153;
inline constexpr int COPYFO = 154;
inline constexpr int PLUS = 155;
inline constexpr int MINUS = 156;
inline constexpr int ADD = 157;
inline constexpr int SUB = 158;
inline constexpr int COPYFF = 159;
inline constexpr int BEEP = 160;
inline constexpr int ABILITY = 161;
inline constexpr int EXAMINE = 162;
inline constexpr int AUTOE = 163;
inline constexpr int LET = 164;
}  // namespace op

// The actions that can fail, and what a failure sets besides failing the entry: Done (no
// further entry of the table runs) and NewText (the rest of the typed line is dropped too, as
// after a move). Every other action succeeds, whatever its routine answers.
struct FailingAction {
    int Opcode;
    bool FailSetsDone;
    bool FailSetsNewText;
};
inline constexpr std::array<FailingAction, 10> FailingActions = {{
    {op::AUTOG, true, true},
    {op::AUTOD, true, true},
    {op::AUTOW, true, true},
    {op::AUTOR, true, true},
    {op::AUTOE, false, false},
    {op::GET, true, true},
    {op::DROP, true, true},
    {op::WEAR, true, true},
    {op::REMOVE, true, true},
    {op::MOVE, true, false},
}};
// The row of an action that can fail; nullptr for every other opcode.
constexpr const FailingAction* FindFailingAction(int opcode) {
    for (const FailingAction& a : FailingActions)
        if (a.Opcode == opcode) return &a;
    return nullptr;
}

bool IsCondition(int opcode);  // 1..32
bool IsAction(int opcode);     // 101..164
bool IsKnownOpcode(int opcode);

// Exact, case-sensitive; the whole text must equal a keyword. 0 when none does.
int FindKeyword(std::string_view token);
// "" for an opcode outside 1..32 and 101..164 (a damaged file can hold one).
std::string_view KeywordOf(int opcode);
// "00" for an opcode outside the catalogue, so nothing reads data items for it.
std::string_view OperandCodeOf(int opcode);
// 0, 1 or 2 by the code's decimal value: 0 none, 1..10 one, above 10 two.
int DataItemCount(std::string_view operandCode);
// Item 1 or 2; for a one-item code the second digit.
int OperandKindOf(std::string_view operandCode, int item);
// What a condact does, in a sentence or three of Markdown that names its data items as
// OperandName does; "" for an opcode outside the catalogue.
std::string_view SummaryOf(int opcode);
// The name of data item `item` (1 or 2) as the guide writes it: its kind ("flag", "object",
// "intmess"), or for a word its type ("adjective"), with 1 and 2 after it when both items are
// of one kind ("flag1", "flag2"); "" for an item the condact does not take.
std::string OperandName(int opcode, int item);
// The guide's list of every condact, in Markdown, made from the catalogue and the summaries;
// docs/LANGUAGE.md holds it as made here.
std::string CondactReference();

// The vocabulary word type a word operand of this condition names (Adjective, Adverb,
// Preposition, Noun); None for condacts without a word operand.
WordType WordTypeOfOperand(int opcode);

}  // namespace vm
