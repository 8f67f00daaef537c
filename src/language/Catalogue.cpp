// The catalogue's two parallel tables and the lookups over them.
#include "language/Catalogue.h"

#include <algorithm>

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

namespace {
// The opcodes of the keywords of each length and first letter, in the order FindKeyword
// searches them: the entry compiler looks up every token of every entry a game holds.
struct KeywordIndex {
    // At most 7 keywords share a length and a first letter; a 0 ends each list.
    static constexpr size_t Lengths = 12, Letters = 26, Room = 8;
    std::array<std::array<std::array<int, Room>, Letters>, Lengths> opcodes{};
    KeywordIndex() {
        const auto add = [this](std::string_view keyword, int opcode) {
            auto& slot = opcodes[keyword.size()][static_cast<size_t>(keyword[0] - 'A')];
            *std::find(slot.begin(), slot.end(), 0) = opcode;
        };
        for (int i = 0; i < ActionCount; ++i)
            add(KeywordTable[ConditionCount + i], ActionOpcodeBase + i + 1);
        for (int i = 0; i < ConditionCount; ++i) add(KeywordTable[i], i + 1);
    }
};
}  // namespace

int FindKeyword(std::string_view token) {
    // Actions first, then conditions; keywords are distinct, so the order settles nothing
    // but is kept as the language has always searched.
    static const KeywordIndex index;
    if (token.empty() || token.size() >= KeywordIndex::Lengths || token[0] < 'A' || token[0] > 'Z')
        return 0;
    for (const int opcode : index.opcodes[token.size()][static_cast<size_t>(token[0] - 'A')]) {
        if (opcode == 0) break;
        if (KeywordOf(opcode) == token) return opcode;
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
