// Find across the game on a small game: what each kind of pattern finds and where, the uses a
// found word brings, the entries that name an element, the patterns refused, and texts that
// would take std::regex's stack or minutes.
#include <gtest/gtest.h>

#include "authoring/Find.h"
#include "runtime/TinyGame.h"

namespace vm {
namespace {

using testing::C;

class FindTest : public ::testing::Test {
  protected:
    FindTest() {
        g.Word("OPEN", "Verb", 20);
        g.Word("UNLOCK", "Verb", 21);
        g.Word("LAMP", "Noun", 30);
        g.Word("LANTERN", "Noun", 30);  // a synonym
        g.Word("BRASS", "Adjective", 40);
        g.Location(1, "A dark hall.\r\nA Lamp hangs here; the lamplight flickers.");
        g.Location(2, "The Caf\xE9 \xC9lan.");  // game bytes
        g.Object(1, "a brass lamp", 1, 30, 40);
        g.Message(12, "The lamp is lit.");
        g.Message(13, "Nothing happens.");
        g.Entry(3, 20, 30, {C(op::NOUN2, 30), C(op::MES, 12), C(op::SET, 40)});
        g.Entry(3, 21, AnyWordStar, {C(op::ZERO, 40), C(op::MESSAGE, 12), C(op::PLUS, 40, 2)});
        g.Entry(4, 20, AnyWordStar, {C(op::ADD, 40, 41), C(op::COPYFF, 41, 40), C(op::GOTO, 2)});
    }

    // The results as vellumark-cli find prints them.
    std::vector<std::string> Find(const std::string& pattern, bool whole = false,
                                  bool matchCase = false, bool regex = false,
                                  find::Scope scope = {}) {
        find::Query q{pattern, whole, matchCase, regex, scope};
        const find::Result r = find::Collect(g.db, q);
        EXPECT_EQ(r.error, "");
        std::vector<std::string> out;
        for (const find::Hit& h : r.hits) out.push_back(find::FormatHit(g.db, h));
        return out;
    }
    std::vector<std::string> Refs(const std::string& element,
                                  find::Access access = find::Access::Any) {
        std::string error;
        std::optional<find::Reference> ref = find::ParseReference(g.db, element, error);
        EXPECT_TRUE(ref) << error;
        if (!ref) return {};
        ref->access = access;
        std::vector<std::string> out;
        for (const find::Hit& h : find::References(g.db, *ref))
            out.push_back(find::FormatHit(g.db, h));
        return out;
    }

    testing::TinyGame g;
};

using Lines = std::vector<std::string>;

TEST_F(FindTest, plainTextInEveryStoreWithItsLine) {
    const find::Scope texts{false, true, true, true, true, false};
    EXPECT_EQ(
        Find("lamp", false, false, false, texts),
        (Lines{"location 1, line 2: A Lamp hangs here; the lamplight flickers.",
               "location 1, line 2: A Lamp hangs here; the lamplight flickers.",
               "object 1, name, line 1: a brass lamp", "message 12, line 1: The lamp is lit."}));
    // Whole words leave out "lamplight"; case tells "Lamp" from "lamp".
    EXPECT_EQ(
        Find("lamp", true, true, false, texts),
        (Lines{"object 1, name, line 1: a brass lamp", "message 12, line 1: The lamp is lit."}));
    // The game's accented letters have capitals too.
    EXPECT_EQ(Find("CAF\xC9 \xC9LAN", true), (Lines{"location 2, line 1: The Caf\xE9 \xC9lan."}));
    EXPECT_EQ(Find("Caf\xE9", true, true), (Lines{"location 2, line 1: The Caf\xE9 \xC9lan."}));
    EXPECT_EQ(Find("CAF\xC9", true, true), (Lines{}));
    // The internal messages (here the defaults of a new game) are searched too.
    EXPECT_FALSE(Find("You can't go", false, false, false, {}).empty());
}

TEST_F(FindTest, regularExpressionsMatchWithinOneLine) {
    const find::Scope locations{false, true, false, false, false, false};
    EXPECT_EQ(Find("hall\\.$", false, false, true, locations),
              (Lines{"location 1, line 1: A dark hall."}));
    EXPECT_EQ(Find("\\blamp\\w+", false, false, true, locations),
              (Lines{"location 1, line 2: A Lamp hangs here; the lamplight flickers."}));
    // A match at the start of a line counts; ^ does not match after the first character.
    EXPECT_EQ(Find("^a", false, true, true, locations), (Lines{}));
    EXPECT_EQ(Find("^A", false, true, true, locations).size(), 2u);
    // Each match is its own hit, leftmost first, without overlapping.
    find::Query q{"a[a-z]", false, true, true, locations};
    std::vector<std::pair<size_t, size_t>> at;
    for (const find::Hit& h : find::Collect(g.db, q).hits)
        if (h.number == 1 && h.line == 1) at.emplace_back(h.column, h.length);
    EXPECT_EQ(at, (std::vector<std::pair<size_t, size_t>>{{3, 2}, {8, 2}}));  // "ar", "al"
}

TEST_F(FindTest, entriesAreFoundByKeysAndCondacts) {
    const find::Scope entries{false, false, false, false, false, true};
    EXPECT_EQ(Find("MES", true, false, false, entries),
              (Lines{"table 3, entry 1 (OPEN LANTERN), condact 2: MES 12"}));
    EXPECT_EQ(Find("unlock *", false, false, false, entries),
              (Lines{"table 3, entry 2 (UNLOCK *), keys: UNLOCK *"}));
}

TEST_F(FindTest, aFoundWordBringsEveryUseOfItsValue) {
    const find::Scope words{true, false, false, false, false, false};
    // LAMP and LANTERN share value 30: the entry keyed on it, NOUN2 30 and the object.
    EXPECT_EQ(Find("lamp", true, false, false, words),
              (Lines{"word LAMP (noun 30)", "  table 3, entry 1 (OPEN LANTERN): its noun",
                     "  table 3, entry 1 (OPEN LANTERN), condact 1: NOUN2 30",
                     "  object 1: a brass lamp (its noun)"}));
    EXPECT_EQ(Find("OPEN", true, false, false, words),
              (Lines{"word OPEN (verb 20)", "  table 3, entry 1 (OPEN LANTERN): its verb",
                     "  table 4, entry 1 (OPEN *): its verb"}));
    EXPECT_EQ(Find("brass", true, false, false, words),
              (Lines{"word BRASS (adjective 40)", "  object 1: a brass lamp (its adjective)"}));
}

TEST_F(FindTest, theEntriesThatNameAnElement) {
    EXPECT_EQ(Refs("message 12"), (Lines{"table 3, entry 1 (OPEN LANTERN), condact 2: MES 12",
                                         "table 3, entry 2 (UNLOCK *), condact 2: MESSAGE 12"}));
    // Flag 40: set by SET, LET-like PLUS, ADD's and COPYFF's second item; read by ZERO, PLUS,
    // ADD (both items) and COPYFF's first.
    EXPECT_EQ(Refs("flag 40", find::Access::Writes),
              (Lines{"table 3, entry 1 (OPEN LANTERN), condact 3: SET 40",
                     "table 3, entry 2 (UNLOCK *), condact 3: PLUS 40 2",
                     "table 4, entry 1 (OPEN *), condact 2: COPYFF 41 40"}));
    EXPECT_EQ(Refs("flag 40", find::Access::Reads),
              (Lines{"table 3, entry 2 (UNLOCK *), condact 1: ZERO 40",
                     "table 3, entry 2 (UNLOCK *), condact 3: PLUS 40 2",
                     "table 4, entry 1 (OPEN *), condact 1: ADD 40 41"}));
    // PLUS 40 2: the 2 is a number, not flag 2.
    EXPECT_EQ(Refs("flag 2"), (Lines{}));
    EXPECT_EQ(Refs("location 2"), (Lines{"table 4, entry 1 (OPEN *), condact 3: GOTO 2"}));
    EXPECT_EQ(Refs("location 1"), (Lines{"object 1: a brass lamp (starts there)"}));
    EXPECT_EQ(Refs("word lantern"), Refs("word LAMP"));
}

TEST_F(FindTest, unusablePatternsAndElementsAreNamed) {
    const auto problem = [](const std::string& p, bool regex) {
        return find::PatternProblem(find::Query{p, false, false, regex, {}});
    };
    EXPECT_EQ(problem("", false), "Type the text to find.");
    EXPECT_EQ(problem("(a", false), "");
    EXPECT_NE(problem("(a", true).find("The regular expression is not valid"), std::string::npos);
    // Not hidden by the group that the search wraps the pattern in.
    EXPECT_NE(problem("a)(b", true), "");
    EXPECT_NE(problem("(a)\\1", true).find("back-reference"), std::string::npos);
    std::string error;
    for (const char* bad : {"message", "message x", "message 70000", "room 3", "word ZZZ"}) {
        EXPECT_FALSE(find::ParseReference(g.db, bad, error)) << bad;
        EXPECT_NE(error, "") << bad;
    }
}

TEST_F(FindTest, aHugeOneLineTextNeitherOverflowsNorStalls) {
    // 32,000 characters without a line break: std::regex's depth-first executor overflows the
    // stack on ".*x" and tries every start; here each pattern takes one pass per match.
    g.Message(14, std::string(32000, 'a'));
    const find::Scope messages{false, false, false, true, false, false};
    for (const char* p : {".*x", "(a|b)*c", "a+b|zz", "(a*)*y"})
        EXPECT_EQ(Find(p, false, false, true, messages), Lines{}) << p;
    EXPECT_EQ(Find("a+$", false, false, true, messages).size(), 1u);
    // Many matches on one line are capped, not a pass each to the end of the line.
    size_t hits = 0;
    for (const find::Hit& h :
         find::Collect(g.db, find::Query{"a", false, false, true, messages}).hits)
        hits += h.number == 14;
    EXPECT_EQ(hits, 100u);
}

TEST_F(FindTest, aCancelledSearchStops) {
    std::atomic<bool> cancel{true};
    const find::Result r =
        find::Collect(g.db, find::Query{"a", false, false, false, {}}, find::MaxKeptHits, &cancel);
    EXPECT_EQ(r.total, 0u);
    EXPECT_EQ(find::Collect(g.db, find::Query{"a", false, false, false, {}}, 2).hits.size(), 2u);
}

}  // namespace
}  // namespace vm
