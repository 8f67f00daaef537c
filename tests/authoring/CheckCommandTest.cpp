// End-to-end: vellumark-cli check on copies of the sample game, its exit statuses, the load
// errors that come first and the JSON form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fakes/TestFiles.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;

class CheckCommandTest : public ::testing::Test {
  protected:
    CheckCommandTest() {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game", game);
    }
    ~CheckCommandTest() override { fs::remove_all(root); }

    CliRun Check(const std::string& args) {
        return testing::RunProgram(VM_CLI, root, "check " + args);
    }
    // Keeps the first `size` bytes of a file of the game.
    void Cut(const char* name, size_t size) {
        const std::string bytes = testing::ReadFile(game / name);
        testing::WriteFile(game / name, bytes.substr(0, size));
    }

    const fs::path root =
        fs::temp_directory_path() / ("vellumark-check-" + std::to_string(getpid()));
    const fs::path game = root / "game";
};

constexpr const char* ChestNote =
    "Project.Loc: location 6: note: no exit or GOTO leads here; it stands for the inside of "
    "object 6 (a sea chest), a container, which keeps what it holds at this location "
    "[container-room]\n";

TEST_F(CheckCommandTest, sampleGameHasOnlyTheChestNote) {
    const CliRun r = Check("game");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "game/" + std::string(ChestNote) + "no errors, no warnings, 1 note\n");
    EXPECT_EQ(r.err, "");
    // In the game's own folder the files are named as they stand.
    EXPECT_EQ(testing::RunProgram(VM_CLI, game, "check").out,
              std::string(ChestNote) + "no errors, no warnings, 1 note\n");
}

TEST_F(CheckCommandTest, anErrorGivesStatusOne) {
    // Without its messages the game's MES and MESSAGE condacts lead nowhere.
    testing::WriteFile(game / "Project.Msg", "");
    const CliRun r = Check("game");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("game/Project.Tab: table 1, entry 1 (* *): error: MESSAGE 20: there is "
                         "no message 20 [missing-message]\n"),
              std::string::npos)
        << r.out;
}

TEST_F(CheckCommandTest, loadErrorsComeFirstAndTheRestIsChecked) {
    Cut("Project.Loc", 300);
    const CliRun r = Check("game");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind("game/Project.Loc: file: error: could not be read completely: ", 0), 0u)
        << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.find("[load-error]\n") + 12);
    // The locations that were lost leave references to them dangling.
    EXPECT_NE(r.out.find("[missing-location]"), std::string::npos) << r.out;
}

TEST_F(CheckCommandTest, json) {
    testing::WriteFile(game / "Project.Msg", "");
    const CliRun r = Check("game --format json");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.out.rfind("{\"diagnostics\": [\n  {\"file\": \"game/Project.Tab\", \"element\": "
                    "\"table 1, entry 1 (* *)\", \"severity\": \"error\", \"text\": "
                    "\"MESSAGE 20: there is no message 20\", \"check\": "
                    "\"missing-message\", \"kind\": \"entry\", \"number\": 1, \"entry\": 1},\n",
                    0),
        0u)
        << r.out;
    EXPECT_NE(r.out.find("\"warnings\": 0, \"notes\": 1}\n"), std::string::npos) << r.out;
}

TEST_F(CheckCommandTest, usageErrors) {
    for (const char* args :
         {"game --format xml", "game --format", "game game", "game --fast", "missing-folder"}) {
        const CliRun r = Check(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find("Usage: vellumark-cli check"), std::string::npos) << args;
    }
}

}  // namespace
}  // namespace vm
