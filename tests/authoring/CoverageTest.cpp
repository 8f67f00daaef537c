// Coverage: what a played game reached, merged over games, and its text and HTML reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "authoring/Coverage.h"
#include "authoring/CoverageReport.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

// Hall (1) north to the Garden (7); a Cellar (9) no exit leads to. Table 3: GET LAMP (holds),
// OPEN DOOR (never holds: the player is never in the cellar), WAVE (never typed).
void MakeGame(TinyGame& g) {
    g.Word("NORTH", "Noun", 1);
    g.Word("GET", "Verb", 20);
    g.Word("LAMP", "Noun", 30);
    g.Word("OPEN", "Verb", 21);
    g.Word("DOOR", "Noun", 31);
    g.Word("WAVE", "Verb", 22);
    // The braces zero every exit, and the report counts only those set afterwards: one here and
    // one in the garden, the 2 of "Exits taken: 1 of 2".
    ExitArray hall{};
    hall[0] = 7;
    g.Location(1, "Hall", hall);
    ExitArray garden{};
    garden[1] = 1;
    g.Location(7, "Garden\r\nFull of roses.", garden);
    g.Location(9, "Cellar");
    g.Object(1, "a lamp", 1, 30);
    g.Object(2, "a door", 9, 31);
    g.Message(1, "It is locked.");
    g.Message(2, "You wave.");
    g.Entry(1, 0, 0, {});
    g.Entry(3, 20, 30, {C(op::GET, 1), C(op::DONE)});
    // AT stands before MES, so in the hall the entry runs, fails at AT and never shows message 1.
    // That gives an entry which counts as run but not as held.
    g.Entry(3, 21, 31, {C(op::AT, 9), C(op::MES, 1)});
    g.Entry(3, 22, AnyWordStar, {C(op::MES, 2)});
}

// The recorder is attached before StartGame, so the starting location and table 1's entry are
// counted as well as the typed lines. The counts are returned by value and outlive the game they
// came from.
CoverageCounts Play(std::initializer_list<const char*> lines) {
    TinyGame g;
    MakeGame(g);
    CoverageRecorder recorder;
    g.runtime.SetObserver(&recorder);
    g.runtime.StartGame();
    for (const char* line : lines) g.Play(line);
    return recorder.Counts;
}

TEST(CoverageTest, report_countsWhatTheGameReachedAndListsWhatItMissed) {
    TinyGame g;
    MakeGame(g);
    // Play builds a game of its own; g only lends its database for names and totals, which fit
    // because MakeGame fills both alike. The three lines type GET, LAMP, OPEN, DOOR and NORTH,
    // hence 5 words of 6, and only GET moves an object.
    const CoverageCounts c = Play({"GET LAMP", "OPEN DOOR", "NORTH"});
    EXPECT_EQ(CoverageText(c, g.db),
              "Coverage\n"
              "  Table 1: 1 of 1 entry ran, 1 of 1 with all their conditions holding\n"
              "  Table 3: 2 of 3 entries ran, 1 of 3 with all their conditions holding\n"
              "  Locations visited: 2 of 3\n"
              "  Exits taken: 1 of 2\n"
              "  Messages shown: 0 of 2\n"
              "  Internal messages shown: 2 of 53\n"
              "  Objects moved: 1 of 2\n"
              "  Words typed: 5 of 6\n"
              "\n"
              "Entries never run:\n"
              "Table 3, entry 3\n"
              "WAVE       *          MES        2\n"
              "\n"
              "Locations never visited:\n"
              "  9 Cellar\n");
}

TEST(CoverageTest, merge_addsTheCountsOfEveryGame) {
    CoverageCounts total = Play({"GET LAMP"});
    total.Merge(Play({"GET LAMP", "WAVE"}));
    total.Merge(CoverageCounts{});
    // Entries are numbered from 0 here but from 1 in the report: Runs(3, 2) is WAVE, which the
    // text calls "Table 3, entry 3". GET LAMP was played once in each of two games, so its sum is
    // 2, and merging empty counts adds nothing.
    EXPECT_EQ(total.Runs(3, 0), 2u);
    EXPECT_EQ(total.Held(3, 0), 2u);
    EXPECT_EQ(total.Runs(3, 2), 1u);
    EXPECT_EQ(total.Runs(3, 1), 0u);
    EXPECT_EQ(CountAt(total.Objects, 1), 2u);
    EXPECT_EQ(CountAt(total.Messages, 2), 1u);
    EXPECT_EQ(CountAt(total.Locations, 1), 2u);  // one start each
    EXPECT_EQ(total.Runs(200, 7), 0u);           // beyond anything counted

    // Every game of a collector gets its own recorder; the total is their sum.
    CoverageCollector collector;
    // Attach comes before StartGame so the start is counted, and the observer is taken off while
    // the game still exists. The collector keeps the counts after each game is destroyed at the
    // end of its pass.
    for (int i = 0; i < 3; ++i) {
        TinyGame game;
        MakeGame(game);
        collector.Attach(game.runtime);
        game.runtime.StartGame();
        game.Play("NORTH");
        game.runtime.SetObserver(nullptr);
    }
    const CoverageCounts all = collector.Total();
    // Exits are counted by direction number from 1, so hall[0] is direction 1, the number of the
    // word NORTH.
    EXPECT_EQ(all.ExitTaken(1, 1), 3u);
    EXPECT_EQ(CountAt(all.Locations, 7), 3u);
}

TEST(CoverageTest, fullCoverage_saysNoneWhereNothingIsLeft) {
    TinyGame g;
    g.Word("GO", "Verb", 1);
    g.Location(1, "Hall");
    g.Entry(3, 1, 0, {});
    CoverageRecorder recorder;
    g.runtime.SetObserver(&recorder);
    g.runtime.StartGame();
    g.Play("GO");
    const std::string text = CoverageText(recorder.Counts, g.db);
    EXPECT_NE(text.find("Entries never run:\n  none\n\nLocations never visited:\n  none\n"),
              std::string::npos)
        << text;
    // A game without exits must give a plain 0 of 0.
    EXPECT_NE(text.find("Exits taken: 0 of 0\n"), std::string::npos);
}

// Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty string,
// so a search for expected text then fails.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CoverageHtmlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name in the path keeps the tests of this fixture out of each other's folders.
        // The folder is only named and cleared here, not created.
        dir = std::filesystem::temp_directory_path() /
              ("vm-coverage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(CoverageHtmlTest, pages_listEachTableWithRunCountsAndMarkNeverRunEntries) {
    TinyGame g;
    MakeGame(g);
    // This room is only in g, not in the game Play runs, so the counts know nothing of it and the
    // index must take it from the database. Its text has each character that needs escaping in
    // HTML.
    g.Location(12, "A <b>bold</b> & \"quoted\" room");
    const CoverageCounts c = Play({"GET LAMP", "GET LAMP", "OPEN DOOR"});
    // Neither dir nor sub exists yet, so the writer has to create both; an empty string means
    // success.
    ASSERT_EQ(WriteCoverageHtml(dir / "sub", c, g.db), "");
    const std::string index = Read(dir / "sub" / "index.html");
    EXPECT_NE(index.find("<a href=\"table-3.html\">Table 3</a>"), std::string::npos);
    EXPECT_NE(index.find("A &lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot; room"),
              std::string::npos);
    EXPECT_EQ(index.find("<script"), std::string::npos);
    const std::string table = Read(dir / "sub" / "table-3.html");
    // GET LAMP ran twice and held; OPEN DOOR ran without holding; WAVE never ran.
    EXPECT_NE(table.find("<tr class=\"hit first\"><td class=\"count\">1</td><td "
                         "class=\"count\">2</td><td class=\"count\">2</td>"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("<tr class=\"partial first\"><td class=\"count\">2</td><td "
                         "class=\"count\">1</td><td class=\"count\">0</td>"),
              std::string::npos);
    EXPECT_NE(table.find("<tr class=\"miss first\"><td class=\"count\">3</td><td "
                         "class=\"count\">never</td>"),
              std::string::npos);
    EXPECT_NE(table.find("WAVE       *          MES        2"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "sub" / "table-1.html"));
}

TEST_F(CoverageHtmlTest, unwritableFolder_saysWhich) {
    TinyGame g;
    MakeGame(g);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, leaving a regular file where the
    // writer is then asked to make a folder.
    std::ofstream(dir / "file") << "x";
    const std::string error = WriteCoverageHtml(dir / "file", CoverageCounts{}, g.db);
    EXPECT_NE(error.find("cannot create the folder " + (dir / "file").string()), std::string::npos)
        << error;
}

}  // namespace
}  // namespace vm::testing
