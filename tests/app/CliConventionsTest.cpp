// End-to-end: the conventions every command of vellumark-cli keeps, in tables over all of
// them: one meaning per exit status, messages that name the command, --opt=value, --, - for
// standard input and output; and what a terminal gets that a pipe does not.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fakes/TestFiles.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::ReadFile;
using testing::WriteFile;

class CliConventionsTest : public ::testing::Test {
  protected:
    CliConventionsTest() {
        fs::remove_all(root);
        fs::create_directories(root / "elsewhere");
        fs::copy(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game", root / "game",
                 fs::copy_options::recursive);
    }
    ~CliConventionsTest() override { fs::remove_all(root); }

    // A copy of the sample game whose locations file is cut short.
    fs::path PartlyRead(const std::string& name) {
        const fs::path dir = root / name;
        fs::remove_all(dir);
        fs::copy(root / "game", dir, fs::copy_options::recursive);
        WriteFile(dir / "Project.Loc", ReadFile(dir / "Project.Loc").substr(0, 300));
        return dir;
    }
    CliRun Cli(const std::string& args, const fs::path& in = {}) {
        return Run("'" + std::string(VM_CLI) + "' " + args, in);
    }
    // Runs a shell command in root with standard input from `in` (empty: none).
    CliRun Run(const std::string& command, const fs::path& in = {}) {
        const fs::path out = root / ".out", err = root / ".err";
        const std::string line = "cd '" + root.string() + "' && " + command + " <'" +
                                 (in.empty() ? std::string("/dev/null") : in.string()) + "' >'" +
                                 out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(line.c_str());
        CliRun r;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }
    // Runs vellumark-cli on a terminal of its own (script's pseudo-terminal): what it writes
    // there, standard output and standard error together.
    std::string OnTerminal(const std::string& args, const std::string& env = "") {
        return Run("script -qec \"" + env + " '" + std::string(VM_CLI) + "' " + args +
                   "\" /dev/null")
            .out;
    }

    const fs::path root = fs::temp_directory_path() /
                          ("vellumark-conventions-" + std::to_string(getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Every line of `err` begins with "vellumark-cli COMMAND: ".
void ExpectMessagesNameTheCommand(const std::string& err, const std::string& command) {
    size_t start = 0;
    while (start < err.size()) {
        const size_t end = err.find('\n', start);
        const std::string line = err.substr(start, end - start);
        EXPECT_EQ(line.rfind("vellumark-cli " + command + ": ", 0), 0u) << line;
        start = end == std::string::npos ? err.size() : end + 1;
    }
}

TEST_F(CliConventionsTest, aPartlyReadGameIsStatusOneForEveryCommandWithTheReasonOnStderr) {
    const struct {
        const char* command;
        std::string args;  // after the command and the damaged folder
    } commands[] = {
        {"resave", ""}, {"dump", ""},  {"play", ""}, {"test", ""}, {"explore", "--max-states 50"},
        {"export", ""}, {"check", ""}, {"map", ""},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        const fs::path dir = PartlyRead(std::string("partly-") + c.command);
        const CliRun r = Cli(std::string(c.command) + " '" + dir.string() + "' " + c.args);
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_NE(r.err.find("could not be read completely"), std::string::npos) << r.err;
        ExpectMessagesNameTheCommand(r.err, c.command);
    }
    // A test file played on a partly read game is the same.
    const fs::path dir = PartlyRead("partly-file");
    EXPECT_EQ(Cli("test '" + (dir / "tests" / "win.vmt").string() + "'").status, 1);
}

TEST_F(CliConventionsTest, usageErrorsNameTheOptionAndEndWithWhereToReadMore) {
    for (const char* command : {"resave", "dump", "play", "test", "explore", "export", "import",
                                "show", "check", "map"}) {
        SCOPED_TRACE(command);
        const std::pair<const char*, const char*> wrong[] = {
            {" game --nope", "--nope"}, {" --nope=1 game", "--nope"}, {" -z game", "-z"}};
        for (const auto& [args, option] : wrong) {
            const CliRun r = Cli(command + std::string(args));
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err.rfind(std::string("vellumark-cli ") + command + ": unknown option '" +
                                      option + "'\n",
                                  0),
                      0u)
                << r.err;
            const std::string end =
                std::string("Try 'vellumark-cli help ") + command + "' for more information.\n";
            EXPECT_TRUE(r.err.ends_with(end)) << r.err;
        }
    }
    // A value option without its value, a flag given one, a value out of range.
    const std::pair<const char*, const char*> refused[] = {
        {"play game --width", "vellumark-cli play: --width needs a value\n"},
        {"test game --bless=yes", "vellumark-cli test: --bless takes no value\n"},
        {"test game -j0", "vellumark-cli test: -j needs a whole number from 1 to 9999, not \"0\""},
        {"explore game --max-depth=x", "vellumark-cli explore: --max-depth needs a whole number"},
        {"check game --color=sometimes",
         "vellumark-cli check: --color takes auto, always or never"},
        {"check game --ignore=nothing", "vellumark-cli check: --ignore names no check"},
        {"import", "vellumark-cli import: no FILE to import\n"},
        {"show", "vellumark-cli show: no FILE to show\n"},
    };
    for (const auto& [args, says] : refused) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.rfind(says, 0), 0u) << args << ": " << r.err;
    }
}

// The value forms, --, and - for standard output give what the plain forms give.
TEST_F(CliConventionsTest, equalsFormsDoubleDashAndDashAreTheSameAsThePlainForms) {
    const struct {
        std::string plain, other;
    } same[] = {
        {"map game --format svg", "map --format=svg game"},
        {"map game", "map game -o -"},
        {"map game --from 3 --depth 1", "map --from=3 --depth=1 -- game"},
        {"export game", "export -o - game"},
        {"export game", "export game -o-"},
        {"check game --format json", "check --format=json game"},
        {"test game -j 2", "test game -j2"},
        {"test game --format json", "test --format=json -- game"},
        // (as JSON, which holds no time)
        {"explore game --goal message 28 --max-states 400 --format json",
         "explore game --goal='message 28' --max-states=400 --format=json"},
        {"dump game", "dump -- game"},
        {"dump game --encoding raw", "dump --encoding=raw game"},
    };
    for (const auto& c : same) {
        SCOPED_TRACE(c.other);
        const CliRun plain = Cli(c.plain), other = Cli(c.other);
        EXPECT_EQ(other.status, plain.status) << other.err;
        EXPECT_EQ(other.out, plain.out);
        EXPECT_FALSE(plain.out.empty());
    }
    // After --, a folder whose name begins with a dash is a folder, not an option.
    fs::rename(root / "game", root / "-game");
    EXPECT_EQ(Cli("dump -game").status, 2);
    EXPECT_EQ(Cli("dump -- -h").err.rfind("vellumark-cli dump: '-h' is not a folder", 0), 0u);
    const CliRun dashed = Cli("dump -- -game");
    EXPECT_EQ(dashed.status, 0) << dashed.err;
    EXPECT_NE(dashed.out.find("Locations: "), std::string::npos);
}

TEST_F(CliConventionsTest, aDashReadsStandardInput) {
    ASSERT_EQ(Cli("export game -o game.txt").status, 0);
    const CliRun imported = Cli("import - copy", root / "game.txt");
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(ReadFile(root / "copy" / "Project.Loc"), ReadFile(root / "game" / "Project.Loc"));
    const CliRun tested = Cli("test game -", root / "game" / "tests" / "win.vmt");
    EXPECT_EQ(tested.status, 0) << tested.out << tested.err;
    EXPECT_EQ(tested.out, "PASS  <stdin>\n1 file: 1 passed, 0 failed\n");
    // play reads its lines there as it always did.
    WriteFile(root / "moves", "look\n");
    EXPECT_EQ(Cli("play game", root / "moves").status, 0);
}

// A test file named from anywhere is played on its own game, and a refusal says where it
// looked.
TEST_F(CliConventionsTest, testFilesArePlayedOnTheGameTheyBelongTo) {
    const CliRun here = Cli("test game/tests/win.vmt");
    EXPECT_EQ(here.status, 0) << here.err;
    EXPECT_EQ(here.out, "PASS  game/tests/win.vmt\n1 file: 1 passed, 0 failed\n");
    const CliRun away = Run("cd elsewhere && '" + std::string(VM_CLI) +
                            "' test ../game/tests/win.vmt ../game/tests/quit.vmt");
    EXPECT_EQ(away.status, 0) << away.out << away.err;

    fs::copy(root / "game", root / "other", fs::copy_options::recursive);
    const CliRun two = Cli("test game/tests/win.vmt other/tests/win.vmt");
    EXPECT_EQ(two.status, 2);
    EXPECT_NE(two.err.find("belong to different games"), std::string::npos) << two.err;

    fs::remove(root / "other" / "Project.Loc");
    const CliRun refused = Cli("test other/tests/win.vmt");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("vellumark-cli test: the game in other cannot be played: ", 0), 0u)
        << refused.err;
    EXPECT_EQ(refused.err.find("str game"), std::string::npos);
    // The working directory is named by its whole path.
    const CliRun inside = Run("cd other && '" + std::string(VM_CLI) + "' test");
    EXPECT_NE(inside.err.find("the game in " + (root / "other").string() + " cannot be played"),
              std::string::npos)
        << inside.err;
}

TEST_F(CliConventionsTest, diagnosticsBeginWithTheFileAndItsLine) {
    // test: a failing turn and a file that cannot be read.
    WriteFile(root / "game" / "tests" / "bad.vmt", "> look\nnot what it says\n");
    WriteFile(root / "game" / "tests" / "broken.vmt", "> look\n@seed 1\n");
    const CliRun t = Cli("test game");
    EXPECT_EQ(t.status, 1);
    EXPECT_NE(t.out.find("\ngame/tests/bad.vmt:1: FAIL: turn 1 (line 1)\n"), std::string::npos)
        << t.out;
    EXPECT_NE(t.out.find("\ngame/tests/broken.vmt:2: ERROR: "), std::string::npos) << t.out;
    // --quiet leaves out what passed and the summary.
    const CliRun quiet = Cli("test game --quiet");
    EXPECT_EQ(quiet.out.find("PASS"), std::string::npos) << quiet.out;
    EXPECT_EQ(quiet.out.find(" files: "), std::string::npos);
    EXPECT_EQ(quiet.out.rfind("game/tests/bad.vmt:1: FAIL", 0), 0u) << quiet.out;

    // import: every error of one reading, each on its line, also a reference that only the
    // whole game can check beside an error of a block.
    ASSERT_EQ(Cli("export game -o game.txt").status, 0);
    std::string text = ReadFile(root / "game.txt");
    const size_t word = text.find("\n  SHELL ");
    ASSERT_NE(word, std::string::npos);
    text.replace(word, 8, "\n  shell ");
    const size_t exit = text.find("\n  exit 1 ");
    ASSERT_NE(exit, std::string::npos);
    text.insert(exit, "\n  exit 2 999");
    WriteFile(root / "bad.txt", text);
    const CliRun imported = Cli("import bad.txt copy");
    EXPECT_EQ(imported.status, 1);
    size_t lines = 0;
    for (size_t at = 0; (at = imported.err.find("bad.txt:", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 2u) << imported.err;
    EXPECT_NE(imported.err.find("leads to location 999, which the game does not hold"),
              std::string::npos)
        << imported.err;
    EXPECT_EQ(imported.err.rfind("bad.txt:", 0), 0u) << imported.err;
    EXPECT_FALSE(fs::exists(root / "copy" / "Project.Loc"));
}

TEST_F(CliConventionsTest, checkNamesFilesAsTheDiskSpellsThemAndKnowsAnEmptyFolder) {
    fs::rename(root / "game" / "Project.Loc", root / "game" / "Project.loc");
    const CliRun r = Cli("check game");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("game/Project.loc: location 6: note: ", 0), 0u) << r.out;

    // --format gcc names the line of the element in the exported text.
    ASSERT_EQ(Cli("export game -o game/game.txt").status, 0);
    const std::string text = ReadFile(root / "game" / "game.txt");
    const size_t line =
        1 + std::count(text.begin(), text.begin() + text.find("\nlocation 6\n") + 1, '\n');
    const CliRun gcc = Cli("check game --format=gcc");
    EXPECT_EQ(gcc.out.rfind("game/game.txt:" + std::to_string(line) +
                                ": note: location 6: no exit or GOTO leads here",
                            0),
              0u)
        << gcc.out;

    // An entry's line is its own "entry" line of its table (the second entry of table 1 here,
    // the line below the first), in the text of the game as it is now.
    const std::string messages = ReadFile(root / "game" / "Project.Msg");
    WriteFile(root / "game" / "Project.Msg", "");
    ASSERT_EQ(Cli("export game -o now.txt").status, 0);
    const std::string now = ReadFile(root / "now.txt");
    const size_t table1 =
        1 + std::count(now.begin(), now.begin() + now.find("\ntable 1\n") + 1, '\n');
    const CliRun entries = Cli("check game --format gcc");
    EXPECT_NE(
        entries.out.find("game/game.txt:" + std::to_string(table1 + 2) +
                         ": error: table 1, entry 2 (* *): MESSAGE 21: there is no message 21"),
        std::string::npos)
        << entries.out;
    WriteFile(root / "game" / "Project.Msg", messages);

    // --error makes a finding an error, --ignore leaves it out.
    const CliRun strict = Cli("check game --error=container-room");
    EXPECT_EQ(strict.status, 1);
    EXPECT_NE(strict.out.find("location 6: error: "), std::string::npos) << strict.out;
    EXPECT_EQ(Cli("check game --ignore container-room").out, "no errors, no warnings, no notes\n");

    fs::create_directories(root / "empty");
    const CliRun empty = Cli("check empty");
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err.rfind("vellumark-cli check: there is no game in empty", 0), 0u)
        << empty.err;
}

TEST_F(CliConventionsTest, jsonReportsOfTestAndExplore) {
    WriteFile(root / "game" / "tests" / "bad.vmt", "> look\nnot what it says\n");
    const CliRun t = Cli("test game --format json");
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(
        t.out.rfind("{\"files\": [\n  {\"file\": \"game/tests/again.vmt\", \"result\": "
                    "\"pass\"},\n  {\"file\": \"game/tests/bad.vmt\", \"result\": \"fail\", "
                    "\"line\": 1, \"turn\": 1, \"message\": \"turn 1 (line 1)\", \"details\": "
                    "[\"> ",
                    0),
        0u)
        << t.out;
    EXPECT_TRUE(t.out.ends_with("],\n \"passed\": 5, \"failed\": 1, \"errors\": 0}\n")) << t.out;

    const CliRun e = Cli("explore game --max-states 3000 --format json");
    EXPECT_EQ(e.out.rfind("{\"goal\": \"end\", \"goalReached\": true, \"shortest\": true,\n "
                          "\"walkthrough\": [\"",
                          0),
              0u)
        << e.out;
    for (const char* part : {"\"deadEnds\": [", "\"entries\": [\n  {\"table\": ",
                             "\"locations\": [\n  {\"number\": 1, \"verdict\": \"reached\"}"})
        EXPECT_NE(e.out.find(part), std::string::npos) << part << "\n" << e.out.substr(0, 600);
    // A document a JSON reader takes whole, when one is at hand.
    if (std::system("command -v jq >/dev/null") == 0) {
        WriteFile(root / "t.json", t.out);
        WriteFile(root / "e.json", e.out);
        EXPECT_EQ(Run("jq -e '.files | length == 6' t.json && jq -e '.goalReached' e.json").status,
                  0);
    }
}

TEST_F(CliConventionsTest, aTerminalGetsColoursAndAProgressLineAndNoImage) {
    WriteFile(root / "game" / "tests" / "bad.vmt", "> look\nnot what it says\n");
    // On a terminal PASS, FAIL and the severities are coloured; NO_COLOR or a pipe turns it off.
    const std::string coloured = OnTerminal("test game");
    EXPECT_NE(coloured.find("\x1b[32mPASS\x1b[0m"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("\x1b[1;31mFAIL\x1b[0m"), std::string::npos) << coloured;
    EXPECT_NE(OnTerminal("check game").find("\x1b[1;36mnote\x1b[0m"), std::string::npos);
    EXPECT_EQ(OnTerminal("test game", "NO_COLOR=1").find("\x1b["), std::string::npos);
    EXPECT_EQ(OnTerminal("test game --color=never").find("\x1b["), std::string::npos);
    EXPECT_EQ(Cli("test game").out.find("\x1b["), std::string::npos);
    EXPECT_NE(Cli("test game --color").out.find("\x1b[32mPASS"), std::string::npos);

    // The progress line redraws itself there; a pipe gets none.
    const std::string progress = OnTerminal("explore game --max-states 3000 -j 1");
    EXPECT_NE(progress.find("\rvellumark-cli explore: "), std::string::npos) << progress;
    EXPECT_EQ(OnTerminal("explore game --max-states 3000 -q").find("states/s"), std::string::npos);

    // A PNG is not written to a terminal, but to a pipe.
    const std::string png = OnTerminal("map game --format png");
    EXPECT_NE(png.find("vellumark-cli map: --format png does not write its binary image to a "
                       "terminal"),
              std::string::npos)
        << png;
    EXPECT_EQ(png.find("PNG"), std::string::npos);
    const CliRun piped = Cli("map game --format png -o -");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out.substr(0, 4), "\x89PNG");
}

}  // namespace
}  // namespace vm
