// End-to-end: vellumark-cli map on the sample game and on command lines it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "GameFiles.h"
#include "fakes/TestFiles.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

const fs::path SampleGame = fs::path(VM_SOURCE_DIR) / "examples" / "sample-game";

// Gives each test an empty scratch directory that is also the program's working directory, so
// relative paths such as map.png and large resolve inside it and vanish with it.
class MapCli : public ::testing::Test {
  protected:
    // The member root is initialised before this body runs, although it is declared further down.
    // Clearing first matters because process ids are reused, and an aborted run leaves its
    // directory behind.
    MapCli() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~MapCli() override { fs::remove_all(root); }
    // The game's directory always comes first, so a bare word in args counts as a second DIR.
    CliRun Map(const std::string& args) {
        return RunProgram(VM_CLI, root, "map '" + SampleGame.string() + "' " + args);
    }
    // The process id and the test's name keep tests that run at the same time out of each other's
    // directories.
    const fs::path root = fs::temp_directory_path() /
                          ("vellumark-map-" + std::to_string(getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(MapCli, writesEachFormatToStandardOutputOrAFile) {
    const CliRun dot = Map("");
    ASSERT_EQ(dot.status, 0) << dot.err;
    // rfind with position 0 can match only at the very start, so nothing may precede the graph.
    EXPECT_EQ(dot.out.rfind("digraph map {\n", 0), 0u);
    EXPECT_NE(dot.out.find("L1 [id=\"L1\""), std::string::npos);
    EXPECT_EQ(dot.err, "");

    const CliRun svg = Map("--format svg");
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_NE(svg.out.find("<svg"), std::string::npos);

    const CliRun png = Map("--format png -o map.png");
    ASSERT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(png.out, "");
    EXPECT_EQ(ReadFile(root / "map.png").substr(0, 4), "\x89PNG");

    const CliRun part = Map("--from 3 --depth 1");
    ASSERT_EQ(part.status, 0) << part.err;
    // The trailing space ends the name, so that L3 is not found in L30.
    EXPECT_NE(part.out.find("L3 "), std::string::npos);
    EXPECT_EQ(part.out.find("L5 "), std::string::npos);
}

TEST_F(MapCli, refusesBadCommandLines) {
    // Each of these is a usage error: status 2, the reason on standard error and nothing on
    // standard output.
    const std::pair<const char*, const char*> refused[] = {
        {"--format gif", "--format takes dot, svg or png, not \"gif\""},
        {"--depth two", "--depth needs a whole number from 0 to 65535, not \"two\""},
        {"--from 0", "--from needs a whole number from 1 to 65535, not \"0\""},
        {"--from", "--from needs a value"},
        {"--colour", "unknown option '--colour'"},
        {"other", "more than one DIR"},
    };
    for (const auto& [args, why] : refused) {
        const CliRun r = Map(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find(why), std::string::npos) << args << ": " << r.err;
        EXPECT_EQ(r.out, "") << args;
    }
    // This command line is well formed but the game has no such location, hence status 1 instead
    // of 2.
    const CliRun missing = Map("--from 99");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "vellumark-cli map: there is no location 99\n");
}

TEST_F(MapCli, aLargeGameIsDrawnInPartAndSaysSo) {
    // 2,100 rooms in a row, each leading east to the next; the start is the first.
    GameDatabase db;
    db.Vocabulary.AddWord("EAST", "Noun", "3");
    for (uint16_t n = 1; n <= 2100; ++n) {
        ExitArray exits{};
        // EAST has the value 3 and the array counts from 0, so its exit is at index 2. The last
        // room gets 0, no exit.
        exits[2] = n < 2100 ? n + 1 : 0;
        db.Locations.AppendLocation({n, "A room.", exits});
    }
    db.Settings.StartLocation = 1;
    const fs::path game = root / "large";
    fs::create_directories(game);
    for (const auto& [name, bytes] : FilesOf(db)) WriteFile(game / name, bytes);

    const CliRun r = RunProgram(VM_CLI, root, "map large");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "vellumark-cli map: The game has more than 2000 locations, too many to draw at "
              "once. The map shows the 2000 of 2100 locations within 1999 exits of location 1 "
              "(the start). Use --from N --depth D to draw another part.\n");
    // The row runs only one way from room 1, so 1999 exits reach rooms 1 to 2000. The exit from
    // 2000 to 2001 is the one beyond.
    EXPECT_NE(r.out.find("L2000 "), std::string::npos);
    EXPECT_EQ(r.out.find("L2001 "), std::string::npos);
    EXPECT_NE(r.out.find("(1 exit beyond)"), std::string::npos);

    // A part asked for is held to the same limit.
    const CliRun part = RunProgram(VM_CLI, root, "map large --from 1050 --depth 1500");
    ASSERT_EQ(part.status, 0) << part.err;
    // Exits count in both directions here, so a depth of d holds 2d + 1 rooms: 999 gives 1999,
    // while 1000 would give 2001, over the limit. The part therefore runs from 1050 - 999 = 51 to
    // 2049.
    EXPECT_EQ(part.err,
              "vellumark-cli map: More than 2000 locations lie within 1500 exits of location "
              "1050, too many to draw at once. The map shows the 1999 of 2100 locations within "
              "999 exits of location 1050. Use --from N --depth D to draw another part.\n");
    EXPECT_NE(part.out.find("L51 "), std::string::npos);
    EXPECT_EQ(part.out.find("L50 "), std::string::npos);
}

}  // namespace
}  // namespace vm::testing
