// End-to-end: the game's own characters (Windows-1252) cross vellumark-cli's standard streams
// and the files named on its command line as UTF-8, both ways, or as they are with
// --encoding raw; and what play prints, pasted into a test, passes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameFiles.h"
#include "fakes/TestFiles.h"
#include "language/Catalogue.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// The game's bytes of the texts below, and their UTF-8.
const std::string Room = "Vous \xeates au caf\xe9.";  // ê, é
const std::string RoomUtf8 = "Vous \xc3\xaates au caf\xc3\xa9.";
const std::string Cup = "Une tasse \x97 br\xfblante.";  // an em dash (0x97) and û
const std::string CupUtf8 = "Une tasse \xe2\x80\x94 br\xc3\xbblante.";
const std::string Verb = "R\xc9GLER";  // RÉGLER, a word no test types
const std::string VerbUtf8 = "R\xc3\x89GLER";

class CliText : public ::testing::Test {
  protected:
    CliText() {
        fs::remove_all(root);
        fs::create_directories(root / "game" / "tests");
        TinyGame g;
        g.Word("EXAMINE", "Verb", 20);
        g.Word(Verb.c_str(), "Verb", 21);
        g.Location(1, Room);
        g.Message(1, Cup);
        g.Entry(3, 20, AnyWordStar, {C(op::MESSAGE, 1), C(op::DONE)});
        g.Entry(3, 21, AnyWordStar, {C(op::DONE)});
        for (const auto& [name, bytes] : FilesOf(g.db)) WriteFile(root / "game" / name, bytes);
    }
    ~CliText() override { fs::remove_all(root); }

    // vellumark-cli with `args` in `root`, `input` on its standard input.
    CliRun Run(const std::string& args, const std::string& input = "") {
        WriteFile(root / ".input", input);
        const std::string command =
            "cd '" + root.string() + "' && '" VM_CLI "' " + args + " <.input >.out 2>.err";
        const int status = std::system(command.c_str());
        CliRun r;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(root / ".out");
        r.err = ReadFile(root / ".err");
        return r;
    }

    const fs::path root =
        fs::temp_directory_path() / ("vellumark-text-" + std::to_string(getpid()));
};

TEST_F(CliText, gameTextsAreUtf8AtTheTerminalBothWaysOrRawWhenAsked) {
    WriteFile(root / "game" / "tests" / "t.vmt", "> examine\n" + CupUtf8 + "\n");
    const struct {
        std::string name, args, input;
        std::vector<std::string> out;  // each somewhere in standard output
        std::string absent;            // nowhere in it
    } cases[] = {
        {"play: the output", "play game", "", {RoomUtf8 + "\n"}, Room},
        {"play: the input, capitalised as the game does (É for é)",
         "play game",
         "examine caf\xc3\xa9 chest\n",
         {"EXAMINE CAF\xc3\x89 CHEST\n" + CupUtf8 + "\n"},
         "CAF\xc3\xa9"},
        {"play: a byte order mark before the first line is no typed character",
         "play game",
         "\xef\xbb\xbf"
         "examine\n",
         {"\nEXAMINE\n" + CupUtf8 + "\n"},
         "\xef\xbb\xbf"},
        {"play raw: the game's bytes both ways",
         "play game --encoding raw",
         "examine caf\xe9\n",
         {Room + "\n", "EXAMINE CAF\xc9\n" + Cup + "\n"},
         RoomUtf8},
        {"dump", "dump game", "", {"| " + RoomUtf8 + "\n", "| " + CupUtf8 + "\n", VerbUtf8}, Room},
        {"dump raw", "dump game --encoding raw", "", {"| " + Room + "\n", Verb}, RoomUtf8},
        {"test --coverage: the entries never run",
         "test game --coverage",
         "",
         {"PASS  game/tests/t.vmt\n", VerbUtf8 + " "},
         Verb},
        {"test --coverage raw", "test game --coverage --encoding raw", "", {Verb + " "}, VerbUtf8},
        {"explore: the report", "explore game --goal 'message 1'", "", {VerbUtf8}, Verb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = Run(c.args, c.input);
        EXPECT_EQ(r.status, 0) << r.err;
        for (const std::string& part : c.out)
            EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
        EXPECT_EQ(r.out.find(c.absent), std::string::npos) << r.out;
    }

    // The trace file named on the command line is UTF-8 too.
    ASSERT_EQ(Run("play game --trace trace.txt", "examine caf\xc3\xa9\n").status, 0);
    EXPECT_NE(ReadFile(root / "trace.txt").find("User entered : \"EXAMINE CAF\xc3\x89\""),
              std::string::npos);
    // And so are the coverage pages.
    ASSERT_EQ(Run("test game --coverage-html pages").status, 0);
    const std::string page = ReadFile(root / "pages" / "table-3.html");
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find(VerbUtf8), std::string::npos) << page;
    EXPECT_EQ(page.find(Verb), std::string::npos);
    EXPECT_EQ(Run("dump game --encoding latin1").status, 2);
}

TEST_F(CliText, aTypedCharacterTheGameCannotHoldIsLeftOutAndNamed) {
    const struct {
        std::string input, refused;
    } cases[] = {
        {"examine \xe2\x98\x83 now\n", "the character U+2603 (\xe2\x98\x83)"},
        {"examine \xe9 now\n", "the byte 0xE9"},  // not UTF-8: a Latin-1 é
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        const CliRun r = Run("play game", c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "vellumark-cli play: line 1 of the input: " + c.refused +
                             " has no form in the game's character set and is left out\n");
        // The rest of the line is typed.
        EXPECT_NE(r.out.find("EXAMINE  NOW\n" + CupUtf8), std::string::npos) << r.out;
    }
}

TEST_F(CliText, playOutputPastedIntoATestPasses) {
    const std::string typed = "examine caf\xc3\xa9";
    const CliRun played = Run("play game", typed + "\n");
    ASSERT_EQ(played.status, 0) << played.err;
    // The start is what comes before the first prompt, the reply what follows the echo up to
    // the next prompt.
    const std::string prompt = "\n \nWhat next?\n";
    const size_t startEnd = played.out.find(prompt) + 1;
    const size_t echo = played.out.find("EXAMINE CAF\xc3\x89\n");
    const size_t replyEnd = played.out.rfind(prompt) + 1;
    ASSERT_NE(echo, std::string::npos) << played.out;
    const size_t reply = echo + std::string("EXAMINE CAF\xc3\x89\n").size();
    const std::string test = played.out.substr(0, startEnd) + "> " + typed + "\n" +
                             played.out.substr(reply, replyEnd - reply);
    WriteFile(root / "game" / "tests" / "pasted.vmt", test);
    const CliRun r = Run("test game");
    EXPECT_EQ(r.status, 0) << test << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find("PASS  game/tests/pasted.vmt"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace vm::testing
