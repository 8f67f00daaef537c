// The entry compiler: tokens, integers, operand checks against a small game, and the exact
// trace of each success and failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/Fakes.h"
#include "language/CompilerFixture.h"
#include "language/EntryCompiler.h"

namespace vm {
namespace {

using Lines = std::vector<std::string>;
using Condacts = std::vector<MGameCondAct>;

// The test framework builds this anew for each test, so words or locations one test adds to the
// game are not seen by the next.
class EntryCompilerTest : public ::testing::Test {
  protected:
    EntryCompilerTest() { testing::FillSmallGame(db); }
    // Clearing first means the trace holds the latest call alone. The keys 20 and 9 are the small
    // game's TAKE and LAMP.
    std::optional<MGameTableEntry> Compile(std::string_view text) {
        trace.lines.clear();
        return CompileEntry(text, 20, 9, db, trace);
    }
    // The check's lines: everything up to and including the separator.
    Lines CheckLines() const {
        // A successful compile goes on after the separator with the building lines; cutting there
        // lets a success and a failure be compared by the same count.
        Lines out;
        for (const auto& l : trace.lines) {
            out.push_back(l);
            if (l == "-----") break;
        }
        return out;
    }
    GameDatabase db;
    testing::FakeTrace trace;
};

// Shows both passes: every condact is checked first, then, after the separator, each is added to
// the entry. Index counts tokens from 1, so MES, the third of "AT 5 MES 12", is Index = 3. An item
// that is not used is stored as 0.
TEST_F(EntryCompilerTest, WorkedExample) {
    const auto entry = Compile("AT 5 MES 12");
    ASSERT_TRUE(entry);
    EXPECT_EQ(trace.lines,
              (Lines{"AT Condition, 1 Data Items", "  5 Location OK", "MES Action, 1 Data Items",
                     "  12 Message OK", "-----", "4 tokens", "Index = 1",
                     "Token is AT with 1 pieces of data", "Added", "Index = 3",
                     "Token is MES with 1 pieces of data", "Added"}));
    EXPECT_EQ(entry->TableEntry, (Condacts{{2, 5, 0}, {139, 12, 0}}));
    EXPECT_EQ(entry->Verb, 20);
    EXPECT_EQ(entry->Noun, 9);
}

// A failed check ends the trace at the separator: there is no token count and no entry. Condacts
// after the failing one leave no line, as with the DONE that follows "MES 13".
TEST_F(EntryCompilerTest, FailuresTraceTheFailingCondactAndStop) {
    const struct {
        std::string_view text;
        Lines lines;
    } cases[] = {
        {"done", {"done not matched", "-----"}},
        {"FOO DONE", {"FOO not matched", "-----"}},
        {"DONE\t", {"DONE\t not matched", "-----"}},  // only spaces separate tokens
        {"DONE 5", {"DONE Action, 0 Data Items", "5 not matched", "-----"}},
        {"AT",
         {"AT Condition, 1 Data Items", "  ERROR - Not enough tokens for required data",
          "  0 Bad Location", "-----"}},
        {"AT X",
         {"AT Condition, 1 Data Items", "    Error - wanted integer, got X", "  0 Bad Location",
          "-----"}},
        // A data item is positional: the second AT is read as the first one's data.
        {"AT AT",
         {"AT Condition, 1 Data Items", "    Error - wanted integer, got AT", "  0 Bad Location",
          "-----"}},
        // Both missing items are reported, then both values 0 are tested.
        {"EQ",
         {"EQ Condition, 2 Data Items", "  ERROR - Not enough tokens for required data",
          "  ERROR - Not enough tokens for required data", "  0 Flag OK", "  0 Number OK",
          "-----"}},
        {"ISAT 3 X",
         {"ISAT Condition, 2 Data Items", "    Error - wanted integer, got X", "  3 Object OK",
          "  0 Bad Location", "-----"}},
        // Every item is tested even after the first one failed.
        {"SWAP 4 3", {"SWAP Action, 2 Data Items", "  4 Bad Object", "  3 Object OK", "-----"}},
        {"SET 256 CLEAR 257",
         {"SET Action, 1 Data Items", "  256 Flag OK", "CLEAR Action, 1 Data Items",
          "  257 Bad Flag", "-----"}},
        {"AT 5 MES 13 DONE",
         {"AT Condition, 1 Data Items", "  5 Location OK", "MES Action, 1 Data Items",
          "  13 Bad Message", "-----"}},
        // The token is cut to 11 characters before it is read as a number.
        {"AT 123456789012",
         {"AT Condition, 1 Data Items", "    Error - wanted integer, got 12345678901",
          "  0 Bad Location", "-----"}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Compile(c.text)) << c.text;
        // The whole trace is compared, so an extra line after the failure is caught as well as a
        // missing one.
        EXPECT_EQ(trace.lines, c.lines) << c.text;
    }
}

// One condact with one item per case, so the second trace line is that item's verdict. Locations
// 65510 to 65512 pass although the game has just 5 and 7. Flags are tested on the low 16 bits but
// printed as written: 65792 is 65536 + 256 and passes as 256, while -1 becomes 65535 and fails.
TEST_F(EntryCompilerTest, EachOperandKindValidAndNotValid) {
    const struct {
        std::string_view text;
        std::string_view itemLine;
        bool ok;
    } cases[] = {
        {"AT 7", "  7 Location OK", true},
        {"AT 6", "  6 Bad Location", false},
        {"AT 65510", "  65510 Location OK", true},
        {"AT 65511", "  65511 Location OK", true},
        {"AT 65512", "  65512 Location OK", true},
        {"AT 65513", "  65513 Bad Location", false},
        {"AT 0", "  0 Bad Location", false},
        {"MES 12", "  12 Message OK", true},
        {"MESSAGE 11", "  11 Bad Message", false},
        {"INTMESS 3", "  3 IntMess OK", true},
        {"INTMESS 4", "  4 Bad IntMess", false},
        {"GET 3", "  3 Object OK", true},
        {"GET 4", "  4 Bad Object", false},
        {"TABLE 1", "  1 Table OK", true},
        {"TABLE 2", "  2 Bad Table", false},
        {"CHANCE -5", "  -5 Number OK", true},
        {"SET 0", "  0 Flag OK", true},
        {"ZERO 256", "  256 Flag OK", true},
        {"ZERO 257", "  257 Bad Flag", false},
        {"SET -1", "  -1 Bad Flag", false},      // tested as 65535
        {"SET 65792", "  65792 Flag OK", true},  // its low 16 bits are 256
        {"TURNON 256", "  256 Bulb OK", true},
        {"ON 257", "  257 Bad Bulb", false},
        {"ADJECT1 4", "  4 Word OK", true},
        {"ADJECT2 4", "  4 Word OK", true},
        {"ADJECT1 9", "  9 Bad Word", false},  // 9 exists only as a noun
        {"NOUN2 9", "  9 Word OK", true},
        {"NOUN2 4", "  4 Bad Word", false},
        {"ADVERB 6", "  6 Word OK", true},
        {"ADVERB 20", "  20 Bad Word", false},  // a verb
        {"PREPOSITION 8", "  8 Word OK", true},
        {"PREPOSITION 6", "  6 Bad Word", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compile(c.text).has_value(), c.ok) << c.text;
        // Condact, item and separator make three lines whether the item passes or not. The check
        // must stop the test on failure, since the next line reads trace.lines[1].
        ASSERT_EQ(CheckLines().size(), 3u) << c.text;
        EXPECT_EQ(trace.lines[1], c.itemLine) << c.text;
    }
}

// The compiler is handed the database on each call, so a location added between two calls counts
// at once: 65513 is refused, then accepted.
TEST_F(EntryCompilerTest, LocationsCheckedAgainstTheStoreAsItIs) {
    EXPECT_FALSE(Compile("AT 65513"));
    db.Locations.AddLocation(65513, "Far", ExitArray{});
    EXPECT_TRUE(Compile("AT 65513"));
    // A missing item is tested as 0, which passes once a location 0 exists; the entry still fails.
    db.Locations.AddLocation(0, "Zero", ExitArray{});
    // A missing item fails the entry by itself. Otherwise a game with a location 0 would accept a
    // bare AT.
    EXPECT_FALSE(Compile("AT"));
    EXPECT_EQ(trace.lines,
              (Lines{"AT Condition, 1 Data Items", "  ERROR - Not enough tokens for required data",
                     "  0 Location OK", "-----"}));
}

// The trace prints the full signed value, the entry keeps its low 16 bits: 65536 is stored as 0,
// -1 and 2147483647 both as 65535, and -2147483648 as 0. Leading zeros do not count towards the
// size, so $0000000012 is 18.
TEST_F(EntryCompilerTest, IntegerFormsAndTheStoredLow16Bits) {
    const struct {
        std::string_view text;
        std::string_view itemLine;
        Condacts condacts;
    } cases[] = {
        {"PLUS 3 -1", "  -1 Number OK", {{155, 3, 65535}}},
        {"PLUS 3 $10", "  16 Number OK", {{155, 3, 16}}},
        {"PLUS 3 +7", "  7 Number OK", {{155, 3, 7}}},
        {"PLUS 3 $FFFF", "  65535 Number OK", {{155, 3, 65535}}},
        {"PLUS 3 $ffff", "  65535 Number OK", {{155, 3, 65535}}},
        {"PLUS 3 65536", "  65536 Number OK", {{155, 3, 0}}},
        {"PLUS 3 -0", "  0 Number OK", {{155, 3, 0}}},
        {"PLUS 3 2147483647", "  2147483647 Number OK", {{155, 3, 65535}}},
        {"PLUS 3 -2147483648", "  -2147483648 Number OK", {{155, 3, 0}}},
        {"PLUS 3 $7FFFFFFF", "  2147483647 Number OK", {{155, 3, 65535}}},
        {"PLUS 3 $0000000012", "  18 Number OK", {{155, 3, 18}}},
    };
    for (const auto& c : cases) {
        const auto entry = Compile(c.text);
        ASSERT_TRUE(entry) << c.text;
        EXPECT_EQ(entry->TableEntry, c.condacts) << c.text;
        EXPECT_EQ(trace.lines[2], c.itemLine) << c.text;
    }
}

// Refused are a sign or $ without digits, a sign combined with $, any other character, and values
// outside the signed 32-bit range. Hexadecimal keeps to that range too: $80000000 is 2147483648,
// one too many, and is not wrapped to a negative number.
TEST(ReadEntryInteger, NotIntegers) {
    for (std::string_view t :
         {"+", "-", "$", "+$10", "-$1", "$-1", "12A", "1.5", "5,", "$G", "0x10", " 1", "2147483648",
          "-2147483649", "$80000000", "$FFFFFFFF", "--1", "+-1", "1e3"}) {
        EXPECT_FALSE(ReadEntryInteger(t)) << t;
    }
}

// Spaces before, after and between tokens make no difference, and condacts may be mixed freely: a
// condition may follow another and an action need not come last.
TEST_F(EntryCompilerTest, SuccessfulShapes) {
    const struct {
        std::string_view text;
        Condacts condacts;
    } cases[] = {
        {"   DONE    ", {{114, 0, 0}}},
        {"NOTCARRYINGX 3", {{11, 3, 0}}},  // cut to NOTCARRYING
        {"PRESENT 3 AT 5 GET 3 MES 12 DONE",
         {{6, 3, 0}, {2, 5, 0}, {121, 3, 0}, {139, 12, 0}, {114, 0, 0}}},
        {"ATBETWEEN 5 7  COPYOF 3 27", {{22, 5, 7}, {153, 3, 27}}},
        {"QUIT AUTOE", {{1, 0, 0}, {163, 0, 0}}},
    };
    for (const auto& c : cases) {
        const auto entry = Compile(c.text);
        ASSERT_TRUE(entry) << c.text;
        EXPECT_EQ(entry->TableEntry, c.condacts) << c.text;
    }
    // Compiled again because the trace now belongs to the loop's last case. Both passes must show
    // the cut keyword. Its "Token is" line is number 5, after the condact, item, separator, token
    // count and index lines.
    Compile("NOTCARRYINGX 3");
    EXPECT_EQ(trace.lines[0], "NOTCARRYING Condition, 1 Data Items");
    EXPECT_EQ(trace.lines[5], "Token is NOTCARRYING with 1 pieces of data");
}

// A long entry, to show that neither the number of condacts nor their order is lost. The text
// takes 10 * 5 + 30 * 6 = 230 characters, which keeps it under the 255 limit.
TEST_F(EntryCompilerTest, FortyCondactsInTheOrderWritten) {
    std::string text;
    Condacts expected;
    for (int k = 0; k < 40; ++k) {
        text += "BG " + std::to_string(k) + " ";
        expected.push_back({142, static_cast<uint16_t>(k), 0});
    }
    const auto entry = Compile(text);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->TableEntry, expected);
    const auto sep = std::find(trace.lines.begin(), trace.lines.end(), "-----");
    ASSERT_NE(sep, trace.lines.end());
    // The count directly follows the separator, and 40 condacts of two tokens make 80.
    EXPECT_EQ(*(sep + 1), "80 tokens");
    EXPECT_EQ(trace.lines.back(), "Added");
    // Each added condact ends with three lines: index, token, "Added". The last BG is token 39 * 2
    // + 1 = 79.
    EXPECT_EQ(*(trace.lines.end() - 3), "Index = 79");
}

TEST_F(EntryCompilerTest, EmptyAndOverlongTextsAreRefused) {
    for (std::string_view empty : {"", " ", "      "}) {
        EXPECT_FALSE(Compile(empty));
        EXPECT_EQ(trace.lines, (Lines{"Entry is empty: no tokens", "-----"}));
    }
    // 4 + 251 = 255 characters, the longest text allowed. The limit applies to the raw text, so
    // spaces count although they yield no token.
    const std::string longest = "DONE" + std::string(251, ' ');
    EXPECT_TRUE(Compile(longest));
    // One more space is refused, even though the text still holds the single token DONE.
    EXPECT_FALSE(Compile(longest + " "));
    EXPECT_EQ(trace.lines,
              (Lines{"Entry text is 256 characters long; at most 255 are allowed. Not compiled",
                     "-----"}));
}

// A long word's tail is dropped and does not become a token of its own: the 16 letters give
// ABCDEFGHIJK, and Q comes next. Tabs and commas are ordinary characters inside a word.
TEST(TokeniseEntryText, SplitsAtSpacesAndCutsLongWords) {
    const struct {
        std::string_view text;
        std::vector<std::string> tokens;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"  A  B ", {"A", "B"}},
        {"A\tB,C", {"A\tB,C"}},
        {"ABCDEFGHIJKLMNOP Q", {"ABCDEFGHIJK", "Q"}},
        {"PREPOSITION", {"PREPOSITION"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const auto& w : TokeniseEntryText(c.text)) got.push_back(w.Text);
        EXPECT_EQ(got, c.tokens) << c.text;
    }
}

}  // namespace
}  // namespace vm
