// The delete-word procedure: what it asks, in which order, what each question names, and what
// each answer leaves in the objects, exits, action tables and vocabulary.
#include <gtest/gtest.h>

#include "editor/Delword.h"
#include "fakes/EditorFixture.h"
#include "fakes/FakeDialog.h"
#include "fakes/Fakes.h"
#include "language/Catalogue.h"

namespace vm {
namespace {

using testing::ShownBox;

// Shown last when the clash dialog is cancelled or a question box is answered No; in both cases
// Delete returns false.
const ShownBox kNotDeleted{"Word NOT Deleted", "Information", MsgIcon::Information, MsgButtons::Ok};
const ShownBox kDeleted{"Word Deleted", "Information", MsgIcon::Information, MsgButtons::Ok};
// Comes after the questions, before the exits message and kDeleted. It appears only when an object
// held the word, so tests without such an object don't list it.
const ShownBox kObjectsReset{
    "If the noun or adjective field of an object referenced this word,\n\rit has been reset.",
    "Information", MsgIcon::Information, MsgButtons::Ok};
// The questions keep their texts and name, before their last line, what a Yes would change;
// No is their default.
ShownBox ExitsQuestion(const std::string& named) {
    // The list passed in must end each of its lines with its own \n\r: the text that follows
    // starts with another \n\r, which leaves a blank line before the final question.
    return {
        "The word you are about to delete is a movement noun,\n\r"
        "which has no synonyms, and is used to indicate an exit\n\r"
        "from one or more locations, in the connections table.\n\n\r"
        "Deleting this word would reset the connections.\n\n\r" +
            named +
            "\n\r"
            "Do you want to delete this word?",
        "Question",
        MsgIcon::Question,
        MsgButtons::YesNo,
        -1,
        -1,
        /*defaultNo=*/true};
}
const ShownBox kExitsReset{"Any connections which used this word have been reset", "Information",
                           MsgIcon::Information, MsgButtons::Ok};
// Built like ExitsQuestion, with one line per table instead of per exit. No closing message
// matches it: when entries are deleted, the boxes go on to the reset messages and kDeleted without
// mentioning the tables.
ShownBox TablesQuestion(const std::string& named) {
    return {
        "The word you are about to delete is used in one or\n\r"
        "more of the Action Tables in this game, either as\n\r"
        "the verb or noun of an entry, or is referenced by\n\r"
        "one of the Vocabulary conditions, such as 'ADJECT1'\n\r"
        "Deleting this word would delete the entries concerned.\n\n\r" +
            named +
            "\n\r"
            "Do you want to delete this word?",
        "Question",
        MsgIcon::Question,
        MsgButtons::YesNo,
        -1,
        -1,
        /*defaultNo=*/true};
}

// Sets up a game through short helpers and runs the delete procedure on it. Object use is asked
// about through the scripted clash dialog, while exits and tables are asked about through the
// fixture's message box, so a test checks the two records, clashDlg.shown and box.shown,
// separately.
struct DeleteWordFixture : testing::EditorFixture {
    testing::FakeDialog<ClashState> clashDlg;
    ClashState clash;

    // The assertion leaves only this helper, not the calling test, so after a failed add the test
    // runs on without the object and may report further failures.
    void Object(uint16_t number, uint16_t noun, uint16_t adjective, const char* name) {
        ASSERT_EQ(
            db.Objects.Add(number, 0, noun, adjective, 1, 0, name, "", false, false, false, 0, ""),
            AddObjectResult::Added);
    }
    // Exits are given as pairs of movement value and destination. Values count from 1 while the
    // array counts from 0, so {9, 4} sets Exits[8] to 4; a value of 0 would write before the
    // array. Exits that are not named stay 0.
    void Location(uint16_t number, std::initializer_list<std::pair<int, uint16_t>> exits) {
        ExitArray e{};
        for (auto [k, to] : exits) e[k - 1] = to;
        db.Locations.AddLocation(number, "", e);
    }
    // Appends an entry to the table of that number, creating the table on first use, so a test can
    // list its entries in order without any setup.
    MGameTableEntry& Entry(uint16_t table, uint16_t verb, uint16_t noun,
                           std::vector<MGameCondAct> condacts = {}) {
        uint16_t t = db.Tables.FindTable(table);
        if (t == NoneIndex) {
            MGameTable fresh;
            fresh.Number = table;
            db.Tables.AppendTable(fresh);
            // The lookup is repeated because t still holds NoneIndex from the failed search, and
            // TableAt needs a real index.
            t = db.Tables.FindTable(table);
        }
        MGameTableEntry e;
        e.Verb = verb;
        e.Noun = noun;
        e.TableEntry = std::move(condacts);
        db.Tables.TableAt(t).Table.push_back(std::move(e));
        return db.Tables.TableAt(t).Table.back();
    }
    // Gives the verb and noun of the entries in table order, so comparing the result checks order
    // as well as content. The table must exist, because the index found is used without a check
    // for NoneIndex.
    std::vector<std::pair<uint16_t, uint16_t>> Keys(uint16_t table) const {
        std::vector<std::pair<uint16_t, uint16_t>> keys;
        for (const auto& e : db.Tables.TableAt(db.Tables.FindTable(table)).Table) {
            keys.emplace_back(e.Verb, e.Noun);
        }
        return keys;
    }
    bool Delete(const std::string& text) { return DeleteWord(ctx, clashDlg, clash, text); }
    void Answer(std::initializer_list<MsgAnswer> answers) {
        box.answers.insert(box.answers.end(), answers);
    }
};

// RUSTY has value 3, which object 4 carries both as noun and as adjective. Only the field matching
// the deleted word's type may be cleared, so its noun has to remain 3.
TEST_F(DeleteWordFixture, adjectiveInUse_showsTheLastObjectAndClearsOnlyAdjectives) {
    db.Vocabulary.AddWord("RUSTY", "Adjective", "3");
    Object(4, 3, 3, "rusty key");  // its noun is 3 as well and must stay
    Object(7, 8, 9, "lamp");
    Object(12, 5, 3, "rusty sword");
    clashDlg.Answer(DialogResult::Ok);

    EXPECT_TRUE(Delete("RUSTY"));

    ASSERT_EQ(clashDlg.shown.size(), 1u);
    // Two objects use the word. The dialog's single-object fields describe the later one, 12,
    // while the Objects text lists both.
    EXPECT_EQ(clashDlg.shown[0].ObjectNumber, "12");
    EXPECT_EQ(clashDlg.shown[0].ShortName, "rusty sword");
    EXPECT_EQ(clashDlg.shown[0].Word, "RUSTY");
    EXPECT_EQ(clashDlg.shown[0].Objects, "  4 rusty key\n\r  12 rusty sword\n\r");
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kObjectsReset, kDeleted}));
    EXPECT_EQ(db.Objects.FindByNumber(4)->Adjective, 0);
    EXPECT_EQ(db.Objects.FindByNumber(4)->Noun, 3);
    EXPECT_EQ(db.Objects.FindByNumber(7)->Adjective, 9);
    EXPECT_EQ(db.Objects.FindByNumber(12)->Adjective, 0);
    EXPECT_EQ(db.Vocabulary.Count(), 0);
}

TEST_F(DeleteWordFixture, objectQuestionAnsweredNo_changesNothing) {
    db.Vocabulary.AddWord("KEY", "Noun", "30");
    Object(1, 30, 0, "key");
    clashDlg.Answer(DialogResult::Cancel);
    EXPECT_FALSE(Delete("KEY"));
    // The refusal ends the procedure at once: the only box is the closing one, with no reset
    // message, and the noun and the word are still there.
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kNotDeleted}));
    EXPECT_EQ(db.Objects.FindByNumber(1)->Noun, 30);
    EXPECT_EQ(db.Vocabulary.Count(), 1);
}

TEST_F(DeleteWordFixture, movementNoun_resetsThatExitEverywhereAndSortsTheLocations) {
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    // A file may hold locations out of order: 3 (north to 1, south to 2), then 1 (north to 3).
    auto record = [](uint16_t number, uint16_t exit1, uint16_t exit2) {
        // Builds one location record: the number with its low byte first, the byte 0x1a, then each
        // exit with its low byte first. For record(3, 1, 2) that is 03 00 1a 01 00 02 00, followed
        // by zeros for the remaining exits.
        std::string r{char(number & 0xff), char(number >> 8), '\x1a'};
        ExitArray e{};
        e[0] = exit1;
        e[1] = exit2;
        for (uint16_t x : e) r += {char(x & 0xff), char(x >> 8)};
        return r;
    };
    ASSERT_TRUE(db.Locations.Load(record(3, 1, 2) + record(1, 3, 0)).ok);
    // Confirms that loading kept the order of the data. Without this, finding location 1 first
    // after the deletion would not prove that the deletion sorted anything.
    ASSERT_EQ(db.Locations.LocationAt(0).Number, 3);

    // No box answer is queued here, so the test relies on the fake box's default reply to the
    // exits question letting the deletion go ahead.
    EXPECT_TRUE(Delete("NORTH"));

    // The question lists location 3 before 1, the order before sorting, because it is put together
    // before the game is changed.
    EXPECT_EQ(box.shown,
              (std::vector<ShownBox>{ExitsQuestion("The NORTH exits that would be reset:\n\r"
                                                   "  location 3 to 1\n\r"
                                                   "  location 1 to 3\n\r"),
                                     kExitsReset, kDeleted}));
    ASSERT_EQ(db.Locations.Count(), 2);
    EXPECT_EQ(db.Locations.LocationAt(0).Number, 1);
    EXPECT_EQ(db.Locations.LocationAt(0).Exits[0], 0);
    // After sorting, index 1 is location 3. Its first exit, north to 1, is cleared, and its
    // second, to 2, is kept.
    EXPECT_EQ(db.Locations.LocationAt(1).Exits[0], 0);
    EXPECT_EQ(db.Locations.LocationAt(1).Exits[1], 2);  // other exits stay
}

// Every question is asked before anything changes: a No to any of them, after Yes to those
// before it, leaves objects, exits, entries and word as they were.
TEST_F(DeleteWordFixture, noToAnyQuestion_leavesTheGameAsItWas) {
    // UP has value 9, so it owns Exits[8]; location 1 leads to itself there, which gives the line
    // "location 1 to 1". Entries are counted per table and not listed, hence "2 entries in table
    // 3".
    const ShownBox exits =
        ExitsQuestion("The UP exits that would be reset:\n\r  location 1 to 1\n\r");
    const ShownBox tables =
        TablesQuestion("The entries using UP that would be deleted:\n\r  2 entries in table 3\n\r");
    struct Case {
        const char* name;
        std::vector<MsgAnswer> answers;  // to the exits and tables questions
        std::vector<ShownBox> boxes;
    };
    const std::vector<Case> cases = {
        {"No to the exits", {MsgAnswer::No}, {exits, kNotDeleted}},
        {"Yes to the exits, No to the tables",
         {MsgAnswer::Yes, MsgAnswer::No},
         {exits, tables, kNotDeleted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new game and an empty box record, or words, entries and boxes of the
        // case before would be counted again.
        db = GameDatabase{};
        box.shown.clear();
        db.Vocabulary.AddWord("UP", "Noun", "9");
        Object(2, 9, 0, "ladder");
        Location(1, {{9, 1}});
        Entry(3, 20, 9);
        Entry(3, 21, 9);
        clashDlg.Answer(DialogResult::Ok);
        // Replaces the queue instead of adding to it, so no answer left from the previous case can
        // reach this one.
        box.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_FALSE(Delete("UP"));
        EXPECT_EQ(box.shown, c.boxes);
        // The clash dialog was answered Ok, yet the noun is still 9: that consent is only acted on
        // once the later questions have been agreed to as well.
        EXPECT_EQ(db.Objects.FindByNumber(2)->Noun, 9);
        EXPECT_EQ(db.Locations.LocationAt(0).Exits[8], 1);
        EXPECT_EQ(Keys(3).size(), 2u);
        EXPECT_EQ(db.Vocabulary.Count(), 1);
    }
}

TEST_F(DeleteWordFixture, yesToEveryQuestion_changesAllThenTellsWhatWasReset) {
    db.Vocabulary.AddWord("UP", "Noun", "9");
    Object(2, 9, 0, "ladder");
    Location(1, {{9, 4}});
    Location(4, {});
    Entry(3, 20, 9);
    // This entry's own noun is 3; it uses UP only through the NOUN2 condition, and that is enough
    // for the entry to be counted and deleted.
    Entry(5, 20, 3, {{op::NOUN2, 9, 0}});
    clashDlg.Answer(DialogResult::Ok);
    EXPECT_TRUE(Delete("UP"));
    EXPECT_EQ(box.shown,
              (std::vector<ShownBox>{
                  ExitsQuestion("The UP exits that would be reset:\n\r  location 1 to 4\n\r"),
                  TablesQuestion("The entries using UP that would be deleted:\n\r"
                                 "  1 entry in table 3\n\r"
                                 "  1 entry in table 5\n\r"),
                  kObjectsReset, kExitsReset, kDeleted}));
    EXPECT_EQ(db.Objects.FindByNumber(2)->Noun, 0);
    EXPECT_EQ(db.Locations.LocationAt(0).Exits[8], 0);
    // Keys looks the tables up by number, so this also expects tables 3 and 5 to stay in the game
    // with no entries left.
    EXPECT_TRUE(Keys(3).empty());
    EXPECT_TRUE(Keys(5).empty());
    EXPECT_EQ(db.Vocabulary.Count(), 0);
}

// With 12 users the list stops after object 10 and ends in "and 2 more", yet ObjectNumber still
// shows 12, an object the list itself doesn't name.
TEST_F(DeleteWordFixture, manyObjectsUsingTheWord_tenAreNamedAndTheRestCounted) {
    db.Vocabulary.AddWord("COIN", "Noun", "8");
    for (uint16_t n = 1; n <= 12; ++n) Object(n, 8, 0, "coin");
    clashDlg.Answer(DialogResult::Cancel);
    EXPECT_FALSE(Delete("COIN"));
    std::string named;
    for (int n = 1; n <= 10; ++n) named += "  " + std::to_string(n) + " coin\n\r";
    ASSERT_EQ(clashDlg.shown.size(), 1u);
    EXPECT_EQ(clashDlg.shown[0].ObjectNumber, "12");
    EXPECT_EQ(clashDlg.shown[0].Objects, named + "  and 2 more\n\r");
}

// Value 14 is a valid slot in the exit array but doesn't count as a movement noun, so Exits[13] is
// neither asked about nor reset.
TEST_F(DeleteWordFixture, nounOfValue14_leavesExit14Alone) {
    db.Vocabulary.AddWord("OUT", "Noun", "14");
    Location(1, {{14, 1}});
    EXPECT_TRUE(Delete("OUT"));
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kDeleted}));
    EXPECT_EQ(db.Locations.LocationAt(0).Exits[13], 1);
}

// Objects, exits and entries refer to a word by its value, not its text. As NORTH is also a noun
// of value 1, each use of N still has a word after the deletion, so there is nothing to ask or
// reset.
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
    ASSERT_EQ(db.Vocabulary.Count(), 1);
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
    // Each list is the seven entries below minus those that use value 5 in a place for the given
    // type. For the noun, {7, 5} goes by its key and {7, 8} by its NOUN2 condition, leaving five.
    const std::vector<Case> cases = {
        {"verb: the verb key", "Verb", {{7, 5}, {7, 7}, {7, 8}, {7, 9}, {7, 10}, {7, 11}}},
        {"noun: the noun key and NOUN2", "Noun", {{5, 7}, {7, 7}, {7, 9}, {7, 10}, {7, 11}}},
        {"adverb: ADVERB", "Adverb", {{5, 7}, {7, 5}, {7, 7}, {7, 8}, {7, 10}, {7, 11}}},
        {"adjective: ADJECT1 and ADJECT2", "Adjective", {{5, 7}, {7, 5}, {7, 8}, {7, 9}, {7, 11}}},
        {"preposition: PREPOSITION",
         "Preposition",
         {{5, 7}, {7, 5}, {7, 7}, {7, 8}, {7, 9}, {7, 10}}},
        {"conjunction: nothing",
         "Conjunction",
         {{5, 7}, {7, 5}, {7, 7}, {7, 8}, {7, 9}, {7, 10}, {7, 11}}},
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
        // The word is tested by the second condition, so a search that looked only at the first
        // one would miss this use.
        Entry(1, 7, 10, {{op::AT, 1, 0}, {op::ADJECT2, 5, 0}});        // adjective 5
        // The argument of ZERO is also 5 but is no word. Only the preposition case may remove this
        // entry; the other types must leave it.
        Entry(1, 7, 11, {{op::PREPOSITION, 5, 0}, {op::ZERO, 5, 0}});  // preposition 5
        // Must be worked out before the deletion, while all seven entries are present. Fewer
        // entries expected means the tables question comes before kDeleted, making two boxes;
        // otherwise kDeleted stands alone. No objects or locations exist here, so nothing else can
        // ask.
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

// STRAY is a verb of value 0. Entries whose verb key is a wildcard must not be taken for uses of
// it, so no tables question appears and both entries stay.
TEST_F(DeleteWordFixture, wordOfAWildcardValue_leavesTheCatchAllEntries) {
    db.Vocabulary.AddWord("STRAY", "Verb", "0");
    Entry(3, AnyWordStar, AnyWordStar);
    Entry(3, AnyWordHash, 2);
    EXPECT_TRUE(Delete("STRAY"));
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kDeleted}));
    EXPECT_EQ(Keys(3).size(), 2u);
}

// The two words share text and type but not value, so the value left shows which one went: 7
// remains, meaning the later word, 8, was removed.
TEST_F(DeleteWordFixture, duplicateTexts_removeTheLastOne) {
    db.Vocabulary.AddWord("LAMP", "Noun", "7");
    db.Vocabulary.AddWord("LAMP", "Noun", "8");
    EXPECT_TRUE(Delete("LAMP"));
    ASSERT_EQ(db.Vocabulary.Count(), 1);
    EXPECT_EQ(db.Vocabulary.WordAt(0).Value, 7);
}

}  // namespace
}  // namespace vm
