// The hint below a refused entry says what the line needs: the condacts nearest to an unknown
// keyword with the data items each takes, the data item missing or misplaced, the element the
// game lacks. Each case is compiled for real, so the hint answers the refusal the author sees.
#include <gtest/gtest.h>

#include "fakes/Fakes.h"
#include "language/Catalogue.h"
#include "language/CompilerFixture.h"
#include "language/EntryCompiler.h"
#include "language/EntryHint.h"

namespace vm {
namespace {

TEST(EntryHint, SaysWhatTheRefusedLineNeeds) {
    GameDatabase db;
    testing::FillSmallGame(db);
    struct Case {
        const char* text;
        const char* refusal;  // the compiler's, as the entry box shows it
        const char* hint;
    };
    const Case cases[] = {
        {"SAY 12", "SAY not matched",
         "SAY is not a condact. Nearest: MESSAGE message, MES message, SET flag, "},
        {"PRESENT 3 NOTCARRY 3", "NOTCARRY not matched",
         "NOTCARRY is not a condact. Nearest: NOTCARRYING object."},
        {"MES 12 5 DONE", "5 not matched",
         "5 stands where a keyword belongs: MES message takes "
         "one data item."},
        {"DONE 5", "5 not matched", "5 stands where a keyword belongs: DONE takes no data items."},
        {"XYZZYPLUGH", "XYZZYPLUGH not matched",
         "XYZZYPLUGH is not a condact, nor near one. F1 opens the guide, which lists all 96."},
        {"AT 5 PLACE 3", "ERROR - Not enough tokens for required data",
         "PLACE takes 2 data items at the end of the line: PLACE object location."},
        {"MES DONE", "Error - wanted integer, got DONE",
         "DONE stands where a number belongs: MES message. Data items are numbers, in decimal "
         "or as $ and hexadecimal digits. MES lacks a data item before DONE."},
        {"AT 5 MES 13", "13 Bad Message",
         "MES message: There is no message 13: add it in the message editor first."},
        {"PLACE 3 9", "9 Bad Location",
         "PLACE location: There is no location 9: use the number of one of the game's "
         "locations, or 65510 (worn), 65511 (carried), 65512 (not created)."},
        {"PUTIN 3 9", "9 Bad Location", "PUTIN's container is checked as a location"},
        {"SET 300", "300 Bad Flag", "SET flag: Flags run from 0 to 256."},
        {"ADJECT1 9", "9 Bad Word",
         "ADJECT1 adjective: 9 is not the value of an adjective in the vocabulary: ADJECT1 "
         "takes the value of an adjective."},
        {"NOUN2 4", "4 Bad Word", "NOUN2 noun: 4 is not the value of a noun in the vocabulary"},
        {"ISAT 3 9", "9 Bad Location", "ISAT location: There is no location 9"},
        {"ISAT 8 5", "8 Bad Object", "ISAT object: There is no object 8"},
        {"", "Entry is empty: no tokens", "Type the condacts of the entry"},
    };
    testing::FakeTrace trace;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string refusal;
        ASSERT_FALSE(CompileEntry(c.text, 0, 0, db, trace, &refusal));
        ASSERT_EQ(refusal, c.refusal);
        const std::string hint = EntryHint(c.text, refusal, db);
        EXPECT_NE(hint.find(c.hint), std::string::npos) << hint;
    }
    const std::string tooLong(300, 'A');
    std::string refusal;
    ASSERT_FALSE(CompileEntry(tooLong, 0, 0, db, trace, &refusal));
    EXPECT_EQ(EntryHint(tooLong, refusal, db).find("Split it into two entries"), 0u);
}

TEST(EntryHint, NearestCondactsAreWhatAWordMayMeanThenWhatItBeginsThenAFewLettersAway) {
    const auto names = [](std::string_view token) {
        std::string out;
        for (const int opcode : NearestCondacts(token, 6))
            out += std::string(KeywordOf(opcode)) + " ";
        return out;
    };
    // What the word may mean first, then the keywords it begins, shortest first.
    EXPECT_EQ(names("NOT"), "NOTZERO NOTEQ NOTAT NOTSAME NOTDONE NOTWEARING ");
    EXPECT_EQ(names("GETT"), "GET GOTO SET LET ");
    EXPECT_EQ(names("DOEN"), "DONE ON ");  // two letters swapped is one step
    EXPECT_EQ(names("Q"), "EQ ");          // a letter alone reaches only one step
    EXPECT_EQ(names("XYZZY"), "");
}

}  // namespace
}  // namespace vm
