// The delete-word procedure: what it asks, in which order, and what each answer leaves in the
// objects, exits, action tables and vocabulary.
#include <gtest/gtest.h>

#include "editor/Delword.h"
#include "fakes/FakeDialog.h"
#include "fakes/Fakes.h"
#include "language/Catalogue.h"

namespace vm {
namespace {

using testing::ShownBox;

const ShownBox kNotDeleted{"Word NOT Deleted", "Information", MsgIcon::Information, MsgButtons::Ok};
const ShownBox kDeleted{"Word Deleted", "Information", MsgIcon::Information, MsgButtons::Ok};
const ShownBox kObjectsReset{
    "If the noun or adjective field of an object referenced this word,\n\rit has been reset.",
    "Information", MsgIcon::Information, MsgButtons::Ok};
const ShownBox kExitsQuestion{
    "The word you are about to delete is a movement noun,\n\r"
    "which has no synonyms, and is used to indicate an exit\n\r"
    "from one or more locations, in the connections table.\n\n\r"
    "Deleting this word would reset the connections.\n\n\r"
    "Do you want to delete this word?",
    "Question", MsgIcon::Question, MsgButtons::YesNo};
const ShownBox kExitsReset{"Any connections which used this word have been reset", "Information",
                           MsgIcon::Information, MsgButtons::Ok};
const ShownBox kTablesQuestion{
    "The word you are about to delete is used in one or\n\r"
    "more of the Action Tables in this game, either as\n\r"
    "the verb or noun of an entry, or is referenced by\n\r"
    "one of the Vocabulary conditions, such as 'ADJECT1'\n\r"
    "Deleting this word would delete the entries concerned.\n\n\r"
    "Do you want to delete this word?",
    "Question", MsgIcon::Question, MsgButtons::YesNo};

struct DeleteWordFixture : ::testing::Test {
    GameDatabase db;
    testing::FakeMessageBox box;
    testing::FakeDialog<ClashState> clashDlg;
    ClashState clash;

    void Object(uint16_t number, uint16_t noun, uint16_t adjective, const char* name) {
        ASSERT_EQ(
            db.Objects.Add(number, 0, noun, adjective, 1, 0, name, "", false, false, false, 0, ""),
            0);
    }
    void Location(uint16_t number, std::initializer_list<std::pair<int, uint16_t>> exits) {
        ExitArray e{};
        for (auto [k, to] : exits) e[k - 1] = to;
        db.Locations.AddLocation(number, "", e);
    }
    MGameTableEntry& Entry(uint16_t table, uint16_t verb, uint16_t noun,
                           std::vector<MGameCondAct> condacts = {}) {
        uint16_t t = db.Tables.FindTable(table);
        if (t == NoneIndex) {
            MGameTable fresh;
            fresh.Number = table;
            db.Tables.AppendTable(fresh);
            t = db.Tables.FindTable(table);
        }
        MGameTableEntry e;
        e.Verb = verb;
        e.Noun = noun;
        e.TableEntry = std::move(condacts);
        db.Tables.TableAt(t).Table.push_back(std::move(e));
        return db.Tables.TableAt(t).Table.back();
    }
    std::vector<std::pair<uint16_t, uint16_t>> Keys(uint16_t table) const {
        std::vector<std::pair<uint16_t, uint16_t>> keys;
        for (const auto& e : db.Tables.TableAt(db.Tables.FindTable(table)).Table) {
            keys.emplace_back(e.Verb, e.Noun);
        }
        return keys;
    }
    bool Delete(const std::string& text) { return DeleteWord(db, box, clashDlg, clash, text); }
    void Answer(std::initializer_list<MsgAnswer> answers) {
        box.answers.insert(box.answers.end(), answers);
    }
};

TEST_F(DeleteWordFixture, adjectiveInUse_showsTheLastObjectAndClearsOnlyAdjectives) {
    db.Vocabulary.AddWord("RUSTY", "Adjective", "3");
    Object(4, 3, 3, "rusty key");  // its noun is 3 as well and must stay
    Object(7, 8, 9, "lamp");
    Object(12, 5, 3, "rusty sword");
    clashDlg.Answer(DialogResult::Ok);

    EXPECT_TRUE(Delete("RUSTY"));

    ASSERT_EQ(clashDlg.shown.size(), 1u);
    EXPECT_EQ(clashDlg.shown[0].ObjectNumber, "12");
    EXPECT_EQ(clashDlg.shown[0].ShortName, "rusty sword");
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kObjectsReset, kDeleted}));
    EXPECT_EQ(db.Objects.FindByNumber(4)->Adjective, 0);
    EXPECT_EQ(db.Objects.FindByNumber(4)->Noun, 3);
    EXPECT_EQ(db.Objects.FindByNumber(7)->Adjective, 9);
    EXPECT_EQ(db.Objects.FindByNumber(12)->Adjective, 0);
    EXPECT_EQ(db.Vocabulary.WordCount(), 0);
}

TEST_F(DeleteWordFixture, objectQuestionAnsweredNo_changesNothing) {
    db.Vocabulary.AddWord("KEY", "Noun", "30");
    Object(1, 30, 0, "key");
    clashDlg.Answer(DialogResult::Cancel);
    EXPECT_FALSE(Delete("KEY"));
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kNotDeleted}));
    EXPECT_EQ(db.Objects.FindByNumber(1)->Noun, 30);
    EXPECT_EQ(db.Vocabulary.WordCount(), 1);
}

TEST_F(DeleteWordFixture, movementNoun_resetsThatExitEverywhereAndSortsTheLocations) {
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    // A file may hold locations out of order: 3 (north to 1, south to 2), then 1 (north to 3).
    auto record = [](uint16_t number, uint16_t exit1, uint16_t exit2) {
        std::string r{char(number & 0xff), char(number >> 8), '\x1a'};
        ExitArray e{};
        e[0] = exit1;
        e[1] = exit2;
        for (uint16_t x : e) r += {char(x & 0xff), char(x >> 8)};
        return r;
    };
    ASSERT_TRUE(db.Locations.Load(record(3, 1, 2) + record(1, 3, 0)).ok);
    ASSERT_EQ(db.Locations.LocationAt(0).Number, 3);

    EXPECT_TRUE(Delete("NORTH"));

    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kExitsQuestion, kExitsReset, kDeleted}));
    ASSERT_EQ(db.Locations.LocationCount(), 2);
    EXPECT_EQ(db.Locations.LocationAt(0).Number, 1);
    EXPECT_EQ(db.Locations.LocationAt(0).Exits[0], 0);
    EXPECT_EQ(db.Locations.LocationAt(1).Exits[0], 0);
    EXPECT_EQ(db.Locations.LocationAt(1).Exits[1], 2);  // other exits stay
}

TEST_F(DeleteWordFixture, exitQuestionAnsweredNo_keepsTheWordButNotTheClearedObjects) {
    db.Vocabulary.AddWord("UP", "Noun", "9");
    Object(2, 9, 0, "ladder");
    Location(1, {{9, 1}});
    clashDlg.Answer(DialogResult::Ok);
    Answer({MsgAnswer::Ok, MsgAnswer::No});
    EXPECT_FALSE(Delete("UP"));
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kObjectsReset, kExitsQuestion, kNotDeleted}));
    EXPECT_EQ(db.Objects.FindByNumber(2)->Noun, 0);
    EXPECT_EQ(db.Locations.LocationAt(0).Exits[8], 1);
    EXPECT_EQ(db.Vocabulary.WordCount(), 1);
}

TEST_F(DeleteWordFixture, nounOfValue14_leavesExit14Alone) {
    db.Vocabulary.AddWord("OUT", "Noun", "14");
    Location(1, {{14, 1}});
    EXPECT_TRUE(Delete("OUT"));
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kDeleted}));
    EXPECT_EQ(db.Locations.LocationAt(0).Exits[13], 1);
}

TEST_F(DeleteWordFixture, synonym_keepsEveryUseAliveAndAsksNothing) {
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    db.Vocabulary.AddWord("N", "Noun", "1");
    Object(1, 1, 0, "compass");
    Location(1, {{1, 1}});
    Entry(3, 20, 1);
    Entry(3, 20, 2, {{op::NOUN2, 1, 0}});
    EXPECT_TRUE(Delete("N"));
    EXPECT_TRUE(clashDlg.shown.empty());
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kDeleted}));
    EXPECT_EQ(db.Objects.FindByNumber(1)->Noun, 1);
    EXPECT_EQ(db.Locations.LocationAt(0).Exits[0], 1);
    EXPECT_EQ(Keys(3), (std::vector<std::pair<uint16_t, uint16_t>>{{20, 1}, {20, 2}}));
    ASSERT_EQ(db.Vocabulary.WordCount(), 1);
    EXPECT_EQ(db.Vocabulary.WordAt(0).Word, "NORTH");
}

// A use counts only where the position takes a word of the deleted word's own type.
TEST_F(DeleteWordFixture, entriesUseAWordOnlyWhereThePositionTakesItsType) {
    using Keys_ = std::vector<std::pair<uint16_t, uint16_t>>;
    struct Case {
        const char* name;
        const char* type;
        Keys_ left;  // the entries that stay, all of them keyed and testing the value 5
    };
    const std::vector<Case> cases = {
        {"verb: the verb key", "Verb", {{7, 5}, {7, 7}, {7, 8}, {7, 9}, {7, 10}, {7, 11}}},
        {"noun: the noun key and NOUN2", "Noun", {{5, 7}, {7, 7}, {7, 9}, {7, 10}, {7, 11}}},
        {"adverb: ADVERB", "Adverb", {{5, 7}, {7, 5}, {7, 7}, {7, 8}, {7, 10}, {7, 11}}},
        {"adjective: ADJECT1 and ADJECT2", "Adjective", {{5, 7}, {7, 5}, {7, 8}, {7, 9}, {7, 11}}},
        {"preposition: PREPOSITION",
         "Preposition",
         {{5, 7}, {7, 5}, {7, 7}, {7, 8}, {7, 9}, {7, 10}}},
        {"conjunction: nothing", "Conjunction", {{5, 7}, {7, 5}, {7, 7}, {7, 8}, {7, 9}, {7, 10},
                                                 {7, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db = GameDatabase{};
        box.shown.clear();
        db.Vocabulary.AddWord("WORD", c.type, "5");
        Entry(1, 5, 7);                                                // verb key 5
        Entry(1, 7, 5);                                                // noun key 5
        Entry(1, 7, 7, {{op::ADJECT1, 5, 0}});                         // adjective 5
        Entry(1, 7, 8, {{op::NOUN2, 5, 0}});                           // noun 5
        Entry(1, 7, 9, {{op::ADVERB, 5, 0}});                          // adverb 5
        Entry(1, 7, 10, {{op::AT, 1, 0}, {op::ADJECT2, 5, 0}});        // adjective 5
        Entry(1, 7, 11, {{op::PREPOSITION, 5, 0}, {op::ZERO, 5, 0}});  // preposition 5
        const bool asked = Keys(1).size() != c.left.size();
        EXPECT_TRUE(Delete("WORD"));
        EXPECT_EQ(Keys(1), c.left);
        EXPECT_EQ(box.shown.size(), asked ? 2u : 1u);
        EXPECT_EQ(box.shown.back(), kDeleted);
    }
}

// Deleting the unused adverb QUICKLY leaves the entry of the verb GET of the same value.
TEST_F(DeleteWordFixture, unusedWordSharingAValueWithAnotherType_deletesNothingElse) {
    db.Vocabulary.AddWord("GET", "Verb", "20");
    db.Vocabulary.AddWord("LAMP", "Noun", "5");
    db.Vocabulary.AddWord("QUICKLY", "Adverb", "20");
    Entry(3, 20, 5);
    EXPECT_TRUE(Delete("QUICKLY"));
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kDeleted}));
    EXPECT_EQ(Keys(3), (std::vector<std::pair<uint16_t, uint16_t>>{{20, 5}}));
}

TEST_F(DeleteWordFixture, tableQuestionAnsweredNo_afterObjectsCleared_keepsWordAndEntries) {
    db.Vocabulary.AddWord("LAMP", "Noun", "40");
    Object(1, 40, 0, "lamp");
    Entry(3, 20, 40);
    clashDlg.Answer(DialogResult::Ok);
    Answer({MsgAnswer::Ok, MsgAnswer::No});
    EXPECT_FALSE(Delete("LAMP"));
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kObjectsReset, kTablesQuestion, kNotDeleted}));
    EXPECT_EQ(db.Objects.FindByNumber(1)->Noun, 0);
    EXPECT_EQ(Keys(3).size(), 1u);
    EXPECT_EQ(db.Vocabulary.WordCount(), 1);
}

TEST_F(DeleteWordFixture, wordOfAWildcardValue_leavesTheCatchAllEntries) {
    db.Vocabulary.AddWord("STRAY", "Verb", "0");
    Entry(3, AnyWordStar, AnyWordStar);
    Entry(3, AnyWordHash, 2);
    EXPECT_TRUE(Delete("STRAY"));
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kDeleted}));
    EXPECT_EQ(Keys(3).size(), 2u);
}

TEST_F(DeleteWordFixture, duplicateTexts_removeTheLastOne) {
    db.Vocabulary.AddWord("LAMP", "Noun", "7");
    db.Vocabulary.AddWord("LAMP", "Noun", "8");
    EXPECT_TRUE(Delete("LAMP"));
    ASSERT_EQ(db.Vocabulary.WordCount(), 1);
    EXPECT_EQ(db.Vocabulary.WordAt(0).Value, 7);
}

}  // namespace
}  // namespace vm
