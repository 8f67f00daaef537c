// The lines exploration types cover everything the game tells apart: on tiny games each made so
// that one kind of input alone wins, the search finds the line (and so never calls such a game
// unwinnable); where the lines cannot cover a construct, nothing is said to be never.
#include <gtest/gtest.h>

#include <functional>

#include "authoring/Explore.h"
#include "authoring/ExploreLines.h"
#include "authoring/ExploreReport.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

// Builds tiny games in memory, runs the exploration on them and checks which input lines it types
// and what it dares to call impossible. A test fills a TinyGame with words, locations and table
// entries, then passes its database to Search, which parses the goal and explores with one job, or
// to CandidateLines, which gives the lines without exploring. One half of the tests expects a goal
// to be reached by an exact line. The other half gives the explorer more input than it covers and
// expects an undecided verdict with the reason named. A goal that does not parse throws from
// value().
ExploreResult Search(const GameDatabase& db, const char* goal) {
    std::string error;
    ExploreOptions o;
    o.goal = ParseGoal(goal, error).value();
    o.jobs = 1;
    return Explore(db, o);
}

// A hall (1) with an exit north to a garden (2); words of every type, none of which the tables
// below key on unless a case says so.
void Words(TinyGame& g) {
    // The last number is the word's value, which entries are keyed on and conditions compare with:
    // EQ 16 22 further down asks for WAVE as the verb, and EQ 17 30 for LAMP as the first noun.
    g.Word("GET", "Verb", 20);
    g.Word("WAVE", "Verb", 22);
    g.Word("NORTH", "Noun", 1);
    g.Word("LAMP", "Noun", 30);
    g.Word("BOX", "Noun", 31);
    g.Word("RED", "Adjective", 40);
    g.Word("BLUE", "Adjective", 41);
    g.Word("QUICKLY", "Adverb", 50);
    g.Word("IN", "Preposition", 60);
    ExitArray hall{};
    // Exit slots count from 0 but the direction words from 1, so slot 0 is the way NORTH (noun 1)
    // goes.
    hall[0] = 2;
    g.Location(1, "Hall", hall);
    g.Location(2, "Garden");
    g.Message(1, "Won.");
    g.Entry(3, 20, 30, {C(op::DONE)});  // GET LAMP does nothing
}

TEST(ExploreLinesTest, everyKindOfWordAGameReadsIsTyped) {
    const struct {
        const char* name;
        std::function<void(TinyGame&)> build;
        const char* goal;
        const char* walkthrough;  // PathText of the shortest
    } cases[] = {
        {"an adverb read by table 1 after a move",
         [](TinyGame& g) {
             // AT 2 rules out the start, so the adverb has to be in the very line that moves the
             // player.
             g.Entry(1, AnyWordStar, AnyWordStar,
                     {C(op::AT, 2), C(op::ADVERB, 50), C(op::MESSAGE, 1)});
         },
         "message 1", "NORTH QUICKLY"},
        {"a preposition read by table 2",
         [](TinyGame& g) {
             g.Entry(2, AnyWordStar, AnyWordStar, {C(op::PREPOSITION, 60), C(op::LET, 100, 1)});
         },
         "flag 100 = 1", "IN"},
        {"a second noun read by table 2",
         [](TinyGame& g) {
             // BOX counts as the second noun only when another noun comes before it, and NORTH
             // serves as that one.
             g.Entry(2, AnyWordStar, AnyWordStar, {C(op::NOUN2, 31), C(op::MESSAGE, 1)});
         },
         "message 1", "NORTH BOX"},
        {"a second adjective",
         [](TinyGame& g) {
             // BLUE must land in the second adjective, so the line needs RED in the first.
             g.Entry(3, 20, 31, {C(op::ADJECT2, 41), C(op::MESSAGE, 1)});
         },
         "message 1", "GET RED BOX BLUE"},
        {"a second noun equal to the first",
         [](TinyGame& g) {
             // Without NOTZERO, a plain WAVE would pass SAME too, as flags 17 and 21 would both be
             // 0.
             g.Entry(3, 22, AnyWordStar,
                     {C(op::NOTZERO, 21), C(op::SAME, 17, 21), C(op::MESSAGE, 1)});
         },
         "message 1", "LAMP LAMP WAVE"},  // WAVE LAMP LAMP drops the repeated LAMP
        {"a line with no verb",
         [](TinyGame& g) {
             g.Entry(2, AnyWordStar, AnyWordStar,
                     {C(op::ZERO, 16), C(op::EQ, 17, 30), C(op::MESSAGE, 1)});
         },
         "message 1", "LAMP"},
        {"a verb no entry keys, read by a flag condition",
         [](TinyGame& g) {
             g.Entry(2, AnyWordStar, AnyWordStar, {C(op::EQ, 16, 22), C(op::MESSAGE, 1)});
         },
         "message 1", "WAVE"},
        {"words read through flag conditions on flags 19 and 20",
         [](TinyGame& g) {
             // QUICKLY is 50, just above the 49 compared with, and NOTZERO takes any preposition.
             g.Entry(2, AnyWordStar, AnyWordStar,
                     {C(op::GREATER, 19, 49), C(op::NOTZERO, 20), C(op::MESSAGE, 1)});
         },
         "message 1", "QUICKLY IN"},
        {"a word copied into a flag and compared there",
         [](TinyGame& g) {
             // WAVE BOX puts 31 into flag 100, and table 2 finds it there in the same turn. No
             // condition asks for BOX through the noun's own flag.
             g.Entry(3, 22, AnyWordStar, {C(op::COPYFF, 17, 100)});
             g.Entry(2, AnyWordStar, AnyWordStar, {C(op::EQ, 100, 31), C(op::MESSAGE, 1)});
         },
         "message 1", "WAVE BOX"},
        {"AUTO taking one of two objects of a noun by its adjective",
         [](TinyGame& g) {
             // Both objects answer to noun 30 and lie in the hall, so only adjective 41 singles
             // out object 2.
             g.Object(1, "a red lamp", 1, 30, 40);
             g.Object(2, "a blue lamp", 1, 30, 41);
             g.Entry(3, 22, AnyWordStar, {C(op::AUTOG), C(op::DONE)});
         },
         "carrying 2", "WAVE BLUE LAMP"},
        {"two QUIT boxes in one line answered differently",
         [](TinyGame& g) {
             // Yes to the first box sets flag 100 to 1, which makes table 2 ask again. A second
             // Yes clears the flag, so the goal needs Yes, then No.
             g.Entry(3, 22, AnyWordStar, {C(op::QUIT), C(op::LET, 100, 1)});
             g.Entry(2, AnyWordStar, AnyWordStar,
                     {C(op::NOTZERO, 100), C(op::QUIT), C(op::CLEAR, 100)});
         },
         "flag 100 = 1", "WAVE (answering Yes to QUIT)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TinyGame g;
        Words(g);
        c.build(g);
        const ExploreResult r = Search(g.db, c.goal);
        // Reaching the goal is not enough: the space must be closed and no input left uncovered,
        // or the explorer could not say never about such a game.
        ASSERT_TRUE(r.closed);
        EXPECT_TRUE(r.uncovered.empty());
        ASSERT_TRUE(r.goalReached) << ExploreReportText(r, g.db);
        EXPECT_EQ(PathText(r, r.walkthrough), c.walkthrough);
    }
}

TEST(ExploreLinesTest, twoBoxesAnsweredDifferently_replayWithTheirOwnAnswers) {
    TinyGame g;
    Words(g);
    g.Entry(3, 22, AnyWordStar, {C(op::QUIT), C(op::LET, 100, 1)});
    g.Entry(2, AnyWordStar, AnyWordStar, {C(op::NOTZERO, 100), C(op::QUIT), C(op::LET, 100, 2)});
    // Yes then No leaves 1; Yes then Yes 2; No asks once.
    for (const char* goal : {"flag 100 = 1", "flag 100 = 2"}) {
        SCOPED_TRACE(goal);
        const ExploreResult r = Search(g.db, goal);
        ASSERT_TRUE(r.goalReached);
        // Character 11 of the goal text is the digit after "= ", so the goals must keep this exact
        // length.
        const bool both = goal[11] == '2';
        // The input spells out the No to the second box, while the path text below mentions only
        // the Yes.
        EXPECT_EQ(PathInput(g.db, r, r.walkthrough),
                  (std::vector<std::string>{"WAVE", "yes", both ? "yes" : "no"}));
        EXPECT_EQ(PathText(r, r.walkthrough),
                  both ? "WAVE (answering the QUIT boxes Yes, Yes, any after those No)"
                       : "WAVE (answering Yes to QUIT)");
    }
}

TEST(ExploreLinesTest, aWordReadWholeIsOneGroupPlayedOnceUntilItIsRead) {
    // COPYFF reads the noun whole, but only WAVE's entry runs it: with GET the nouns stand
    // for each other.
    TinyGame g;
    Words(g);
    // AT comes before COPYFF, so in the hall the entry stops before the noun is read and the WAVE
    // lines all act alike. In the garden they leave 0, 30 or 31 in flag 100.
    g.Entry(3, 22, AnyWordStar, {C(op::AT, 2), C(op::COPYFF, 17, 100)});
    const CandidateSet set = CandidateLines(g.db);
    std::vector<std::string> group;
    // A group holds indexes into set.lines. The wanted one is recognised by its first line, the
    // bare verb.
    for (const std::vector<uint32_t>& lines : set.groups) {
        if (set.lines[lines[0]].text != "WAVE") continue;
        for (uint32_t line : lines) group.push_back(set.lines[line].text);
    }
    EXPECT_EQ(group, (std::vector<std::string>{"WAVE", "WAVE LAMP", "WAVE BOX"}));
    const ExploreResult r = Search(g.db, "flag 100 = 31");
    ASSERT_TRUE(r.goalReached);
    // The goal value 31 is BOX, and it can be copied only after the move to the garden.
    EXPECT_EQ(PathText(r, r.walkthrough), "NORTH / WAVE BOX");
}

TEST(ExploreLinesTest, tooManyLinesToCover_makeNeverNotDecidedAndTheReportNamesWhy) {
    // Every noun read whole with every verb: more lines than are typed.
    TinyGame g;
    g.Location(1, "Hall");
    g.Message(1, "Never.");
    for (int i = 0; i < 150; ++i) {
        // Two letters keep the names distinct: 0 gives AA, 149 gives FT. The values stay apart as
        // well, verbs from 100 to 249 and nouns from 300 to 449.
        const std::string letters = {static_cast<char>('A' + i / 26),
                                     static_cast<char>('A' + i % 26)};
        const std::string verb = "V" + letters, noun = "N" + letters;
        g.Word(verb.c_str(), "Verb", 100 + i);
        g.Word(noun.c_str(), "Noun", 300 + i);
    }
    // Copying both words makes each of the 150 x 150 = 22,500 pairs leave different flags behind.
    g.Entry(2, AnyWordStar, AnyWordStar, {C(op::COPYFF, 17, 100), C(op::COPYFF, 16, 101)});
    // Flag 100 only ever holds 0 or a noun from 300 up, so this message can't really appear. The
    // explorer must still not say so, as it has not typed every line.
    g.Entry(2, AnyWordStar, AnyWordStar, {C(op::EQ, 100, 2), C(op::MESSAGE, 1)});
    const ExploreResult r = Search(g.db, "message 1");
    // Closed speaks only of the lines that were typed. A verdict of never also needs the list of
    // uncovered input to be empty.
    ASSERT_TRUE(r.closed);
    EXPECT_FALSE(r.goalReached);
    ASSERT_FALSE(r.uncovered.empty());
    EXPECT_EQ(r.messages[0].kind, ExploreVerdict::Kind::Undecided);
    const std::string report = ExploreReportText(r, g.db);
    EXPECT_NE(report.find("the first noun (flag 17) is copied into another flag in table 2, "
                          "entry 1"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("The goal was not reached; whether it can be is not decided."),
              std::string::npos);
    // Neither claim of impossibility may slip into the report, whatever else it says.
    EXPECT_EQ(report.find("the game is unwinnable"), std::string::npos);
    EXPECT_EQ(report.find("never shown"), std::string::npos);
    EXPECT_NE(report.find("Message 1: not decided (the lines do not cover every input)"),
              std::string::npos);
}

TEST(ExploreLinesTest, aLineAskingMoreQuitBoxesThanAreAnswered_leavesNeverUndecided) {
    // Nine QUIT boxes after every phrase: the ninth is answered No only.
    TinyGame g;
    Words(g);
    for (int i = 0; i < 9; ++i) g.Entry(2, AnyWordStar, AnyWordStar, {C(op::QUIT)});
    // There is no location 9, so the message is out of reach. Even so, the unanswered Yes to the
    // ninth box has to keep the verdict undecided.
    g.Entry(2, AnyWordStar, AnyWordStar, {C(op::AT, 9), C(op::MESSAGE, 1)});
    const ExploreResult r = Search(g.db, "message 1");
    ASSERT_TRUE(r.closed);
    ASSERT_EQ(r.uncovered.size(), 1u);
    EXPECT_EQ(r.uncovered[0],
              "a line asks more than 8 QUIT questions (those after them are "
              "answered No)");
    EXPECT_EQ(r.messages[0].kind, ExploreVerdict::Kind::Undecided);
}

TEST(ExploreLinesTest, aGameOfMoreKindsOfPhraseThanAreTyped_getsItsEntriesLinesAndSaysSo) {
    // 150 verbs each with an entry of its own, 150 nouns alike: 22,500 pairs the tables tell
    // apart.
    TinyGame g;
    g.Location(1, "Hall");
    for (int i = 0; i < 150; ++i) {
        const std::string letters = {static_cast<char>('A' + i / 26),
                                     static_cast<char>('A' + i % 26)};
        g.Word(("V" + letters).c_str(), "Verb", 100 + i);
        g.Word(("N" + letters).c_str(), "Noun", 300 + i);
        // One entry is keyed on the verb alone and the next on the noun alone, so each verb and
        // noun pair runs its own combination of entries.
        g.Entry(3, static_cast<uint16_t>(100 + i), AnyWordStar, {C(op::LET, 100, 1)});
        g.Entry(3, AnyWordStar, static_cast<uint16_t>(300 + i), {C(op::LET, 101, 1)});
    }
    const CandidateSet set = CandidateLines(g.db);
    ASSERT_EQ(set.uncovered.size(), 1u);
    // rfind from position 0 matches only at the start, which leaves the rest of the sentence free
    // to change.
    EXPECT_EQ(set.uncovered[0].rfind("the game tells apart more kinds of phrase than are typed", 0),
              0u);
    // Each entry's keys are a line.
    EXPECT_GE(set.lines.size(), 300u);
    // The bound lies below the 22,500 pairs, so it fails if all of them are typed.
    EXPECT_LE(set.lines.size(), 20000u);
}

}  // namespace
}  // namespace vm::testing
