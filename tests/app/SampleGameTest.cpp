// The bundled sample game: its transcript plays from the start to the winning END through
// vellumark-cli play, and the committed project files are exactly what its builder writes; the
// same for the Cloak of Darkness.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fakes/TestFiles.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

const fs::path Examples = fs::path(VM_SOURCE_DIR) / "examples";
const char* const ProjectFiles[] = {"PROJECT.MSC", "Project.vcb", "Project.Loc", "Project.Msg",
                                    "Project.Obj", "Project.Int", "Project.Tab"};

// Runs a shell command; answers its exit status.
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SampleGameTest : public ::testing::Test {
  protected:
    SampleGameTest() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~SampleGameTest() override { fs::remove_all(root); }

    const fs::path root =
        fs::temp_directory_path() / ("vellumark-sample-" + std::to_string(getpid()));
};

TEST_F(SampleGameTest, transcriptPlaysFromStartToTheWinningEnd) {
    // Played from a copy: the test never touches the source tree.
    const fs::path game = root / "game";
    fs::copy(Examples / "sample-game", game);
    const fs::path out = root / "stdout";
    const std::string command = std::string(VM_CLI) + " play '" + game.string() + "' <'" +
                                (Examples / "sample-game.transcript").string() + "' >'" +
                                out.string() + "'";
    ASSERT_EQ(Shell(command), 0);
    const std::string played = ReadFile(out);
    EXPECT_EQ(played, ReadFile(Examples / "sample-game.expected"));
    // The end of a won game, whatever else the transcript shows.
    EXPECT_NE(played.find("Well done, keeper!\nYou have scored 100%\nYou have taken 29 turns.\n"
                          "END\nGame Over\nDo you want to play again?\n"),
              std::string::npos);
}

TEST_F(SampleGameTest, committedFilesAreWhatTheBuilderWrites) {
    const fs::path built = root / "built";
    ASSERT_EQ(Shell(std::string(VM_BUILD_SAMPLE) + " '" + built.string() + "' >/dev/null"), 0);
    for (const char* name : ProjectFiles) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(Examples / "sample-game" / name));
        EXPECT_EQ(ReadFile(built / name), ReadFile(Examples / "sample-game" / name));
    }
}

TEST_F(SampleGameTest, cloakFilesAreWhatItsBuilderWrites) {
    const fs::path built = root / "cloak";
    ASSERT_EQ(Shell(std::string(VM_BUILD_CLOAK) + " '" + built.string() + "' >/dev/null"), 0);
    for (const char* name : ProjectFiles) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(Examples / "cloak" / name));
        EXPECT_EQ(ReadFile(built / name), ReadFile(Examples / "cloak" / name));
    }
}

}  // namespace
}  // namespace vm
