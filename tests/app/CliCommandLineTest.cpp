// End-to-end: vellumark-cli's help, version and exit statuses, the same for every command.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Version.h"
#include "fakes/TestFiles.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

using testing::CliRun;

// Runs the command-line program in a scratch folder and judges it from outside, by its exit
// status, standard output and standard error. The fixture builds that folder anew for each test,
// with an empty folder "game" and a plain file "file", and removes it afterwards. Tests pass shell
// words through Cli and compare the captured texts. The help and usage tests end by comparing
// Entries with the two starting names, so anything a command added or removed there makes them
// fail.
class CliCommandLineTest : public ::testing::Test {
  protected:
    CliCommandLineTest() {
        // root is already set here, since member initializers run before the constructor body.
        // Leftovers of a run that ended early would otherwise show up in Entries.
        fs::remove_all(root);
        // Creates root as well, so it must come before the file: an ofstream makes no folders and
        // would fail silently.
        fs::create_directories(root / "game");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a command runs. It serves as a DIR that exists but is not a folder.
        std::ofstream(root / "file") << "not a folder\n";
    }
    ~CliCommandLineTest() override { fs::remove_all(root); }

    // Runs vellumark-cli with `args` (shell words) in `root`, standard input empty.
    CliRun Cli(const std::string& args) { return testing::RunProgram(VM_CLI, root, args); }
    // The names in root and its game folder, to show that nothing was written.
    std::vector<std::string> Entries() {
        std::vector<std::string> names;
        // Recursive, so a file written inside the game folder appears too, as "game/" and its
        // name.
        for (const auto& e : fs::recursive_directory_iterator(root))
            names.push_back(fs::relative(e.path(), root).string());
        // Directory iteration has no fixed order; sorting lets the tests compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root = fs::temp_directory_path() /
                    ("vellumark-cli-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(CliCommandLineTest, helpListsEveryCommandAndTheExitStatuses) {
    const CliRun help = Cli("--help");
    ASSERT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // Each text is searched for on its own, so the order of the commands is not checked. A text
    // ending in a newline also fixes where its line ends, while those for statuses 1 and 2 leave
    // the rest of the wording open.
    for (const char* text :
         {"Usage: vellumark-cli COMMAND", "  resave [DIR]\n", "  dump [DIR] [--encoding E]\n",
          "  play [DIR] [--width N] [--trace FILE] [--seed N] [--explain] [--break STOP]... "
          "[--encoding E]\n",
          "  help [COMMAND]\n", "--version", "Exit status:\n  0  success\n  1  ",
          "\n  2  a usage error"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text << "\n" << help.out;
    EXPECT_EQ(Cli("-h").out, help.out);
    EXPECT_EQ(Cli("help").out, help.out);

    // Each command's help, asked either way, names its usage and the same exit statuses.
    const std::string statuses = help.out.substr(help.out.find("Exit status:"));
    for (const std::string command : {"resave", "dump", "play", "help"}) {
        SCOPED_TRACE(command);
        const CliRun own = Cli("help " + command);
        ASSERT_EQ(own.status, 0);
        // rfind from position 0 matches only at the very start, and the space after the command
        // rules out a longer word.
        EXPECT_EQ(own.out.rfind("Usage: vellumark-cli " + command + " ", 0), 0u) << own.out;
        EXPECT_NE(own.out.find("  -h, --help "), std::string::npos);
        // Both sides run from the heading to the end of the text, so this section must come last
        // in every help and be identical.
        EXPECT_EQ(own.out.substr(own.out.find("Exit status:")), statuses);
        EXPECT_EQ(Cli(command + " --help").out, own.out);
        // --help wins wherever it stands, over a DIR and other options: nothing runs.
        EXPECT_EQ(Cli(command + " game --width 3 -h").out, own.out);
    }
    EXPECT_NE(Cli("help play").out.find("  --trace FILE "), std::string::npos);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"file", "game"}));
}

TEST_F(CliCommandLineTest, versionIsTheProjectVersion) {
    const CliRun r = Cli("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("vellumark-cli ") + ProgramVersion + "\n");
    EXPECT_EQ(Cli("-v").out, r.out);
}

// A refused command line: status 2, the reason and the usage line on standard error, nothing
// on standard output, nothing written.
TEST_F(CliCommandLineTest, usageErrorsAreStatus2AndTouchNothing) {
    // An error before a command is known shows the general usage, one inside a command that
    // command's own. With no arguments the usage line is itself the reason, so the first row holds
    // it twice.
    const struct {
        const char* args;
        const char* reason;
        const char* usage;
    } cases[] = {
        {"", "Usage: vellumark-cli COMMAND", "Usage: vellumark-cli COMMAND"},
        {"frobnicate game", "unknown command 'frobnicate'", "Usage: vellumark-cli COMMAND"},
        {"--colour", "unknown option '--colour'", "Usage: vellumark-cli COMMAND"},
        {"--version game", "'--version' takes no arguments", "Usage: vellumark-cli COMMAND"},
        {"help nope", "unknown command 'nope'", "Usage: vellumark-cli help [COMMAND]"},
        {"help dump play", "more than one COMMAND", "Usage: vellumark-cli help"},
        {"resave file", "'file' is not a folder", "Usage: vellumark-cli resave [DIR]"},
        {"resave missing", "'missing' is not a folder", "Usage: vellumark-cli resave [DIR]"},
        {"resave game game", "more than one DIR", "Usage: vellumark-cli resave [DIR]"},
        {"dump --all game", "unknown option '--all'", "Usage: vellumark-cli dump [DIR]"},
        {"dump file", "'file' is not a folder", "Usage: vellumark-cli dump [DIR]"},
        {"play file", "'file' is not a folder", "Usage: vellumark-cli play [DIR] [--width N]"},
        {"play game game", "more than one DIR", "Usage: vellumark-cli play"},
        {"play game --seed", "--seed needs a value", "Usage: vellumark-cli play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.usage), std::string::npos) << r.err;
    }
    // One check after all rows is enough, as nothing is cleaned up between them; it would also
    // catch "resave missing" creating its folder.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"file", "game"}));
}

}  // namespace
}  // namespace vm
