// The input parser: phrase boundaries, kept words and the word flags with their trace lines.
#include <gtest/gtest.h>

#include "TinyGame.h"
#include "runtime/Parser.h"

namespace vm::testing {
namespace {

// Gives the tests a small vocabulary. GET and TAKE share the value 20 and so are synonyms; the
// other values differ within their type, so that a flag shows which word filled it.
class ParserTest : public ::testing::Test {
  protected:
    ParserTest() {
        g.Word("GET", "Verb", 20);
        g.Word("TAKE", "Verb", 20);
        g.Word("LAMP", "Noun", 30);
        g.Word("BRASS", "Adjective", 40);
        g.Word("BOX", "Noun", 31);
        g.Word("AND", "Conjunction", 1);
        g.Word("NORTH", "Noun", 1);
    }
    std::vector<std::string> Split(const std::string& line) { return g.rt.SplitLine(line); }
    // Reads flags 16 to 22, in this order: verb, first noun, first adjective, adverb, preposition,
    // second noun, second adjective. A slot that no word filled reads 0.
    std::vector<uint16_t> WordFlags() {
        std::vector<uint16_t> out;
        for (uint16_t f = 16; f <= 22; ++f) out.push_back(g.rt.GetFlag(f));
        return out;
    }
    TinyGame g;
};

// Splitting turns letters to upper case and drops unknown words such as "the". A phrase closed by
// a separator keeps the space after its last word, while one that ends with the line does not:
// "get lamp, north" gives "GET LAMP " and "NORTH".
TEST_F(ParserTest, splitLine_phraseBoundariesAndKeptWords) {
    struct Case {
        const char* line;
        std::vector<std::string> phrases;
    };
    // Punctuation can give empty phrases, as in ". get lamp", but a doubled THEN does not, and a
    // separator at the end adds no phrase. A hyphen does not separate words: "north-east" is
    // looked up as one unknown word.
    const Case cases[] = {
        {"get the brass lamp", {"GET BRASS LAMP"}},
        {"get lamp and north", {"GET LAMP ", "NORTH"}},
        {"get lamp, north", {"GET LAMP ", "NORTH"}},
        {"get lamp then north", {"GET LAMP ", "NORTH"}},
        {"get lamp then then north", {"GET LAMP ", "NORTH"}},
        {"get lamp. . north", {"GET LAMP ", "", "NORTH"}},
        {"get lamp.", {"GET LAMP "}},
        {". get lamp", {"", "GET LAMP"}},
        {"get lamp lamp", {"GET LAMP "}},
        {"get get lamp", {"GET GET LAMP"}},
        {"lamp get lamp", {"LAMP GET LAMP"}},
        {"get 3 lamps", {"GET "}},
        {"north-east", {""}},
        {"get lamp and.", {"GET LAMP AND "}},
        {"GeT LaMp;north:box", {"GET LAMP ", "NORTH ", "BOX"}},
        {"", {""}},
        {"   ,,, ", {"", "", ""}},
        {"!@#$%^&*()", {""}},
        {"getlampnorth box", {"BOX"}},
    };
    // The same cases run through the runtime's own lookup and through an indexed one, which must
    // agree. It is built here, after the fixture has added its words.
    const WordLookup indexed(g.db.Vocabulary, true);
    for (const Case& c : cases) {
        EXPECT_EQ(Split(c.line), c.phrases) << c.line;
        EXPECT_EQ(SplitLine(indexed, g.trace, c.line), c.phrases) << c.line;
    }
}

// The trace shows the raw line, with its case, its punctuation and the unknown word, not the
// phrases made from it.
TEST_F(ParserTest, splitLine_tracesTheLineAsTyped) {
    Split("get the Lamp!");
    EXPECT_EQ(g.NewTrace(), std::vector<std::string>{"User entered : \"get the Lamp!\""});
}

TEST_F(ParserTest, splitLine_apostropheJoinsAndLongWordsAreUnknown) {
    g.Word("DONT", "Other", 5);
    // Ten letters long. The longer "northeastern" begins with the same ten but must not be cut
    // down to match.
    g.Word("NORTHEASTE", "Noun", 2);
    EXPECT_EQ(Split("don't"), std::vector<std::string>{"DONT"});
    EXPECT_EQ(Split("northeastern"), std::vector<std::string>{""});
    EXPECT_EQ(Split("northeaste"), std::vector<std::string>{"NORTHEASTE"});
}

// THEN is tested as a separator before its vocabulary entry counts; otherwise it would be kept as
// a verb and the line would stay one phrase.
TEST_F(ParserTest, splitLine_separatorWordInVocabularyStillSeparates) {
    g.Word("THEN", "Verb", 99);
    EXPECT_EQ(Split("get lamp then box"), (std::vector<std::string>{"GET LAMP ", "BOX"}));
}

// A damaged vocabulary file can give a word with no letters; an empty token is still no word,
// so a double space or a space after punctuation is no conjunction.
TEST_F(ParserTest, splitLine_emptyVocabularyWordIsNoWord) {
    g.db.Vocabulary.AddWord("", "Conjunction", "2");
    const WordLookup indexed(g.db.Vocabulary, true);
    // A null pointer stands for the runtime's own lookup. The cast is needed because the list must
    // have a single element type.
    for (const WordLookup* words : {static_cast<const WordLookup*>(nullptr), &indexed}) {
        auto split = [&](const std::string& line) {
            return words ? SplitLine(*words, g.trace, line) : Split(line);
        };
        // The two spaces have an empty token between them. If it matched the empty conjunction,
        // the phrase could be split after GET.
        EXPECT_EQ(split("get  lamp"), std::vector<std::string>{"GET LAMP"});
        EXPECT_EQ(split("get lamp. . north"), (std::vector<std::string>{"GET LAMP ", "", "NORTH"}));
        EXPECT_EQ(split("get lamp,"), std::vector<std::string>{"GET LAMP "});
    }
}

// NewTrace hands over the lines gathered since its last call, so this first call discards older
// ones. The lines follow the order of the slots, not of the words: Noun1 comes before Adjective1
// although BRASS precedes LAMP.
TEST_F(ParserTest, analysePhrase_fillsSlotsAndTraces) {
    g.NewTrace();
    g.rt.AnalysePhrase("GET BRASS LAMP");
    EXPECT_EQ(WordFlags(), (std::vector<uint16_t>{20, 30, 40, 0, 0, 0, 0}));
    EXPECT_EQ(g.NewTrace(),
              (std::vector<std::string>{"  Phrase is: \"GET BRASS LAMP \"", "    Verb : 20",
                                        "    Noun1 : 30", "    Adjective1 : 40"}));
}

TEST_F(ParserTest, analysePhrase_secondNounAndAdjectiveAndOrder) {
    g.Word("SMALL", "Adjective", 41);
    g.Word("QUIETLY", "Adverb", 50);
    g.Word("IN", "Preposition", 60);
    g.Word("KEY", "Noun", 32);
    // The trailing space is what SplitLine leaves on a phrase closed by a separator.
    g.rt.AnalysePhrase("TAKE LAMP BOX ");
    EXPECT_EQ(WordFlags(), (std::vector<uint16_t>{20, 30, 0, 0, 0, 31, 0}));
    // The type of a word picks its slot, not its position, so the verb may come last.
    g.rt.AnalysePhrase("LAMP TAKE");
    EXPECT_EQ(WordFlags(), (std::vector<uint16_t>{20, 30, 0, 0, 0, 0, 0}));
    g.NewTrace();
    g.rt.AnalysePhrase("BRASS KEY QUIETLY SMALL BOX IN LAMP AND");
    // A third noun replaces the second; the conjunction fills nothing.
    EXPECT_EQ(WordFlags(), (std::vector<uint16_t>{0, 32, 40, 50, 60, 30, 41}));
    EXPECT_EQ(g.NewTrace(), (std::vector<std::string>{
                                "  Phrase is: \"BRASS KEY QUIETLY SMALL BOX IN LAMP AND \"",
                                "    Noun1 : 32", "    Adjective1 : 40", "    Adverb : 50",
                                "    Preposition : 60", "    Noun2 : 30", "    Adjective2 : 41"}));
}

TEST_F(ParserTest, analysePhrase_emptyPhraseClearsFlagsWithoutTrace) {
    g.rt.AnalysePhrase("GET BRASS LAMP BOX");
    g.NewTrace();
    g.rt.AnalysePhrase("");
    // All seven flags must be cleared, or the words of the phrase before would still match table
    // entries.
    EXPECT_EQ(WordFlags(), std::vector<uint16_t>(7, 0));
    EXPECT_TRUE(g.NewTrace().empty());
}

// LAMP is now in the vocabulary twice, as noun 30 and then as verb 77. The later entry wins, so no
// noun is set.
TEST_F(ParserTest, analysePhrase_lastSynonymDecidesTypeAndValue) {
    g.Word("LAMP", "Verb", 77);
    g.rt.AnalysePhrase("LAMP");
    EXPECT_EQ(WordFlags(), (std::vector<uint16_t>{77, 0, 0, 0, 0, 0, 0}));
    // The same once a game has indexed the vocabulary.
    g.runtime.StartGame();
    g.rt.AnalysePhrase("BOX LAMP");
    EXPECT_EQ(WordFlags(), (std::vector<uint16_t>{77, 31, 0, 0, 0, 0, 0}));
    // A vocabulary changed after the game started is not misread.
    g.Word("KEY", "Noun", 33);
    // KEY was added after StartGame built the index, so an index used without checking would not
    // know it.
    g.rt.AnalysePhrase("KEY");
    EXPECT_EQ(WordFlags(), (std::vector<uint16_t>{0, 33, 0, 0, 0, 0, 0}));
    // Removing the first word moves all others down by one position. A stale index would still
    // find GET, or take BOX for its neighbour.
    g.db.Vocabulary.RemoveWordAt(0);  // GET
    EXPECT_EQ(g.rt.SplitLine("get box"), std::vector<std::string>{"BOX"});
}

}  // namespace
}  // namespace vm::testing
