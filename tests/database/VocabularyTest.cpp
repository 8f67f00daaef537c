#include <gtest/gtest.h>

#include "database/Vocabulary.h"

namespace vm {
namespace {

TEST(WordTypes, NamesAreNormalisedBeforeMatching) {
    const std::pair<const char*, uint8_t> cases[] = {
        {"verb", 1},      {"VERB", 1},        {"vERB", 1},        {"Noun", 2},  {"adverb", 3},
        {"Adjective", 4}, {"preposition", 5}, {"CONJUNCTION", 6}, {"other", 7}, {"Verbs", 0},
        {"", 0},          {"ERROR", 0},       {" verb", 0}};
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(StringToWordType(name), code) << name;
        EXPECT_EQ(IsValidWordType(name), code != 0) << name;
    }
    EXPECT_EQ(WTypeToString(4), "Adjective");
    EXPECT_EQ(WTypeToString(0), "ERROR");
    EXPECT_EQ(WTypeToString(8), "ERROR");
}

TEST(Vocabulary, AddWordCutsTextAndKeepsLow16BitsOfValue) {
    VocabularyStore v;
    v.AddWord("NORTHEASTERN", "noun", "65537");
    v.AddWord("BACK", "Verb", "-1");
    EXPECT_EQ(v.WordAt(0).Word, "NORTHEASTE");
    EXPECT_EQ(v.WordAt(0).Value, 1);
    EXPECT_EQ(v.WordAt(0).WType, 2);
    EXPECT_EQ(v.WordAt(1).Value, 65535);
    EXPECT_FALSE(v.WordExists("NORTHEASTERN"));
    EXPECT_TRUE(v.WordExists("NORTHEASTE"));
    for (const char* bad : {"", "12a", "x", "+", "1 ", "99999999999"})
        EXPECT_THROW(v.AddWord("W", "Verb", bad), ConversionError) << bad;
    EXPECT_EQ(v.WordCount(), 2);
}

TEST(Vocabulary, LookupsUseTheLastMatchAndAnswerNoneWhenEmpty) {
    VocabularyStore v;
    EXPECT_EQ(v.WordIndex("N"), NoneIndex);
    EXPECT_EQ(v.TypeOfWord("N"), 0);
    EXPECT_EQ(v.ValueOfWord("N"), NoneIndex);
    EXPECT_EQ(v.WordOfValue(1, 2), "");
    EXPECT_FALSE(v.IsConjunction("AND"));

    v.AddWord("NORTH", "Noun", "1");
    v.AddWord("N", "Noun", "1");
    v.AddWord("GET", "Verb", "20");
    v.AddWord("AND", "Conjunction", "2");
    v.AddWord("GET", "Noun", "21");  // a duplicate text from a file
    EXPECT_EQ(v.WordOfValue(1, 2), "N");
    EXPECT_TRUE(v.HasSynonym(0));
    EXPECT_TRUE(v.HasSynonym(1));
    EXPECT_FALSE(v.HasSynonym(2));
    EXPECT_EQ(v.WordIndex("GET"), 4);
    EXPECT_EQ(v.TypeOfWord("GET"), 2);
    EXPECT_EQ(v.ValueOfWord("GET"), 21);
    EXPECT_TRUE(v.IsConjunction("AND"));
    EXPECT_FALSE(v.WordExists("get"));

    v.RemoveWordAt(0);
    EXPECT_EQ(v.WordAt(0).Word, "N");
    EXPECT_FALSE(v.HasSynonym(0));
}

TEST(VocabularyFile, RoundTripsLinesIncludingUnknownTypes) {
    const std::string file = "NORTH 1 Noun\r\nLAMP 7 ERROR\r\nTAKE 20 verb\r\n";
    VocabularyStore v;
    ASSERT_TRUE(v.Load(file).ok);
    ASSERT_EQ(v.WordCount(), 3);
    EXPECT_EQ(v.WordAt(1).WType, 0);
    EXPECT_EQ(v.Save(), "NORTH 1 Noun\r\nLAMP 7 ERROR\r\nTAKE 20 Verb\r\n");
    EXPECT_EQ(VocabularyStore().Save(), "");
}

TEST(VocabularyFile, SkipsBlankLinesAndStopsAtMalformedOnes) {
    VocabularyStore v;
    EXPECT_TRUE(v.Load("\r\nA 1 Verb\r\n\r\nB 2 Noun").ok);  // no ending on the last line
    EXPECT_EQ(v.WordCount(), 2);

    VocabularyStore w;
    const LoadStatus s = w.Load("A 1 Verb\r\nB 2\r\nC 3 Noun\r\n");
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find("line 2"), std::string::npos) << s.error;
    EXPECT_EQ(w.WordCount(), 1);

    VocabularyStore x;
    const LoadStatus t = x.Load("A 1 Verb\r\nB two Noun\r\n");
    EXPECT_FALSE(t.ok);
    EXPECT_NE(t.error.find("line 2"), std::string::npos) << t.error;
    EXPECT_EQ(x.WordCount(), 1);
}

// The lookup by value keeps answering the last word in list order as words come and go.
TEST(Vocabulary, WordOfValueFollowsEveryChangeOfTheList) {
    VocabularyStore v;
    v.AddWord("NORTH", "Noun", "1");
    v.AddWord("GO", "Verb", "1");
    EXPECT_EQ(v.WordOfValue(1, 2), "NORTH");
    v.AddWord("N", "Noun", "1");
    EXPECT_EQ(v.WordOfValue(1, 2), "N");
    v.RemoveWordAt(2);
    EXPECT_EQ(v.WordOfValue(1, 2), "NORTH");
    v.InsertWordAt(0, MGameVocab{"NTH", 2, 1});  // before NORTH: NORTH is still the last
    EXPECT_EQ(v.WordOfValue(1, 2), "NORTH");
    EXPECT_EQ(v.WordAt(0).Word, "NTH");
    EXPECT_EQ(v.WordOfValue(1, 1), "GO");
    EXPECT_EQ(v.WordOfValue(2, 2), "");
    v.Clear();
    EXPECT_EQ(v.WordOfValue(1, 2), "");
}

TEST(VocabularyFile, TypeNameIsEverythingAfterTheSecondSpace) {
    VocabularyStore v;
    ASSERT_TRUE(v.Load("A 1 Noun extra\r\nB 2 \r\n").ok);
    EXPECT_EQ(v.WordAt(0).WType, 0);
    EXPECT_EQ(v.WordAt(1).WType, 0);
    EXPECT_EQ(v.Save(), "A 1 ERROR\r\nB 2 ERROR\r\n");
}

}  // namespace
}  // namespace vm
