// Entry listings: columns, keys as words, data items by operand code.
#include <gtest/gtest.h>

#include "language/CompilerFixture.h"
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

}  // namespace
}  // namespace vm
