// The condact catalogue: lookups by keyword and opcode, and the operand-code rules.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "language/Catalogue.h"

namespace vm {
namespace {

// A miss answers 0, which works as "not found" because no condact has opcode 0. The near misses
// guard the exact comparison: "DON" and "DONEX" would pass a prefix test, "done" a test without
// regard to case. LESS (31) and LESSTHAN (28) share a beginning and must still be told apart.
TEST(Catalogue, FindKeywordMatchesWholeTextExactly) {
    const struct {
        std::string_view token;
        int opcode;
    } cases[] = {
        {"DONE", 114},  {"AT", 2},        {"LESS", 31}, {"LESSTHAN", 28},    {"QUIT", 1},
        {"MORE", 32},   {"DROPALL", 101}, {"LET", 164}, {"NOTCARRYING", 11}, {"PREPOSITION", 18},
        {"AUTOE", 163}, {"TABLE", 146},   {"done", 0},  {"DON", 0},          {"DONEX", 0},
        {"DONE ", 0},   {"", 0},          {"Done", 0},  {"NOTCARRYINGX", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FindKeyword(c.token), c.opcode) << c.token;
}

TEST(Catalogue, KeywordOfOpcode) {
    EXPECT_EQ(KeywordOf(146), "TABLE");
    EXPECT_EQ(KeywordOf(164), "LET");
    EXPECT_EQ(KeywordOf(101), "DROPALL");
    EXPECT_EQ(KeywordOf(32), "MORE");
    EXPECT_EQ(KeywordOf(1), "QUIT");
    // Opcodes no condact has (a damaged table file may hold them) have no keyword and no data.
    for (int unused : {0, -1, 33, 50, 100, 165, 65535}) {
        // The sample covers both sides of each opcode block: 0 and 33 lie around 1 to 32, 100 and
        // 165 around 101 to 164. The answers are an empty keyword and "00", so a caller can print
        // or measure a damaged entry without testing the opcode first.
        EXPECT_EQ(KeywordOf(unused), "") << unused;
        EXPECT_EQ(OperandCodeOf(unused), "00") << unused;
        EXPECT_FALSE(IsKnownOpcode(unused)) << unused;
    }
}

// Walks the table row by row and goes from keyword to opcode and back, so a row inserted, dropped
// or moved shows up as a shifted opcode.
TEST(Catalogue, EveryRowRoundTripsAndIsWellFormed) {
    std::set<std::string_view> keywords, codes;
    int conditions = 0, actions = 0;
    for (int row = 0; row < CatalogueSize; ++row) {
        const std::string_view kw = KeywordTable[row];
        const int opcode = FindKeyword(kw);
        // Rows 0 to 31 are opcodes 1 to 32 and later rows start again at 101: row 31 gives 32
        // (MORE), row 32 gives 101 (DROPALL), row 95 gives 164 (LET).
        EXPECT_EQ(opcode, row < 32 ? row + 1 : row - 32 + 101) << kw;
        EXPECT_EQ(KeywordOf(opcode), kw);
        EXPECT_EQ(OperandCodeOf(opcode), OperandCodeTable[row]);
        // The entry tokeniser cuts words to 11 characters, so a longer keyword could not be
        // matched in an entry's text.
        EXPECT_LE(kw.size(), 11u);
        for (char ch : kw) EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'));
        keywords.insert(kw);
        codes.insert(OperandCodeTable[row]);
        conditions += IsCondition(opcode);
        actions += IsAction(opcode);
    }
    EXPECT_EQ(keywords.size(), 96u);
    EXPECT_EQ(conditions, 32);
    EXPECT_EQ(actions, 64);
    // Compared as whole sets, so a code new to the table fails here just as one that has dropped
    // out of it.
    const std::set<std::string_view> used = {"00", "01", "02", "03", "04", "05", "06", "07", "08",
                                             "09", "11", "41", "44", "47", "66", "74", "76", "77"};
    EXPECT_EQ(codes, used);
}

// Each digit is the kind of one data item, in the order written. SWAP is "44" and the compiler
// tests two objects for it; TABLE is "05", a single item tested as a table.
TEST(Catalogue, OperandCodesOfSampleRows) {
    const struct {
        int opcode;
        std::string_view code;
    } cases[] = {
        {op::QUIT, "00"},    {op::ATLESS, "01"},   {op::NOTCARRYING, "04"}, {op::ZERO, "07"},
        {op::OFF, "08"},     {op::NOUN2, "09"},    {op::CHANCE, "06"},      {op::ATBETWEEN, "11"},
        {op::ISNOTAT, "41"}, {op::LESSTHAN, "76"}, {op::MORE, "77"},        {op::NEWTEXT, "00"},
        {op::GET, "04"},     {op::AUTOT, "01"},    {op::TURNOFF, "08"},     {op::GOTO, "01"},
        {op::PRINT, "07"},   {op::MESSAGE, "02"},  {op::INTMESS, "03"},     {op::PAUSE, "06"},
        {op::TABLE, "05"},   {op::DOALL, "01"},    {op::SWAP, "44"},        {op::TAKEOUT, "41"},
        {op::COPYOF, "47"},  {op::COPYFO, "74"},   {op::MINUS, "76"},       {op::COPYFF, "77"},
        {op::ABILITY, "66"}, {op::EXAMINE, "04"},  {op::AUTOE, "00"},       {op::LET, "76"},
    };
    for (const auto& c : cases) EXPECT_EQ(OperandCodeOf(c.opcode), c.code) << c.opcode;
}

// As a number, the code gives 0 items for 0, one for 1 to 10 and two from 11 up. With one item the
// kind is the second digit whichever item is asked for, so "06" answers 6 twice; "76" answers 7,
// then 6.
TEST(Catalogue, DataItemsAndKindsFromOperandCode) {
    const struct {
        std::string_view code;
        int count, kind1, kind2;
    } cases[] = {
        {"00", 0, 0, 0},
        {"06", 1, 6, 6},
        {"01", 1, 1, 1},
        {"09", 1, 9, 9},
        {"10", 1, 0, 0},  // ten is still one item; its kind is the second digit
        {"11", 2, 1, 1},
        {"76", 2, 7, 6},
        {"41", 2, 4, 1},
        {"47", 2, 4, 7},
        {"74", 2, 7, 4},
        // Not a two-digit code: no data at all.
        {"", 0, 0, 0},
        {"7", 0, 0, 0},
        {"7x", 0, 0, 0},
        {"123", 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataItemCount(c.code), c.count) << c.code;
        EXPECT_EQ(OperandKindOf(c.code, 1), c.kind1) << c.code;
        EXPECT_EQ(OperandKindOf(c.code, 2), c.kind2) << c.code;
    }
}

TEST(Catalogue, WordOperandTypes) {
    EXPECT_EQ(WordTypeOfOperand(op::ADJECT1), WordType::Adjective);
    EXPECT_EQ(WordTypeOfOperand(op::ADJECT2), WordType::Adjective);
    EXPECT_EQ(WordTypeOfOperand(op::ADVERB), WordType::Adverb);
    EXPECT_EQ(WordTypeOfOperand(op::PREPOSITION), WordType::Preposition);
    EXPECT_EQ(WordTypeOfOperand(op::NOUN2), WordType::Noun);
    EXPECT_EQ(WordTypeOfOperand(op::AT), WordType::None);
    // Exactly the rows with code "09" take a word.
    for (int row = 0; row < CatalogueSize; ++row) {
        const int opcode = FindKeyword(KeywordTable[row]);
        // Compares two yes/no answers, so it fails both for a "09" row without a word type and for
        // a word type on a row with another code.
        EXPECT_EQ(WordTypeOfOperand(opcode) != WordType::None, OperandCodeTable[row] == "09")
            << opcode;
    }
}

}  // namespace
}  // namespace vm
