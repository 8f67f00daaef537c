// What the text form refuses: export names each element that the editors and the compiler
// could not have made, and import refuses the same element at the same line; a text that is
// not written as the format says is refused with the line and what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GameFiles.h"
#include "language/Catalogue.h"

namespace vm::testing {
namespace {

// A small game that keeps every rule: words, two linked locations, an object, a message,
// the default internal messages and one entry.
GameDatabase BaseGame() {
    GameDatabase db;
    db.Vocabulary.AddWord("GET", "Verb", "20");
    db.Vocabulary.AddWord("LAMP", "Noun", "21");
    db.Vocabulary.AddWord("RED", "Adjective", "7");
    ExitArray exits{};
    // Slot 0 is exit 1 in the text form, as the exits there are numbered from 1. It leads to
    // location 2, which is added below.
    exits[0] = 2;
    db.Locations.AddLocation(1, "Hall.", exits);
    db.Locations.AddLocation(2, "Yard.", {});
    // 21 and 7 are the values of LAMP and RED above. The noun has to be the value of a noun in the
    // vocabulary, so the words and this object must be changed together.
    db.Objects.Add(1, 1, 21, 7, 1, 0, "lamp", "", false, false, false, 5, "A lamp");
    db.Messages.MessageList.push_back({1, "Hi."});
    // The cases change internal messages by number, 4 and 53 among them, so the full default set
    // has to be there.
    db.IntMessages.Load(MGameIntMessage::DefaultFile());
    MGameTable table;
    table.Number = 3;
    MGameTableEntry entry;
    entry.Verb = 20;
    entry.Noun = 21;
    // Each condact is its opcode and two data items, with 0 where it takes none. The one in the
    // middle is what SetCondAct replaces.
    entry.TableEntry = {{op::PRESENT, 1, 0}, {op::GET, 1, 0}, {op::DONE, 0, 0}};
    table.Table.push_back(entry);
    db.Tables.AppendTable(std::move(table));
    // The round trip compares the current table as well, so it is set to the one table the game
    // has.
    db.Tables.CurrentTable = 3;
    return db;
}

// The reference points into the game's own lists, so it must not be kept across a change that adds
// tables or entries.
MGameTableEntry& FirstEntry(GameDatabase& db) {
    return db.Tables.ActionTables[0].Table[0];
}

// Replaces the GET between PRESENT and DONE. Both neighbours stay valid, so the new condact is the
// only fault, and the problems call it condact 2 because they count from 1.
void SetCondAct(GameDatabase& db, MGameCondAct c) {
    FirstEntry(db).TableEntry[1] = c;
}

// One fault and the words for it. `change` gets a fresh BaseGame each time, so no case sees what
// another did.
struct Unmakeable {
    const char* name;
    std::function<void(GameDatabase&)> change;
    const char* problem;  // a part of what export and import both say
};

// Each change must break a single rule, since the test insists on one problem and one error. A
// change that other elements depend on, such as removing a word that an entry uses, would give
// several.
const Unmakeable Cases[] = {
    {"OpcodeOfNoCondact",
     [](GameDatabase& db) {
         SetCondAct(db, {200, 5, 0});
     },
     "condact 2 has the opcode 200, which is no condact of the language"},
    {"DataItemBeyondTheKeywords",
     [](GameDatabase& db) {
         // DONE takes no data item, so a value in its place could not be written as entry text and
         // would be lost without this check.
         SetCondAct(db, {op::DONE, 5, 0});
     },
     "condact 2 (DONE) holds the data item 5"},
    {"SecondDataItem",
     [](GameDatabase& db) {
         // MES takes one data item. The first, 1, is a message the game has, so only the second is
         // at fault.
         SetCondAct(db, {op::MES, 1, 7});
     },
     "holds a second data item 7, which MES does not take"},
    {"FlagAbove256",
     [](GameDatabase& db) {
         // For a data item of the wrong range or kind, the problem carries the compiler's own
         // words, such as "300 Bad Flag".
         SetCondAct(db, {op::SET, 300, 0});
     },
     "300 Bad Flag"},
    {"WordOfAnotherType",
     [](GameDatabase& db) {
         // The value 21 does exist in the vocabulary, but as the noun LAMP, while ADJECT1 asks for
         // an adjective. A check that only looked for the number would let it pass.
         SetCondAct(db, {op::ADJECT1, 21, 0});
     },
     "21 Bad Word"},
    {"ObjectZero",
     [](GameDatabase& db) {
         SetCondAct(db, {op::GET, 0, 0});
     },
     "0 Bad Object"},
    {"EntryWithoutCondacts", [](GameDatabase& db) { FirstEntry(db).TableEntry.clear(); },
     "table 3, entry 1"},
    {"VerbKeyThatIsNoVerb", [](GameDatabase& db) { FirstEntry(db).Verb = 21; },
     "table 3, entry 1 verb is 21, which is neither * nor # nor the value of a verb"},
    {"WordInSmallLetters", [](GameDatabase& db) { db.Vocabulary.AddWord("lamp", "Noun", "21"); },
     "word lamp holds the small letter l"},
    {"WordWithoutType", [](GameDatabase& db) { db.Vocabulary.AddWord("X", "Verbs", "5"); },
     "word X has no word type"},
    {"WordValueZero", [](GameDatabase& db) { db.Vocabulary.AddWord("X", "Verb", "0"); },
     "word X has the value 0"},
    {"WordTwice", [](GameDatabase& db) { db.Vocabulary.AddWord("GET", "Verb", "22"); },
     "word GET comes a second time (the first at line 12)"},
    {"LocationZero",
     [](GameDatabase& db) {
         db.Locations.AppendLocation({0, "", {}});
     },
     "location 0 has the number 0"},
    {"LocationTwice",
     [](GameDatabase& db) {
         db.Locations.AppendLocation({1, "Again.", {}});
     },
     "location 1 comes a second time"},
    {"LocationTextTooLong",
     [](GameDatabase& db) { db.Locations.LocationAt(1).Text.assign(MaxLocationText + 1, 'x'); },
     "location 2 has a text of 32001 characters; it holds at most 32000"},
    {"ExitToNoLocation", [](GameDatabase& db) { db.Locations.LocationAt(1).Exits[3] = 9; },
     "location 2 exit 4 leads to location 9"},
    {"MessageWithByte26",
     [](GameDatabase& db) {
         // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
         // follows it: written in one piece, the b would become part of the escape instead of a
         // letter after it.
         db.Messages.MessageList[0].Text =
             "a\x1A"
             "b";
     },
     "message 1 has a text holding the character 26"},
    {"MessageTwice",
     [](GameDatabase& db) {
         db.Messages.MessageList.push_back({1, "Again."});
     },
     "message 1 comes a second time"},
    {"DescriptionWithByte26",
     [](GameDatabase& db) { db.Objects.FindByNumber(1)->Description = "\x1A"; },
     "object 1 has a description holding the character 26"},
    {"ObjectStartingNowhereKnown",
     [](GameDatabase& db) { db.Objects.FindByNumber(1)->StartLocation = 9; },
     "object 1 starts at location 9"},
    {"ObjectNounThatIsNoNoun", [](GameDatabase& db) { db.Objects.FindByNumber(1)->Noun = 7; },
     "object 1 noun is 7, which is the value of no noun"},
    {"ObjectWeightAbove65500", [](GameDatabase& db) { db.Objects.FindByNumber(1)->Weight = 65535; },
     "object 1 weight is 65535"},
    {"InternalMessageTooLong",
     [](GameDatabase& db) { db.IntMessages.ChangeMessage(4, std::string(251, 'x')); },
     "internal message 4 has a text of 251 characters"},
    {"TableTwice",
     [](GameDatabase& db) {
         // The table has no entries, so its repeated number is the only thing wrong with it.
         MGameTable t;
         t.Number = 3;
         db.Tables.AppendTable(std::move(t));
     },
     "table 3 comes a second time"},
    {"TableNumberAbove65500", [](GameDatabase& db) { db.Tables.ActionTables[0].Number = 65501; },
     "table 65501 has the number 65501"},
    {"StartLocationAbove65500", [](GameDatabase& db) { db.Settings.StartLocation = 65535; },
     "settings: start-location names location 65535"},
};

class UnmakeableGame : public ::testing::TestWithParam<Unmakeable> {};

// The line a problem or an error names: "line 12: ..." gives 12.
size_t LineOf(const std::string& message) {
    // Dropping five characters removes "line ", and stoul stops at the colon. A message that
    // begins in any other way makes stoul throw, which fails the test.
    return std::stoul(message.substr(5));
}

// Export does not stop at a fault: it lists the problem and still writes the element, so the same
// text can be handed to import. Take WordTwice: the second GET is written on a line of its own,
// export names that line, and import must refuse the text at the same one.
TEST_P(UnmakeableGame, exportNamesItAndImportRefusesItAtTheSameLine) {
    GameDatabase db = BaseGame();
    GetParam().change(db);
    const WrittenGameText written = WriteGameText(db);
    // Exactly one, and checked by ASSERT because the next line reads the first problem. A second
    // entry would mean that one fault is reported twice or that the case breaks two rules.
    ASSERT_EQ(written.problems.size(), 1u) << Joined(written.problems);
    EXPECT_NE(written.problems[0].find(GetParam().problem), std::string::npos)
        << written.problems[0];
    GameDatabase imported;
    const ReadGameTextResult read = ReadGameText(written.text, imported);
    ASSERT_FALSE(read.ok());
    ASSERT_EQ(read.errors.size(), 1u) << Joined(read.errors);
    // Only the lines are compared here, so the two sides may word the rest differently.
    EXPECT_EQ(LineOf(read.errors[0]), LineOf(written.problems[0])) << read.errors[0];
}

// The case's name becomes part of the test's name, so it must be unique in the list and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(EveryRule, UnmakeableGame, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameTextChecks, baseGameKeepsEveryRule) {
    ExpectRoundTrip(BaseGame());
}

// A game large enough to be written and read by several writers and readers at once names
// its problems at the same lines on both sides, in the order of the lines: those found as
// blocks are read, and (once they are mended) those found between elements.
TEST(GameTextChecks, aLargeGameIsCheckedAsASmallOne) {
    GameDatabase db = BaseGame();
    // Adds 198 messages of the greatest length, numbered 2 to 199. They keep every rule themselves
    // and serve only to bring the text above the 4 MiB asserted below.
    for (uint16_t n = 2; n < 200; ++n)
        db.Messages.MessageList.push_back({n, std::string(MaxMessageText, 'x')});
    // The two kinds of problem need a game each, because those between elements are named only
    // once the blocks themselves are in order. One game with both would not show the second kind.
    GameDatabase blockProblems = db;
    // The four faults lie in four kinds of block, the message being the last of the 199, so they
    // are spread over the text and found by different readers. Putting them back into the order of
    // their lines is what is tested.
    blockProblems.Vocabulary.AddWord("lamp", "Noun", "21");
    blockProblems.Objects.FindByNumber(1)->Weight = 65535;
    blockProblems.Messages.MessageList.back().Text = "\x1A";
    blockProblems.IntMessages.ChangeMessage(53, std::string(300, 'x'));
    GameDatabase referenceProblems = db;
    // The exit and the condact are faults of the second kind: location 9 does not exist, and 200
    // is no opcode.
    referenceProblems.Locations.LocationAt(1).Exits[3] = 9;
    SetCondAct(referenceProblems, {200, 0, 0});
    for (const GameDatabase* game : {&blockProblems, &referenceProblems}) {
        const WrittenGameText written = WriteGameText(*game);
        // Guards the test's purpose: should the greatest message length shrink, the text could
        // become small enough to be handled in one piece, and the test would pass without proving
        // anything.
        ASSERT_GT(written.text.size(), size_t{4} << 20);
        GameDatabase imported;
        const ReadGameTextResult read = ReadGameText(written.text, imported);
        std::vector<size_t> exported, refused;
        for (const auto& p : written.problems) exported.push_back(LineOf(p));
        for (const auto& e : read.errors) refused.push_back(LineOf(e));
        // Four faults were put into the first game and two into the second. The count is checked
        // separately, since two lists that had both lost the same problem would still be equal.
        EXPECT_EQ(exported.size(), game == &blockProblems ? 4u : 2u) << Joined(written.problems);
        EXPECT_TRUE(std::is_sorted(exported.begin(), exported.end()));
        EXPECT_EQ(refused, exported) << Joined(read.errors) << Joined(written.problems);
    }
}

// ----- texts that are not written as the format says

constexpr const char* Head = "vellumark game text 1\n";

// `text` is a std::string because most cases are built by adding to Head. Head is constexpr, so it
// is ready when the list below is filled before main.
struct BadText {
    const char* name;
    std::string text;
    const char* error;  // the whole first error, line included
};

const BadText BadTexts[] = {
    {"NoFormatLine", "words\n  GET 20 Verb\n",
     "line 1: a game text begins with the line \"vellumark game text 1\""},
    {"LaterFormat", "# remark\nvellumark game text 2\n",
     "line 2: this text is of the format \"vellumark game text 2\"; this Vellumark reads "
     "\"vellumark game text 1\""},
    {"Empty", "", "line 1: the text is empty: a game text begins with the line"},
    {"UnknownBlock", std::string(Head) + "room 1\n",
     "line 2: \"room\" begins no block: the blocks are settings, words, location N, object N, "
     "message N, internal-messages and table N"},
    {"IndentedBeforeAnyBlock", std::string(Head) + "  GET 20 Verb\n",
     "line 2: this line is indented, but no block begins before it"},
    {"BlockNumberMissing", std::string(Head) + "location\n",
     "line 2: location is followed by its number, and nothing else"},
    {"NumberTooLarge", std::string(Head) + "location 70000\n",
     "line 2: location is followed by its number, and nothing else"},
    {"SecondWordsBlock", std::string(Head) + "words\nwords\n",
     "line 3: a second words block (the first at line 2)"},
    {"WordLineOfTwoFields", std::string(Head) + "words\n  GET 20\n",
     "line 3: a word is written as WORD VALUE TYPE"},
    {"UnknownWordType", std::string(Head) + "words\n  GET 20 Verbs\n",
     "line 3: word GET: \"Verbs\" is not a word type (Verb, Noun, Adverb, Adjective, "
     "Preposition, Conjunction, Other)"},
    {"WordLongerThan10", std::string(Head) + "words\n  NORTHEASTERN 1 Noun\n",
     "line 3: word NORTHEASTERN is 12 characters long; a word has at most 10"},
    {"WordWithTab", std::string(Head) + "words\n  A\\tB 1 Noun\n",
     "line 3: word A\\tB holds a space or a control character, which the vocabulary file "
     "cannot hold"},
    {"UnknownSetting", std::string(Head) + "settings\n  start 1\n",
     "line 3: \"start\" is no setting: they are start-location, max-objects and max-weight"},
    {"MissingSetting", std::string(Head) + "settings\n  start-location 1\n  max-weight 2\n",
     "line 2: the settings block lacks its max-objects line"},
    {"SettingTwice", std::string(Head) + "settings\n  max-weight 1\n  max-weight 2\n",
     "line 4: max-weight comes a second time in this block (the first at line 3)"},
    {"SignedNumber", std::string(Head) + "settings\n  max-weight -1\n",
     "line 3: max-weight \"-1\" is not a number from 0 to 65535"},
    {"ExitOutOfRange", std::string(Head) + "location 1\n  exit 15 1\n",
     "line 3: the exits are numbered 1 to 14"},
    {"FieldAfterText", std::string(Head) + "location 1\n  | Hall.\n  exit 1 1\n",
     "line 4: a block's text comes last: this line follows the block's \"|\" lines"},
    {"BlankLineInsideText", std::string(Head) + "message 1\n  | a\n\n  | b\n",
     "line 5: an empty line inside a text is written as a lone \"|\""},
    {"TextWithoutSpace", std::string(Head) + "message 1\n  |a\n",
     "line 3: after \"|\" comes a space, then the text"},
    {"TextInTable", std::string(Head) + "table 1\n  | a\n",
     "line 3: only a location, an object and a message have a text of \"|\" lines"},
    {"UnknownEscape", std::string(Head) + "message 1\n  | a\\qb\n",
     "line 3: unknown escape \\q (the escapes are \\\\ \\\" \\t \\r \\n and \\xHH)"},
    {"ShortHexEscape", std::string(Head) + "message 1\n  | a\\x4\n",
     "line 3: \\x must be followed by two hexadecimal digits"},
    {"InvalidUtf8", std::string(Head) + "message 1\n  | caf\xE9\n",
     "line 3: the text is not valid UTF-8"},
    {"CharacterOutsideTheGameSet", std::string(Head) + "message 1\n  | \xCE\xA9 ohm\n",
     "line 3: the character U+03A9 has no form in the game's character set"},
    {"RawControlCharacter", std::string(Head) + "message 1\n  | a\rb\n",
     "line 3: a raw control character (U+000D) stands in the text; write it as an escape "
     "such as \\x0D"},
    {"UnknownObjectField", std::string(Head) + "object 1\n  colour red\n",
     "line 3: \"colour\" is no field of an object"},
    {"MissingObjectFields", std::string(Head) + "object 1\n  weight 1\n",
     "line 2: object 1 lacks its short-name line"},
    {"UnclosedQuote", std::string(Head) + "object 1\n  short-name \"lamp\n",
     "line 3: the closing double quote is missing"},
    {"TextAfterQuote", std::string(Head) + "object 1\n  short-name \"lamp\" x\n",
     "line 3: nothing but a remark after \";\" may follow the closing double quote"},
    {"NeitherYesNorNo", std::string(Head) + "object 1\n  container maybe\n",
     "line 3: container is followed by yes or no"},
    {"ShortNameTooLong",
     std::string(Head) + "object 1\n  short-name \"" + std::string(51, 'x') + "\"\n",
     "line 3: object 1 has a short name of 51 characters; it holds at most 50"},
    {"InternalMessageLineBreak", std::string(Head) + "internal-messages\n  1 \"a\\r\\nb\"\n",
     "line 3: internal message 1 has a text holding a line break"},
    {"InternalMessageTwice", std::string(Head) + "internal-messages\n  1 \"a\"\n  1 \"b\"\n",
     "line 4: internal message 1 comes a second time (the first at line 3)"},
    {"InternalMessageWithoutText", std::string(Head) + "internal-messages\n  1\n",
     "line 3: the number is followed by the text in double quotes"},
    {"EntryWithoutColon", std::string(Head) + "table 1\n  entry * * DONE\n",
     "line 3: a table block holds \"entry VERB NOUN: ENTRY TEXT\" lines"},
    {"EntryKey", std::string(Head) + "table 1\n  entry ? *: DONE\n",
     "line 3: the key \"?\" is none of *, # and a number from 0 to 65535"},
    {"AndWithoutEntry", std::string(Head) + "table 1\n  and: DONE\n",
     "line 3: \"and:\" goes on with an entry, but none is above it"},
    {"EntryInLowerCase", std::string(Head) + "table 1\n  entry * *: done\n",
     "line 3: table 1, entry 1: the compiler refuses the entry text: done not matched"},
    {"EntryTextTooLong",
     std::string(Head) + "table 1\n  entry * *: DONE" + std::string(300, ' ') + "DONE\n",
     "line 3: table 1, entry 1: the compiler refuses the entry text: Entry text is 308 "
     "characters long; at most 255 are allowed. Not compiled"},
    {"MissingDataItem", std::string(Head) + "table 1\n  entry * *: DONE\n  and: AT\n",
     "line 4: table 1, entry 1: the compiler refuses the entry text: AT Condition, 1 Data "
     "Items; ERROR - Not enough tokens for required data; 0 Bad Location"},
};

class BadGameText : public ::testing::TestWithParam<BadText> {};

// One fault can bring others with it: an object that has only a bad field also lacks the rest of
// its lines. So the wanted error is looked for among all of them, not as the only one.
TEST_P(BadGameText, isRefusedWithTheLineAndWhy) {
    GameDatabase db;
    const ReadGameTextResult read = ReadGameText(GetParam().text, db);
    ASSERT_FALSE(read.ok());
    // Among the errors, which come in the order of their lines (a block that lacks a field
    // is named at its first line).
    const std::string wanted = GetParam().error;
    EXPECT_TRUE(std::any_of(read.errors.begin(), read.errors.end(), [&](const std::string& e) {
        // Compares only as much as the case gives, so an error may go on after the wanted words.
        // The Empty case relies on this.
        return e.compare(0, wanted.size(), wanted) == 0;
    })) << Joined(read.errors);
    EXPECT_TRUE(std::is_sorted(read.errors.begin(), read.errors.end(),
                               [](const std::string& a, const std::string& b) {
                                   return std::stoul(a.substr(5)) < std::stoul(b.substr(5));
                               }));
}

INSTANTIATE_TEST_SUITE_P(Format, BadGameText, ::testing::ValuesIn(BadTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// Thirty bad words give thirty errors, of which the first 20 are listed. One more element tells
// how many were left out, so the list has 21 and ends with the count of 10.
TEST(GameTextChecks, errorsAreListedUpToALimitWithTheirCount) {
    std::string text = std::string(Head) + "words\n";
    // The small letters in the word are the fault, and the number keeps the words apart, so each
    // line gives one error.
    for (int i = 0; i < 30; ++i) text += "  small" + std::to_string(i) + " 1 Noun\n";
    GameDatabase db;
    const ReadGameTextResult read = ReadGameText(text, db);
    ASSERT_EQ(read.errors.size(), MaxReadErrors + 1);
    // This last element does not begin with "line", so code that reads line numbers from the
    // errors must not be given it.
    EXPECT_EQ(read.errors.back(), "... and 10 more errors");
}

// ----- what reading passes over, and what it fills in

std::string TextOf(const GameDatabase& db) {
    // The list of problems is dropped here, so a caller that needs to know whether the game kept
    // the rules has to call WriteGameText itself.
    return WriteGameText(db).text;
}

// A failed import is reported by EXPECT, and whatever was read is still returned; an ASSERT cannot
// be used in a function that returns a value.
Files Imported(const std::string& text) {
    GameDatabase db;
    const ReadGameTextResult read = ReadGameText(text, db);
    EXPECT_TRUE(read.ok()) << Joined(read.errors);
    return FilesOf(db);
}

TEST(GameTextReading, remarksLineEndsAndBlockOrderDoNotChangeTheGame) {
    const GameDatabase base = BaseGame();
    const std::string text = TextOf(base);
    const Files files = FilesOf(base);
    // A remark after ";" is the reader's: import goes by the numbers.
    std::string wrongWords = text;
    const size_t remark = wrongWords.find("; GET LAMP");
    // Without the remark in the text, the replace below would be given an impossible position and
    // throw.
    ASSERT_NE(remark, std::string::npos);
    // The 10 is the length of "; GET LAMP". The new remark is longer and names no word of the
    // game, so import would fail or differ if it read any part of it.
    wrongWords.replace(remark, 10, "; WHATEVER YOU LIKE");
    EXPECT_EQ(Imported(wrongWords), files);
    // CR LF line ends, a byte order mark, remarks and extra blank lines.
    std::string windows = "\xEF\xBB\xBF";
    // Each line end becomes two, so an empty line follows every line. This works only because the
    // base game's texts are one line each: an empty line between two "|" lines is refused.
    for (const char ch : text) windows += ch == '\n' ? std::string("\r\n\r\n") : std::string(1, ch);
    windows.insert(windows.find("words"), "# a remark\r\n");
    EXPECT_EQ(Imported(windows), files);
    // The table block first: blocks of different kinds may come in any order.
    const size_t table = text.find("\ntable 3");
    // Puts the text together again as the format line, the table block, then everything that stood
    // between them. It relies on the table being the last block written. The middle piece runs up
    // to and including the line end before "table 3", so no line is cut or lost.
    EXPECT_EQ(Imported(text.substr(0, text.find('\n') + 1) + text.substr(table + 1) + "\n" +
                       text.substr(text.find('\n') + 1, table - text.find('\n'))),
              files);
}

TEST(GameTextReading, internalMessagesDefaultWithoutTheirBlockAndAreEmptyWithAnEmptyOne) {
    EXPECT_EQ(Imported(std::string(Head)).at(IntMessagesFileName), MGameIntMessage::DefaultFile());
    // The two cases must stay apart: if an empty block also gave the defaults, a game whose
    // internal messages had all been removed would get them back on import.
    EXPECT_EQ(Imported(std::string(Head) + "internal-messages\n").at(IntMessagesFileName), "");
}

TEST(GameTextReading, objectsAndInternalMessagesInAnyOrderTakeTheirStoresOrder) {
    // All ten fields are given, since an object that lacks one is refused. The zeros for place,
    // noun and adjective name nothing, so the objects need no locations or words in the game.
    const std::string object =
        "  short-name \"x\"\n  present-string \"\"\n  start-location 0\n"
        "  noun 0\n  adjective 0\n  weight 0\n  value 0\n"
        "  container no\n  wearable no\n  invisible no\n";
    GameDatabase db;
    const std::string text = std::string(Head) + "object 9\n" + object + "object 2\n" + object +
                             "internal-messages\n  7 \"b\"\n  3 \"a\"\n";
    ASSERT_TRUE(ReadGameText(text, db).ok());
    // Object 9 comes first in the text, but the store keeps its objects by rising number, so 2 is
    // at the front. Internal message 3 likewise comes before 7.
    EXPECT_EQ(db.Objects.ObjectAt(0)->Number, 2);
    EXPECT_EQ(db.IntMessages.MessageAt(0)->Number, 3);
}

TEST(GameTextReading, anEntryNamingADeletedElementIsKeptWithANote) {
    GameDatabase base = BaseGame();
    // The base game has only message 1, so MES now names one that does not exist. Unlike an exit
    // to a missing location, which is refused, this is accepted, and the reader is told of it in a
    // note.
    SetCondAct(base, {op::MES, 40, 0});
    GameDatabase db;
    const ReadGameTextResult read = ReadGameText(TextOf(base), db);
    ASSERT_TRUE(read.ok()) << Joined(read.errors);
    // The entry must come through unchanged, with the number 40 still in it: it is neither dropped
    // nor set to some message that exists.
    EXPECT_EQ(FilesOf(db), FilesOf(base));
    // Notes are kept apart from errors, so read.ok() stays true while one is there. The note gives
    // a count and the first line, not a line for each entry.
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_NE(read.notes[0].find("1 entry names a location, message, internal message, object "
                                 "or table that the game does not hold (the first at line "),
              std::string::npos)
        << read.notes[0];
}

}  // namespace
}  // namespace vm::testing
