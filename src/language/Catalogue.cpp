// The catalogue's two parallel tables and the lookups over them.
#include "language/Catalogue.h"

namespace vm {

// clang-format off
const std::array<std::string_view, CatalogueSize> KeywordTable = {
    // Conditions, opcodes 1..32.
    "QUIT", "AT", "NOTAT", "ATGREATER", "ATLESS", "PRESENT", "ABSENT", "WEARING", "NOTWEARING",
    "CARRYING", "NOTCARRYING", "ZERO", "NOTZERO", "ON", "OFF", "ADJECT1", "ADVERB",
    "PREPOSITION", "NOUN2", "ADJECT2", "CHANCE", "ATBETWEEN", "ISAT", "ISNOTAT", "EQ", "NOTEQ",
    "GREATER", "LESSTHAN", "SAME", "NOTSAME", "LESS", "MORE",
    // Actions, opcodes 101..164.
    "DROPALL", "AUTOG", "AUTOD", "AUTOW", "AUTOR", "WHATO", "TURNS", "SCORE", "CLS", "NEWLINE",
    "LISTOBJ", "INVEN", "DESC", "DONE", "NOTDONE", "END", "SAVE", "LOAD", "ANYKEY", "NEWTEXT",
    "GET", "DROP", "WEAR", "REMOVE", "CREATE", "DESTROY", "PUTO", "AUTOP", "AUTOT", "SET",
    "CLEAR", "TURNON", "TURNOFF", "RANDOM", "MOVE", "GOTO", "WEIGHT", "PRINT", "MES", "MESSAGE",
    "INTMESS", "BG", "FG", "LISTAT", "PAUSE", "TABLE", "DOALL", "SWAP", "PLACE", "PUTIN",
    "TAKEOUT", "COPYOO", "COPYOF", "COPYFO", "PLUS", "MINUS", "ADD", "SUB", "COPYFF", "BEEP",
    "ABILITY", "EXAMINE", "AUTOE", "LET",
};

const std::array<std::string_view, CatalogueSize> OperandCodeTable = {
    // QUIT..ATLESS
    "00", "01", "01", "01", "01",
    // PRESENT..NOTCARRYING
    "04", "04", "04", "04", "04", "04",
    // ZERO NOTZERO ON OFF
    "07", "07", "08", "08",
    // ADJECT1 ADVERB PREPOSITION NOUN2 ADJECT2 CHANCE
    "09", "09", "09", "09", "09", "06",
    // ATBETWEEN ISAT ISNOTAT
    "11", "41", "41",
    // EQ NOTEQ GREATER LESSTHAN
    "76", "76", "76", "76",
    // SAME NOTSAME LESS MORE
    "77", "77", "77", "77",
    // DROPALL..NEWTEXT (20 actions without data)
    "00", "00", "00", "00", "00", "00", "00", "00", "00", "00",
    "00", "00", "00", "00", "00", "00", "00", "00", "00", "00",
    // GET DROP WEAR REMOVE CREATE DESTROY
    "04", "04", "04", "04", "04", "04",
    // PUTO AUTOP AUTOT
    "01", "01", "01",
    // SET CLEAR TURNON TURNOFF RANDOM MOVE
    "07", "07", "08", "08", "07", "07",
    // GOTO WEIGHT PRINT
    "01", "07", "07",
    // MES MESSAGE INTMESS BG FG LISTAT PAUSE TABLE DOALL
    "02", "02", "03", "06", "06", "04", "06", "05", "01",
    // SWAP PLACE PUTIN TAKEOUT COPYOO COPYOF COPYFO
    "44", "41", "41", "41", "44", "47", "74",
    // PLUS MINUS ADD SUB COPYFF BEEP ABILITY
    "76", "76", "77", "77", "77", "66", "66",
    // EXAMINE AUTOE LET
    "04", "00", "76",
};
// clang-format on

bool IsCondition(int opcode) {
    return opcode >= 1 && opcode <= ConditionCount;
}

bool IsAction(int opcode) {
    return opcode > ActionOpcodeBase && opcode <= ActionOpcodeBase + ActionCount;
}

bool IsKnownOpcode(int opcode) {
    return IsCondition(opcode) || IsAction(opcode);
}

namespace {

// Row of an opcode in the parallel tables, or -1.
int RowOf(int opcode) {
    if (IsCondition(opcode)) return opcode - 1;
    if (IsAction(opcode)) return ConditionCount + opcode - ActionOpcodeBase - 1;
    return -1;
}

bool IsTwoDigitCode(std::string_view code) {
    return code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9';
}

}  // namespace

int FindKeyword(std::string_view token) {
    // Actions first, then conditions; keywords are distinct, so the order settles nothing
    // but is kept as the language has always searched.
    for (int i = 0; i < ActionCount; ++i) {
        if (KeywordTable[ConditionCount + i] == token) return ActionOpcodeBase + i + 1;
    }
    for (int i = 0; i < ConditionCount; ++i) {
        if (KeywordTable[i] == token) return i + 1;
    }
    return 0;
}

std::string_view KeywordOf(int opcode) {
    const int row = RowOf(opcode);
    return row < 0 ? std::string_view{} : KeywordTable[row];
}

std::string_view OperandCodeOf(int opcode) {
    const int row = RowOf(opcode);
    return row < 0 ? std::string_view{"00"} : OperandCodeTable[row];
}

int DataItemCount(std::string_view operandCode) {
    if (!IsTwoDigitCode(operandCode)) return 0;
    const int value = (operandCode[0] - '0') * 10 + (operandCode[1] - '0');
    if (value == 0) return 0;
    return value <= 10 ? 1 : 2;
}

int OperandKindOf(std::string_view operandCode, int item) {
    if (!IsTwoDigitCode(operandCode)) return KindNone;
    if (DataItemCount(operandCode) == 2 && item == 1) return operandCode[0] - '0';
    return operandCode[1] - '0';
}

WordType WordTypeOfOperand(int opcode) {
    switch (opcode) {
        case op::ADJECT1:
        case op::ADJECT2:
            return WordType::Adjective;
        case op::ADVERB:
            return WordType::Adverb;
        case op::PREPOSITION:
            return WordType::Preposition;
        case op::NOUN2:
            return WordType::Noun;
        default:
            return WordType::None;
    }
}

}  // namespace vm
