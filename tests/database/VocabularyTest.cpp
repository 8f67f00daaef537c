/*
 * Checks the word type names and VocabularyStore, a list that keeps words in the order they were
 * added and allows the same text twice. AddWord takes its type and value as text, cuts what
 * doesn't fit and throws on a value that is no number. Load turns such a failure into an error
 * with its line, and reports each kind of cut once. Lookups by text or by value answer the last
 * match in list order.
 */
#include <gtest/gtest.h>

#include "database/Vocabulary.h"

namespace vm {
namespace {

TEST(WordTypes, NamesAreNormalisedBeforeMatching) {
    // Case doesn't matter, but the whole name must match, so "Verbs" and " verb" give 0. "ERROR"
    // also gives 0, the type for which WTypeToString writes "ERROR".
    const std::pair<const char*, uint8_t> cases[] = {
        {"verb", 1},      {"VERB", 1},        {"vERB", 1},        {"Noun", 2},  {"adverb", 3},
        {"Adjective", 4}, {"preposition", 5}, {"CONJUNCTION", 6}, {"other", 7}, {"Verbs", 0},
        {"", 0},          {"ERROR", 0},       {" verb", 0}};
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(static_cast<uint8_t>(StringToWordType(name)), code) << name;
        EXPECT_EQ(IsValidWordType(name), code != 0) << name;
    }
    EXPECT_EQ(WTypeToString(WordType::Adjective), "Adjective");
    EXPECT_EQ(WTypeToString(WordType::None), "ERROR");
    // 7 is the highest type, so 8 tests a value outside the enumeration.
    EXPECT_EQ(WTypeToString(static_cast<WordType>(8)), "ERROR");
}

TEST(Vocabulary, AddWordCutsTextAndKeepsLow16BitsOfValue) {
    VocabularyStore v;
    // The text has 12 characters and keeps 10. 65537 is 65536 + 1, so its low 16 bits are 1; in
    // the same way -1 becomes 65535.
    v.AddWord("NORTHEASTERN", "noun", "65537");
    v.AddWord("BACK", "Verb", "-1");
    EXPECT_EQ(v.WordAt(0).Word, "NORTHEASTE");
    EXPECT_EQ(v.WordAt(0).Value, 1);
    EXPECT_EQ(v.WordAt(0).WType, WordType::Noun);
    EXPECT_EQ(v.WordAt(1).Value, 65535);
    // Lookups don't cut the text they are given. A caller with a longer word must cut it to 10
    // characters first, or it is not found.
    EXPECT_FALSE(v.WordExists("NORTHEASTERN"));
    EXPECT_TRUE(v.WordExists("NORTHEASTE"));
    // A sign without digits, a trailing space and a number too large to convert are all refused,
    // and nothing is added to the list.
    for (const char* bad : {"", "12a", "x", "+", "1 ", "99999999999"})
        EXPECT_THROW(v.AddWord("W", "Verb", bad), ConversionError) << bad;
    EXPECT_EQ(v.Count(), 2);
}

TEST(Vocabulary, LookupsUseTheLastMatchAndAnswerNoneWhenEmpty) {
    VocabularyStore v;
    EXPECT_EQ(v.WordIndex("N"), NoneIndex);
    EXPECT_EQ(v.TypeOfWord("N"), WordType::None);
    EXPECT_EQ(v.ValueOfWord("N"), NoneIndex);
    EXPECT_EQ(v.WordOfValue(1, WordType::Noun), "");
    EXPECT_FALSE(v.IsConjunction("AND"));

    v.AddWord("NORTH", "Noun", "1");
    v.AddWord("N", "Noun", "1");
    v.AddWord("GET", "Verb", "20");
    v.AddWord("AND", "Conjunction", "2");
    v.AddWord("GET", "Noun", "21");  // a duplicate text from a file
    // NORTH and N share type and value. The later one is the answer.
    EXPECT_EQ(v.WordOfValue(1, WordType::Noun), "N");
    EXPECT_TRUE(v.HasSynonym(0));
    EXPECT_TRUE(v.HasSynonym(1));
    // A synonym needs the same type and the same value; the other GET is a noun with 21, so it
    // doesn't count.
    EXPECT_FALSE(v.HasSynonym(2));
    EXPECT_EQ(v.WordIndex("GET"), 4);
    EXPECT_EQ(v.TypeOfWord("GET"), WordType::Noun);
    EXPECT_EQ(v.ValueOfWord("GET"), 21);
    EXPECT_TRUE(v.IsConjunction("AND"));
    // Word texts are compared with their case, unlike type names.
    EXPECT_FALSE(v.WordExists("get"));

    v.RemoveWordAt(0);
    EXPECT_EQ(v.WordAt(0).Word, "N");
    // N lost its only synonym when NORTH was removed.
    EXPECT_FALSE(v.HasSynonym(0));
}

TEST(VocabularyFile, RoundTripsLinesIncludingUnknownTypes) {
    const std::string file = "NORTH 1 Noun\r\nLAMP 7 ERROR\r\nTAKE 20 verb\r\n";
    VocabularyStore v;
    ASSERT_TRUE(v.Load(file).Complete());
    ASSERT_EQ(v.Count(), 3);
    EXPECT_EQ(v.WordAt(1).WType, WordType::None);
    // The type is written from its code, so "verb" comes back as "Verb". LAMP has no type and is
    // written as ERROR, which loads again without a report.
    EXPECT_EQ(v.Save(), "NORTH 1 Noun\r\nLAMP 7 ERROR\r\nTAKE 20 Verb\r\n");
    EXPECT_EQ(VocabularyStore().Save(), "");
}

TEST(VocabularyFile, SkipsBlankLinesAndStopsAtMalformedOnes) {
    VocabularyStore v;
    // Blank lines may stand anywhere, and the last line needs no line end.
    EXPECT_TRUE(v.Load("\r\nA 1 Verb\r\n\r\nB 2 Noun").ok);  // no ending on the last line
    EXPECT_EQ(v.Count(), 2);

    VocabularyStore w;
    // "B 2" has no second space and so no type field. The load stops there, and C is not read
    // although it is well formed.
    const LoadStatus s = w.Load("A 1 Verb\r\nB 2\r\nC 3 Noun\r\n");
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find("line 2"), std::string::npos) << s.error;
    EXPECT_EQ(w.Count(), 1);

    VocabularyStore x;
    // AddWord throws on "two"; Load answers with a status instead of letting the exception out.
    const LoadStatus t = x.Load("A 1 Verb\r\nB two Noun\r\n");
    EXPECT_FALSE(t.ok);
    EXPECT_NE(t.error.find("line 2"), std::string::npos) << t.error;
    EXPECT_EQ(x.Count(), 1);
}

// The lookup by value keeps answering the last word in list order as words come and go.
TEST(Vocabulary, WordOfValueFollowsEveryChangeOfTheList) {
    VocabularyStore v;
    v.AddWord("NORTH", "Noun", "1");
    v.AddWord("GO", "Verb", "1");
    EXPECT_EQ(v.WordOfValue(1, WordType::Noun), "NORTH");
    v.AddWord("N", "Noun", "1");
    EXPECT_EQ(v.WordOfValue(1, WordType::Noun), "N");
    // Index 2 is N. With it gone, NORTH is the last noun of value 1 again, so a stored answer
    // would have to be renewed on removal.
    v.RemoveWordAt(2);
    EXPECT_EQ(v.WordOfValue(1, WordType::Noun), "NORTH");
    v.InsertWordAt(0,
                   MGameVocab{"NTH", WordType::Noun, 1});  // before NORTH: NORTH is still the last
    EXPECT_EQ(v.WordOfValue(1, WordType::Noun), "NORTH");
    EXPECT_EQ(v.WordAt(0).Word, "NTH");
    // GO has value 1 as well; the type keeps the two lookups apart.
    EXPECT_EQ(v.WordOfValue(1, WordType::Verb), "GO");
    EXPECT_EQ(v.WordOfValue(2, WordType::Noun), "");
    v.Clear();
    EXPECT_EQ(v.WordOfValue(1, WordType::Noun), "");
}

TEST(VocabularyFile, TypeNameIsEverythingAfterTheSecondSpace) {
    VocabularyStore v;
    // The space after "B 2" is the second one, so the line has a type field that is merely empty.
    // Without that space the line would be an error.
    const LoadStatus st = v.Load("A 1 Noun extra\r\nB 2 \r\n");
    ASSERT_TRUE(st.ok);
    EXPECT_EQ(v.WordAt(0).WType, WordType::None);
    EXPECT_EQ(v.WordAt(1).WType, WordType::None);
    EXPECT_EQ(v.Save(), "A 1 ERROR\r\nB 2 ERROR\r\n");
    // The name "Noun extra" is lost on saving; the empty one loses nothing.
    EXPECT_EQ(st.dropped, (std::vector<std::string>{"1 word with an unknown type name was kept "
                                                    "with no type, which is written as ERROR "
                                                    "(at line 1)"}));
}

// CR LF, a lone LF and a lone CR each end a line; LF CR is two ends around an empty line, which
// is skipped. Errors name the line counted that way; saving writes CR LF.
TEST(VocabularyFile, EveryKindOfLineEndEndsALine) {
    struct Case {
        const char* file;
        uint16_t words;
        const char* errorAt;  // nullptr: the whole file loads
    } cases[] = {
        {"A 1 Verb\rB 2 Noun\rC 3 Other", 3, nullptr},
        {"A 1 Verb\rB 2 Noun\rC 3 Other\r", 3, nullptr},
        {"A 1 Verb\r\nB 2 Noun\nC 3 Other\rD 4 Verb", 4, nullptr},
        {"A 1 Verb\n\rB 2 Noun\n\rC 3 Other\n\r", 3, nullptr},
        {"\r\r\nA 1 Verb\r\r\n", 1, nullptr},
        {"A 1 Verb\rB 2\rC 3 Other\r", 1, "line 2"},
        {"A 1 Verb\n\rB two Noun\r", 1, "line 3"},
        {"A 1 Verb\r\r\nB 2 Noun\rC\r\n", 2, "line 4"},
    };
    for (const auto& c : cases) {
        VocabularyStore v;
        const LoadStatus st = v.Load(c.file);
        EXPECT_EQ(st.ok, c.errorAt == nullptr) << c.file;
        if (c.errorAt) {
            EXPECT_NE(st.error.find(c.errorAt), std::string::npos) << st.error;
        }
        EXPECT_TRUE(st.dropped.empty()) << c.file;
        ASSERT_EQ(v.Count(), c.words) << c.file;
        EXPECT_EQ(v.WordAt(0).Word, "A");
        EXPECT_EQ(v.WordAt(0).WType, WordType::Verb) << c.file;
        // The first ten characters are the whole first line with its CR LF.
        EXPECT_EQ(v.Save().substr(0, 10), "A 1 Verb\r\n") << c.file;
    }
}

// What AddWord cuts or cannot keep is one sentence per kind with its count and first line; the
// words themselves are kept as AddWord makes them, also when an error follows.
TEST(VocabularyFile, WhatTheLoadCutsIsReportedOncePerKind) {
    struct Case {
        std::string file;
        // Only real losses are listed. "error" in any case and an empty type name give no report,
        // and neither does "+007", which becomes 7.
        std::vector<std::string> dropped;
        std::string saved;
        bool ok = true;
    } cases[] = {
        {"NORTHEASTERN 1 Noun\r\nUP 2 Noun\r\nSOUTHWESTERN 3 Noun\r\n",
         {"2 words longer than 10 characters were cut to their first 10 (the first at line 1)"},
         "NORTHEASTE 1 Noun\r\nUP 2 Noun\r\nSOUTHWESTE 3 Noun\r\n"},
        {"A 65535 Verb\r\nB 65536 Verb\r\nC -1 Verb\r\nD +007 Verb\r\n",
         {"2 word values outside 0 to 65535 were cut to their low 16 bits (the first at line 2)"},
         "A 65535 Verb\r\nB 0 Verb\r\nC 65535 Verb\r\nD 7 Verb\r\n"},
        {"A 1 error\r\nB 2 Nuon\r\nC 3 \r\nD 4 Verbs\r\n",
         {"2 words with an unknown type name were kept with no type, which is written as ERROR "
          "(the first at line 2)"},
         "A 1 ERROR\r\nB 2 ERROR\r\nC 3 ERROR\r\nD 4 ERROR\r\n"},
        {"ABCDEFGHIJKL 70000 Thing\r\nB x Verb\r\n",
         {"1 word longer than 10 characters was cut to its first 10 (at line 1)",
          "1 word value outside 0 to 65535 was cut to its low 16 bits (at line 1)",
          "1 word with an unknown type name was kept with no type, which is written as ERROR "
          "(at line 1)"},
         "ABCDEFGHIJ 4464 ERROR\r\n",
         false},
    };
    for (const auto& c : cases) {
        VocabularyStore v;
        const LoadStatus st = v.Load(c.file);
        EXPECT_EQ(st.ok, c.ok) << c.file;
        EXPECT_EQ(st.dropped, c.dropped) << c.file;
        EXPECT_FALSE(st.Complete()) << c.file;
        EXPECT_EQ(v.Save(), c.saved) << c.file;
    }
}

}  // namespace
}  // namespace vm
