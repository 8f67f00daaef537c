// Entry listings: columns, keys as words, data items by operand code.
#include <gtest/gtest.h>

#include "fakes/Fakes.h"
#include "language/CompilerFixture.h"
#include "language/EntryCompiler.h"
#include "language/EntryListing.h"

namespace vm {
namespace {

using Lines = std::vector<std::string>;

MGameTableEntry Entry(uint16_t verb, uint16_t noun, std::vector<MGameCondAct> condacts) {
    MGameTableEntry e;
    e.Verb = verb;
    e.Noun = noun;
    e.TableEntry = std::move(condacts);
    return e;
}

TEST(EntryListing, AnyWordKeysAndDataByOperandCode) {
    GameDatabase db;
    const auto lines = ListEntry(Entry(0, 0, {{139, 5, 0}, {114, 7, 7}}), db.Vocabulary);
    EXPECT_EQ(lines,
              (Lines{"*          *          MES        5", std::string(22, ' ') + "DONE       "}));
}

TEST(EntryListing, KeysAsWordsAndLongKeywordsKeptWhole) {
    GameDatabase db;
    testing::FillSmallGame(db);
    EXPECT_EQ(
        ListEntry(Entry(20, 9, {{11, 3, 0}, {155, 3, 65535}}), db.Vocabulary),
        (Lines{"TAKE       LAMP       NOTCARRYING 3", "                      PLUS       3 65535"}));
    // 9 is a noun, not a verb; 20 is no noun: both columns stay blank. 65535 is "#".
    EXPECT_EQ(ListEntry(Entry(9, 65535, {{114, 0, 0}}), db.Vocabulary),
              (Lines{"           #          DONE       "}));
    EXPECT_EQ(ListEntry(Entry(65535, 20, {{114, 0, 0}}), db.Vocabulary)[0].substr(0, 22),
              "#                     ");
}

TEST(EntryListing, DamagedEntriesStayVisible) {
    GameDatabase db;
    // An opcode no condact has shows its number and both values.
    EXPECT_EQ(ListEntry(Entry(0, 0, {{50, 1, 2}}), db.Vocabulary),
              (Lines{"*          *          ?50        1 2"}));
    // An entry without condacts still shows its keys.
    EXPECT_EQ(ListEntry(Entry(0, 65535, {}), db.Vocabulary), (Lines{"*          #          "}));
}

// The entry box of Modify Entry shows this text: compiled again, it gives the same entry.
TEST(EntryText, CompilesBackToTheSameEntry) {
    GameDatabase db;
    testing::FillSmallGame(db);
    testing::FakeTrace trace;
    for (const char* typed : {"DONE", "  PRESENT 3   AT 5 GET 3 MES 12 DONE ",
                              "PLUS 3 -1 SET $FF ADJECT1 4 NOUN2 9", "NOTCARRYINGX 3 LISTOBJ"}) {
        const auto entry = CompileEntry(typed, 20, 9, db, trace);
        ASSERT_TRUE(entry) << typed;
        const std::string text = EntryText(*entry);
        const auto again = CompileEntry(text, 20, 9, db, trace);
        ASSERT_TRUE(again) << text;
        EXPECT_EQ(*again, *entry) << text;
    }
    EXPECT_EQ(EntryText(Entry(0, 0, {{2, 5, 0}, {155, 3, 65535}, {114, 0, 0}})),
              "AT 5 PLUS 3 65535 DONE");
}

// What the compiler cannot make is written as tokens it refuses, never dropped.
TEST(EntryText, DamagedEntriesAreRefusedWhenCompiledAgain) {
    GameDatabase db;
    testing::FillSmallGame(db);
    testing::FakeTrace trace;
    struct Case {
        MGameTableEntry entry;
        const char* text;
        const char* refusal;
    } cases[] = {
        {Entry(0, 0, {{50, 1, 2}}), "?50 1 2", "?50 not matched"},
        {Entry(0, 0, {{114, 7, 0}}), "DONE 7", "7 not matched"},
        {Entry(0, 0, {{139, 12, 4}}), "MES 12 4", "4 not matched"},
        {Entry(0, 0, {}), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntryText(c.entry), c.text);
        std::string refusal;
        EXPECT_FALSE(CompileEntry(c.text, 0, 0, db, trace, &refusal)) << c.text;
        if (*c.refusal) {
            EXPECT_EQ(refusal, c.refusal);
        }
    }
}

}  // namespace
}  // namespace vm
