// End-to-end: vellumark-cli play on a small game written to a real directory.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TinyGame.h"
#include "fakes/TestFiles.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// Builds a game in memory, writes it out as a project folder and runs the real program on it
// through the shell. A test first changes g, then calls Save, then Play; a change made after Save
// does not reach the program.
class PlayCliTest : public ::testing::Test {
  protected:
    PlayCliTest() {
        // A run that was cut short can leave its folder behind, and old files in it would mix with
        // this test's game.
        fs::remove_all(root);
        fs::create_directories(project);
        g.Word("LOOK", "Verb", 10);
        g.Word("QUIT", "Verb", 11);
        g.Word("NORTH", "Noun", 1);
        ExitArray exits{};
        // Index 0 holds the exit for direction word 1, so NORTH leads from the hall to the garden.
        exits[0] = 2;
        g.Location(1, "A long hall with a very high ceiling.", exits);
        g.Location(2, "A garden.");
        // QUIT is entry 1 of table 3 and LOOK entry 2. Entries that a test adds start at 3, and
        // the expected texts of --explain and --break depend on these numbers.
        g.Entry(3, 11, 0, {C(op::QUIT), C(op::DONE)});
        g.Entry(3, 10, 0, {C(op::DONE)});
    }
    ~PlayCliTest() override { fs::remove_all(root); }

    void Save() {
        WriteFile(project / SettingsFileName, g.db.Settings.Save());
        WriteFile(project / VocabularyFileName, g.db.Vocabulary.Save());
        WriteFile(project / LocationsFileName, g.db.Locations.Save());
        WriteFile(project / MessagesFileName, g.db.Messages.Save());
        WriteFile(project / ObjectsFileName, g.db.Objects.Save());
        WriteFile(project / IntMessagesFileName, g.db.IntMessages.Save());
        WriteFile(project / TablesFileName, g.db.Tables.Save());
    }
    // Runs play with `input` on standard input; answers the exit status.
    int Play(const std::string& input, const std::string& options = "") {
        WriteFile(root / "input", input);
        // The paths stand in single quotes so that a space in the temporary folder does no harm.
        // The options are pasted in as they are, so the shell splits them and a test quotes what
        // has to stay together, as in --break 'location 2'.
        const std::string command = std::string(VM_CLI) + " play '" + project.string() + "' " +
                                    options + " <'" + (root / "input").string() + "' >'" +
                                    (root / "stdout").string() + "' 2>'" +
                                    (root / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        // Both texts are replaced by each run, so a test that compares two runs copies the first.
        out = ReadFile(root / "stdout");
        err = ReadFile(root / "stderr");
        // A shell that did not exit normally gives -1, which matches none of the statuses the
        // tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The test's name is part of the folder, so tests of this fixture running at the same time in
    // separate processes do not delete each other's files.
    fs::path root = fs::temp_directory_path() /
                    ("vellumark-play-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Has to be declared after root, since members are initialized in the order of their
    // declaration.
    fs::path project = root / "game";
    TinyGame g;
    std::string out, err;
};

TEST_F(PlayCliTest, refusesAGameWithoutItsEssentials) {
    g.db.Settings.StartLocation = 0;
    Save();
    EXPECT_EQ(Play("look\n"), 1);
    EXPECT_EQ(out, "");
    // The Test button's reason, on one line that names the folder looked at.
    EXPECT_EQ(err, "vellumark-cli play: the game in " + project.string() +
                       " cannot be played: one or more of Locations, Internal Messages, Action "
                       "Tables or Vocabulary is missing, or the game's Starting Location has not "
                       "been defined\n");

    // The second case is an empty folder: Save is not called again, so none of the game's files
    // exist.
    fs::remove_all(project);
    fs::create_directories(project);
    EXPECT_EQ(Play(""), 1);
    // Playing writes nothing, not even the default internal messages.
    EXPECT_TRUE(fs::is_empty(project));
}

TEST_F(PlayCliTest, playsLinesAndAnswersBoxesFromInput) {
    Save();
    // The empty line after "look" prints nothing. "maybe" is no answer to the quit box, which goes
    // on waiting without being printed again until "No". The carriage return after "north" is
    // dropped, and the end of the input ends the program with status 0.
    EXPECT_EQ(
        Play("look\n\nquit\nmaybe\nNo\nnorth\r\n", "--trace '" + (root / "trace").string() + "'"),
        0);
    EXPECT_EQ(out,
              "A long hall with a very high ceiling.\n \nWhat next?\n"
              "LOOK\n \nWhat next?\n"
              "QUIT\nQUIT\nDo you really want to quit?\n \nWhat next?\n"
              "NORTH\nA garden.\n \nWhat next?\n");
    const std::string trace = ReadFile(root / "trace");
    EXPECT_EQ(trace.rfind("Entering TEST\nIn ProcessActionTables.  Processing Table 1\n", 0), 0u);
    EXPECT_NE(trace.find("User entered : \"QUIT\"\n  Phrase is: \"QUIT \"\n    Verb : 11\n"
                         "In ProcessActionTables.  Processing Table 3\nCheckQuit : Fail\n"),
              std::string::npos);
}

TEST_F(PlayCliTest, endAnyKeyAndClsInTheTranscript) {
    g.Word("STOP", "Verb", 12);
    g.Word("WAIT", "Verb", 13);
    g.Word("WIPE", "Verb", 14);
    g.Message(1, "Clean.");
    g.Entry(3, 12, 0, {C(op::END)});
    g.Entry(3, 13, 0, {C(op::ANYKEY), C(op::DONE)});
    g.Entry(3, 14, 0, {C(op::CLS), C(op::MESSAGE, 1), C(op::DONE)});
    Save();
    // "yes" at END starts the game over, with a form feed and the first description. "n" at the
    // second END finishes it, so "look" is not echoed and the transcript stops at the question.
    EXPECT_EQ(Play("wait\nstop\nwipe\nstop\nyes\nwipe\nstop\nn\nlook\n"), 0);
    EXPECT_EQ(out,
              "A long hall with a very high ceiling.\n \nWhat next?\n"
              "WAIT\nVLM\nPress a key...\n \nWhat next?\n"  // "stop" answered the box
              "WIPE\n\f\nClean.\n \nWhat next?\n"
              "STOP\nEND\nGame Over\nDo you want to play again?\n \nWhat next?\n"
              "\f\nA long hall with a very high ceiling.\n \nWhat next?\n"
              "WIPE\n\f\nClean.\n \nWhat next?\n"
              "STOP\nEND\nGame Over\nDo you want to play again?\n \nWhat next?\n");
}

TEST_F(PlayCliTest, boxInTheMiddleOfALinePrintsTheRestOfItAfterwards) {
    g.Word("PEEK", "Verb", 16);
    g.Message(1, "One");
    g.Message(2, "Two");
    // In the game these texts share one line, as MES leaves it open, but each box cuts it on the
    // terminal. The two ANYKEY in a row check that nothing is printed between boxes when nothing
    // was written.
    g.Entry(3, 16, 0,
            {C(op::MES, 1), C(op::ANYKEY), C(op::MES, 2), C(op::ANYKEY), C(op::ANYKEY),
             C(op::MESSAGE, 1), C(op::DONE)});
    Save();
    EXPECT_EQ(Play("peek\n\n\n\n"), 0);
    EXPECT_EQ(out,
              "A long hall with a very high ceiling.\n \nWhat next?\n"
              "PEEK\nOne\nVLM\nPress a key...\nTwo\nVLM\nPress a key...\nVLM\nPress a key...\n"
              "One\n \nWhat next?\n");
}

// With wrapping, continuing a line that a box made print can break it earlier than before;
// what the terminal already shows is not printed again.
TEST_F(PlayCliTest, wrappedContinuationAfterABoxPrintsOnlyWhatIsNew) {
    g.Word("PEEK", "Verb", 16);
    g.Message(1, "aaa bbbb");
    g.Message(2, "cc dd");  // continued: "aaa", "bbbbcc", "dd"
    g.Entry(3, 16, 0, {C(op::MES, 1), C(op::ANYKEY), C(op::MESSAGE, 2), C(op::DONE)});
    Save();
    // "aaa bbbb" fills the 8 columns exactly and is shown before the box. With "cc dd" added the
    // game's line breaks after "aaa" instead, yet only "cc" and "dd" are still to be printed.
    EXPECT_EQ(Play("peek\n\n", "--width 8"), 0);
    EXPECT_EQ(out,
              "A long\nhall\nwith a\nvery\nhigh\nceiling.\n \nWhat\nnext?\n"
              "PEEK\naaa bbbb\nVLM\nPress a key...\ncc\ndd\n \nWhat\nnext?\n");
}

TEST_F(PlayCliTest, seedMakesChanceRepeat) {
    g.Word("FLIP", "Verb", 15);
    g.Message(1, "H");
    g.Message(2, "T");
    // When CHANCE holds, H is shown and DONE keeps the second entry from running; when it fails,
    // the second entry shows T. One flip thus gives one letter.
    g.Entry(3, 15, 0, {C(op::CHANCE, 49), C(op::MES, 1), C(op::DONE)});
    g.Entry(3, 15, 0, {C(op::MES, 2), C(op::DONE)});
    Save();
    std::string input;
    for (int i = 0; i < 40; ++i) input += "flip\n";
    ASSERT_EQ(Play(input, "--seed 7"), 0);
    const std::string first = out;
    ASSERT_EQ(Play(input, "--seed 7"), 0);
    EXPECT_EQ(out, first);
    // Neither the description, the prompt nor the echoed FLIP has a capital H or T, so finding
    // them shows that both outcomes came up.
    EXPECT_NE(first.find("H"), std::string::npos);
    EXPECT_NE(first.find("T"), std::string::npos);
}

TEST_F(PlayCliTest, widthWrapsAndBadOptionsAreRefused) {
    Save();
    // The first row, "A long hall with a", takes 18 columns; " very" would make it 23, over the 20
    // allowed.
    EXPECT_EQ(Play("", "--width 20"), 0);
    EXPECT_EQ(out, "A long hall with a\nvery high ceiling.\n \nWhat next?\n");
    EXPECT_EQ(Play("", "--width wide"), 2);
    EXPECT_EQ(Play("", "--seed"), 2);
    EXPECT_EQ(Play("", "--colour"), 2);
}

}  // namespace
}  // namespace vm::testing

namespace vm::testing {
namespace {

// --explain names the writer before each line and each box: condacts counted from 1, the turn
// cycle's steps, a line that two writers continued, a description asked for by DESC.
TEST_F(PlayCliTest, explainNamesTheWriterOfEveryLine) {
    g.Word("HI", "Verb", 12);
    // In the vocabulary but without an entry, so that typing it brings up the turn cycle's own
    // reply.
    g.Word("XYZZY", "Verb", 13);
    g.Word("SEE", "Verb", 14);
    g.Message(1, "Hello ");
    g.Message(2, "there.");
    // MES leaves the line open and MESSAGE finishes it, which gives the one printed line two
    // writers.
    g.Entry(3, 12, 0, {C(op::MES, 1), C(op::MESSAGE, 2), C(op::DONE)});
    g.Entry(3, 14, 0, {C(op::DESC)});
    Save();
    EXPECT_EQ(Play("hi\nsee\nquit\nn\nnorth\nxyzzy\n", "--explain"), 0);
    EXPECT_EQ(out,
              "# description of location 1\nA long hall with a very high ceiling.\n"
              "# prompt\n \n# prompt\nWhat next?\n"
              "# echo of the typed line\nHI\n"
              "# table 3, entry 3, condact 1: MES 1; table 3, entry 3, condact 2: MESSAGE 2\n"
              "Hello there.\n"
              "# prompt\n \n# prompt\nWhat next?\n"
              "# echo of the typed line\nSEE\n"
              "# description of location 1 (table 3, entry 4, condact 1: DESC)\n"
              "A long hall with a very high ceiling.\n"
              "# prompt\n \n# prompt\nWhat next?\n"
              "# echo of the typed line\nQUIT\n"
              "# table 3, entry 1, condact 1: QUIT\nQUIT\nDo you really want to quit?\n"
              "# prompt\n \n# prompt\nWhat next?\n"
              "# echo of the typed line\nNORTH\n# description of location 2\nA garden.\n"
              "# prompt\n \n# prompt\nWhat next?\n"
              "# echo of the typed line\nXYZZY\n# no entry of table 3 matched\n"
              "You can't do that\n"
              "# prompt\n \n# prompt\nWhat next?\n");
}

TEST_F(PlayCliTest, breakPrintsTheStateAtEachStopBetweenTheOutputLines) {
    g.Word("HI", "Verb", 12);
    g.Message(1, "Hello.");
    g.Entry(3, 12, 0, {C(op::LET, 11, 5), C(op::MESSAGE, 1), C(op::DONE)});
    Save();
    // The flag stop comes after LET has run, the condact stop before MESSAGE prints, and the
    // location stop before the garden is described. Changes count from the stop before: the second
    // lists none, and the third shows flag 4 going from 1 to 2. A condition is taken both as
    // separate words and as one quoted argument.
    EXPECT_EQ(Play("hi\nnorth\n", "--break flag 11 --break 'location 2' --break condact 3:3:2"), 0);
    EXPECT_EQ(out,
              "A long hall with a very high ceiling.\n \nWhat next?\nHI\n"
              "# stop at turn 1, step 2: flag 11 changed from 0 to 5\n"
              "#   tables: 3\n#   entry 3:3, condact 1\n#   words: 12 0 0 0 0 0 0\n"
              "#   changed flag 4: 0 -> 1\n#   changed flag 11: 0 -> 5\n"
              "#   changed flag 16: 0 -> 12\n"
              "#   flags: 4=1 11=5 16=12\n#   bulbs on:\n#   objects:\n"
              "# stop at turn 1, step 3: condact 3:3:2\n"
              "#   tables: 3\n#   entry 3:3, condact 2\n#   words: 12 0 0 0 0 0 0\n"
              "#   flags: 4=1 11=5 16=12\n#   bulbs on:\n#   objects:\n"
              "Hello.\n \nWhat next?\nNORTH\n"
              "# stop at turn 2, step 4: the player entered location 2\n"
              "#   tables: none\n#   words: 0 1 0 0 0 0 0\n"
              "#   changed flag 4: 1 -> 2\n#   changed flag 5: 0 -> 1\n"
              "#   changed flag 16: 12 -> 0\n#   changed flag 17: 0 -> 1\n"
              "#   flags: 4=2 5=1 11=5 17=1\n#   bulbs on:\n#   objects:\n"
              "A garden.\n \nWhat next?\n");
    // A stop after a box in the middle of a turn still knows the table run it is in.
    Play("quit\ny\n", "--break condact 3:1:2");
    // Answering "y" lets the entry go on past QUIT to its second condact, where the stop is set.
    EXPECT_NE(out.find("QUIT\nDo you really want to quit?\n"
                       "# stop at turn 1, step 3: condact 3:1:2\n#   tables: 3\n"
                       "#   entry 3:1, condact 2\n"),
              std::string::npos)
        << out;
    // A flag without its number, an entry in place of a condact, an unknown kind, and a valid stop
    // combined with --explain: each is refused with status 2 and a message that names the option.
    for (const char* wrong :
         {"--break flag", "--break 'entry 3'", "--break lamp", "--break flag 11 --explain"}) {
        EXPECT_EQ(Play("", wrong), 2) << wrong;
        EXPECT_NE(err.find("--break"), std::string::npos) << wrong << ": " << err;
    }
}

}  // namespace
}  // namespace vm::testing
