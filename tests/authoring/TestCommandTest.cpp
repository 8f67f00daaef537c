// End-to-end: vellumark-cli test on a copy of the sample game, its exit statuses, what it
// prints, the JUnit report and bless.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fakes/TestFiles.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

using testing::CliRun;

// Each test runs the real command line program as a child process on a private copy of the sample
// game, then looks at the exit status, the captured text and the files left on disk. The
// constructor builds that copy with an empty tests folder, a test fills it through Write, and Test
// starts the program. The program runs in the folder above the game, so "game", "report.xml" and
// the paths in expected messages are all relative to it. The destructor removes the whole tree,
// reports included.
class TestCommandTest : public ::testing::Test {
  protected:
    // The path members are declared below but are already initialised when this body runs.
    // Clearing the folder first matters because an aborted process with the same id may have left
    // files there.
    TestCommandTest() {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game", game,
                 fs::copy_options::recursive);
        // The sample's own transcripts go, so that a count such as "2 files" covers just what a
        // test writes.
        fs::remove_all(game / "tests");
        fs::create_directories(game / "tests");
    }
    ~TestCommandTest() override { fs::remove_all(root); }

    // Binary mode keeps the line ends exactly as given. The stream is a temporary that closes at
    // the end of the statement, so the text is on disk before the program starts.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(game / "tests" / name, std::ios::binary) << text;
    }
    // Runs vellumark-cli test with `args` (shell words) in `root`.
    CliRun Test(const std::string& args) {
        // The words are appended unquoted, so "game -j 6" becomes three arguments. A caller whose
        // folder name holds special characters must quote it first.
        return testing::RunProgram(VM_CLI, root, "test " + args);
    }

    // The process id keeps test programs that run at the same time out of each other's folders.
    const fs::path root =
        fs::temp_directory_path() / ("vellumark-test-" + std::to_string(getpid()));
    // Built from root, so it must stay declared after it: members are initialised in the order of
    // declaration.
    const fs::path game = root / "game";
};

constexpr const char* Pass = "> get shell\nYou pick up the seashell\n";
// The game answers 0% at the start, so this transcript is readable but fails, with a one-line
// difference that the expected diffs below rely on.
constexpr const char* Fail = "> score\nYou have scored 99%\n";

// Status 0 means that the files run all passed, 1 that something failed, could not be read, found
// or written, and 2 that the command line itself was wrong.
TEST_F(TestCommandTest, exitStatuses) {
    // Each row is a run of its own. Naming one file in two ways, as in "game a.vmt
    // game/tests/a.vmt", runs and counts it twice. With DIR left out the program looks for
    // ./tests, which the folder it runs in does not have.
    const struct {
        std::string name;
        std::vector<std::pair<std::string, std::string>> files;
        std::string args;
        int status;
        std::string says;  // in standard output, or standard error for usage errors
    } cases[] = {
        {"all pass",
         {{"a.vmt", Pass}, {"b.vmt", Pass}},
         "game",
         0,
         "2 files: 2 passed, 0 failed\n"},
        {"one fails",
         {{"a.vmt", Pass}, {"b.vmt", Fail}},
         "game",
         1,
         "game/tests/b.vmt:1: FAIL: turn 1 (line 1)\n    > score\n    --- expected\n    +++ "
         "actual\n"
         "    -You have scored 99%\n    +You have scored 0%\n"},
        {"a file that cannot be read",
         {{"a.vmt", Fail}, {"b.vmt", "> a\n@seed 1\n"}},
         "game",
         1,
         "game/tests/b.vmt:2: ERROR: misplaced header '@seed': the headers @seed and @width "
         "belong at the top"},
        {"other extensions are not tests",
         {{"a.vmt", Pass}, {"notes.txt", Fail}},
         "game",
         0,
         "1 file: 1 passed"},
        {"the last game of the Test window runs only when named",
         {{"a.vmt", Pass}, {"last-game.vmt", Fail}},
         "game",
         0,
         "1 file: 1 passed"},
        {"the last game named",
         {{"a.vmt", Pass}, {"last-game.vmt", Fail}},
         "game last-game.vmt",
         1,
         "game/tests/last-game.vmt:1: FAIL"},
        {"named files, in DIR/tests or as paths",
         {{"a.vmt", Pass}, {"b.vmt", Fail}},
         "game a.vmt game/tests/a.vmt",
         0,
         "2 files: 2 passed"},
        {"DIR left out: the working directory",
         {},
         "",
         1,
         "there are no test files (*.vmt) in ./tests"},
        {"no test files", {}, "game", 1, "there are no test files (*.vmt) in game/tests"},
        {"a named file that is not there",
         {{"a.vmt", Pass}},
         "game nosuch.vmt",
         1,
         "there is no test file 'nosuch.vmt'"},
        {"an unknown option", {{"a.vmt", Pass}}, "game --fast", 2, "unknown option '--fast'"},
        {"-j 0", {{"a.vmt", Pass}}, "game -j 0", 2, "-j needs a whole number from 1 to 9999"},
        {"-j without a value", {{"a.vmt", Pass}}, "game -j", 2, "-j needs a value"},
        {"--junit where nothing can be written",
         {{"a.vmt", Pass}},
         "game --junit nodir/r.xml",
         1,
         "the report was not written: cannot write nodir/r.xml: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file left from the row before would change the counts: b.vmt of "one fails" would make
        // "other extensions are not tests" report two files and fail.
        fs::remove_all(game / "tests");
        fs::create_directories(game / "tests");
        for (const auto& [name, text] : c.files) Write(name, text);
        const CliRun r = Test(c.args);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        // Both streams are joined, so a row need not say which one carries its text, and only a
        // fragment is compared.
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
    }
}

TEST_F(TestCommandTest, aGameThatCannotBePlayedIsALoadError) {
    Write("a.vmt", Pass);
    // The transcript would pass, so the status can only come from loading the game. It is 1, not
    // 2, because the arguments are in order.
    fs::remove(game / "Project.Loc");
    const CliRun r = Test("game");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("vellumark-cli test: the game in game cannot be played: "),
              std::string::npos)
        << r.err;
}

// A test of the game's folder that leads outside it (a link of its own, or the tests folder a
// link) is not read into the diffs; a file named by its own path elsewhere is read as named.
TEST_F(TestCommandTest, testFilesLeadingOutsideTheGameAreNotRead) {
    // A valid transcript with a wrong reply: if it were read, its second line would turn up in the
    // diff as "-the secret line".
    const std::string secret = "> score\nthe secret line\n";
    WriteFile(root / "secret.vmt", secret);
    fs::create_symlink(root / "secret.vmt", game / "tests" / "a.vmt");
    CliRun r = Test("game");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("game/tests/a.vmt: ERROR: the file leads outside the game's folder"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("secret"), std::string::npos) << r.out;

    // Removing the folder deletes the link inside it and not the file it points to, so secret.vmt
    // is still there for the last run.
    fs::remove_all(game / "tests");
    fs::create_directories(root / "shared");
    WriteFile(root / "shared" / "b.vmt", secret);
    // This time b.vmt is an ordinary file and the folder that holds it is the link, so looking at
    // the file alone would not reveal that it lies outside.
    fs::create_directory_symlink(root / "shared", game / "tests");
    r = Test("game");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find("secret"), std::string::npos) << r.out;

    // The tests folder has no secret.vmt, so the name is taken as a path from the working
    // directory.
    r = Test("game secret.vmt");
    EXPECT_EQ(r.status, 1);
    // This also shows that the searches for "secret" above would have found the text had it been
    // printed.
    EXPECT_NE(r.out.find("-the secret line"), std::string::npos) << r.out;
}

TEST_F(TestCommandTest, parallelRunsPrintTheSameAsOneAtATime) {
    // The remainder is 0 for i = 0, 5 and 10, which gives three failing files and nine passing
    // ones. Starting at 10 keeps the names at two digits, so order by name is also order by
    // number.
    for (int i = 0; i < 12; ++i) Write("t" + std::to_string(10 + i) + ".vmt", i % 5 ? Pass : Fail);
    const CliRun one = Test("game -j 1");
    const CliRun many = Test("game -j 6");
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(many.status, 1);
    // The whole output is compared, so results must come out in the same order however the workers
    // finish, and standard output may hold nothing that varies between runs, such as a duration.
    EXPECT_EQ(one.out, many.out);
    EXPECT_NE(one.out.find("12 files: 9 passed, 3 failed\n"), std::string::npos) << one.out;
}

TEST_F(TestCommandTest, traceShowsTheFailingTurnsTraceLines) {
    Write("a.vmt", Fail);
    EXPECT_EQ(Test("game").out.find("trace:"), std::string::npos);
    const CliRun r = Test("game --trace");
    // The six spaces after the heading belong to the first trace line, so a heading with nothing
    // under it does not match.
    const size_t at = r.out.find("    trace:\n      ");
    EXPECT_NE(at, std::string::npos) << r.out;
}

// Whether xmllint finds `file` well-formed; true without xmllint.
bool WellFormedXml(const fs::path& file) {
    // The shell's command -v fails when the tool is not on the path. The check is then skipped, so
    // the tests need no extra package.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) return true;
    // With --noout the document is not echoed, and the exit status alone gives the answer.
    return std::system(("xmllint --noout '" + file.string() + "'").c_str()) == 0;
}

// One file passes, one fails and one cannot be read, which gives the expected tests="3"
// failures="1" errors="1".
TEST_F(TestCommandTest, junitReportNamesEveryFileAndWhatWentWrong) {
    Write("a.vmt", Pass);
    Write("b.vmt", "> score\nYou have scored 99%\n");
    Write("c.vmt", "@nope\n");
    EXPECT_EQ(Test("game --junit report.xml").status, 1);
    const std::string xml = ReadFile(root / "report.xml");
    EXPECT_TRUE(WellFormedXml(root / "report.xml")) << xml;
    // The report is searched piece by piece because its times and its timestamp differ from run to
    // run. Quotes and apostrophes inside attributes are expected as entities.
    for (const char* part : {
             "<testsuite name=\"game\" tests=\"3\" failures=\"1\" errors=\"1\" time=\"",
             " timestamp=\"20",
             "<testcase classname=\"game\" name=\"game/tests/a.vmt\" file=\"game/tests/a.vmt\" "
             "line=\"1\" time=\"",
             // The failing turn's first line that differs, by its line in the file.
             "name=\"game/tests/b.vmt\" file=\"game/tests/b.vmt\" line=\"2\" time=\"",
             "<failure message=\"turn 1 (line 1): line 2: expected &quot;You have scored "
             "99%&quot;, got &quot;You have scored 0%&quot;\">&gt; score\n",
             "line=\"1\" time=\"0.000\">\n      <error message=\"line 1: unknown header "
             "&apos;@nope&apos;",
         })
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;

    // A game that cannot be read gives one error case that names why, never an empty report.
    fs::rename(game / "Project.Loc", game / "Project.Loc.away");
    // Here the file exists but its content is no game data, unlike the test above where it is
    // gone.
    WriteFile(game / "Project.Loc", std::string(3, '\1'));
    EXPECT_EQ(Test("game --junit report.xml").status, 1);
    const std::string failed = ReadFile(root / "report.xml");
    EXPECT_TRUE(WellFormedXml(root / "report.xml")) << failed;
    // The three transcripts are still in the folder, yet the count is 1: none is played, and
    // loading the game is the only case.
    EXPECT_NE(failed.find("tests=\"1\" failures=\"0\" errors=\"1\""), std::string::npos) << failed;
    EXPECT_NE(failed.find("<testcase classname=\"game\" name=\"loading the game\" file=\"game\""),
              std::string::npos)
        << failed;
    EXPECT_NE(failed.find("<error message=\"the game in game could not be read completely: "
                          "Project.Loc could not be read completely."),
              std::string::npos)
        << failed;
}

// A folder's name may hold any bytes: the reports stay well-formed XML and JSON.
TEST_F(TestCommandTest, reportsEscapeEveryByteOfAFolderName) {
    const fs::path odd = root / "line\nbreak \xFF&<\x01";
    fs::rename(game, odd);
    // The rename took the tests folder along, so this normally finds it in place. Write still
    // points at the old path, which is why the files are written directly.
    fs::create_directories(odd / "tests");
    WriteFile(odd / "tests" / "a.vmt", Pass);
    WriteFile(odd / "tests" / "b.vmt", Fail);
    // Single quotes stop the shell from acting on the line break, the & and the <.
    const std::string quoted = "'" + odd.filename().string() + "'";
    EXPECT_EQ(Test(quoted + " --junit report.xml").status, 1);
    const std::string xml = ReadFile(root / "report.xml");
    EXPECT_TRUE(WellFormedXml(root / "report.xml")) << xml;
    EXPECT_NE(xml.find("name=\"line&#10;break \xC3\xBF&amp;&lt;^A\""), std::string::npos) << xml;

    const CliRun check = testing::RunProgram(VM_CLI, root, "check --format json " + quoted);
    WriteFile(root / "check.json", check.out);
    // Python reads the file strictly as UTF-8, so a raw 0xFF byte would fail here even if the JSON
    // syntax were right.
    if (std::system("command -v python3 >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("python3 -c 'import json,sys; json.load(open(sys.argv[1], "
                               "encoding=\"utf-8\"))' '" +
                               (root / "check.json").string() + "'")
                                  .c_str()),
                  0)
            << check.out;
    }
    EXPECT_NE(check.out.find("\"file\": \"line\\nbreak \xC3\xBF&<\\u0001/"), std::string::npos)
        << check.out;
}

// Coverage counts what every file reached together, and the HTML pages go where they are asked.
TEST_F(TestCommandTest, coverageAddsWhatAllFilesReachedAndWritesItsPages) {
    Write("a.vmt", Pass);
    // A turn with nothing under it expects silence, so without bless this file fails.
    Write("b.vmt", "> n\n");
    EXPECT_EQ(Test("game").out.find("Coverage"), std::string::npos);
    // Bless gives the "> n" turn its reply, so the run ends with 0 and the coverage text can be
    // checked on a passing run.
    const CliRun r = Test("game --bless --coverage --coverage-html pages");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    for (const char* part : {"\nCoverage\n", "  Table 3: ", " entries ran, ", "Locations visited: ",
                             "Entries never run:\n", "Locations never visited:"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    // Two files moved the player from the beach once, north: one exit of all.
    EXPECT_NE(r.out.find("  Exits taken: 1 of "), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(root / "pages" / "index.html"));
    EXPECT_TRUE(fs::exists(root / "pages" / "table-3.html"));
    EXPECT_EQ(Test("game --coverage-html").status, 2);  // a value is needed
}

TEST_F(TestCommandTest, blessWritesFailingRepliesSaysWhichFilesChangedAndStillFailsForChecks) {
    // The start is not given, so not compared; a turn of checks alone compares no reply.
    const std::string passing = "# kept\n> get shell\n? carrying 8\n";
    Write("checks.vmt", passing);
    Write("done.vmt", Pass);
    // The first turn expects silence and so fails, while the second has a check alone and keeps no
    // reply even after bless.
    Write("moves.vmt", "# kept\n> get shell\n> inventory\n? carrying 8\n");
    // Bless can replace "old", but the check for 100% cannot hold at a score of 0%, so this file
    // fails either way and makes the status 1.
    Write("check.vmt", "> score\nold\n~ 100%\n");
    const CliRun r = Test("game --bless");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("PASS  game/tests/checks.vmt\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("blessed game/tests/checks.vmt"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("blessed game/tests/done.vmt"), std::string::npos) << r.out;
    // The two lines are adjacent: the verdict printed is that of the file as rewritten, not of the
    // one first read.
    EXPECT_NE(r.out.find("blessed game/tests/moves.vmt\nPASS  game/tests/moves.vmt\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("blessed game/tests/check.vmt\ngame/tests/check.vmt:1: FAIL: turn 1"),
              std::string::npos);
    EXPECT_NE(r.out.find("line 3: ~ 100%: no line of the reply contains it"), std::string::npos);
    EXPECT_EQ(ReadFile(game / "tests" / "checks.vmt"), passing);
    EXPECT_EQ(ReadFile(game / "tests" / "done.vmt"), Pass);
    // Only the turn that expected silence takes its reply.
    EXPECT_EQ(ReadFile(game / "tests" / "moves.vmt"),
              "# kept\n> get shell\nYou pick up the seashell\n> inventory\n? carrying 8\n");
    EXPECT_EQ(ReadFile(game / "tests" / "check.vmt"), "> score\nYou have scored 0%\n~ 100%\n");
    // Blessed once, the files pass as they are and a second bless changes none.
    fs::remove(game / "tests" / "check.vmt");
    // With check.vmt gone, what is left either passed from the start or passes with the replies
    // written above.
    EXPECT_EQ(Test("game").status, 0);
    EXPECT_EQ(Test("game --bless").out.find("blessed"), std::string::npos);
}

TEST_F(TestCommandTest, blessLeavesTheSampleGamesPassingTestsAsTheyAre) {
    // Comments and checks between the parts of a reply, a box, checks-only turns.
    const fs::path sample = fs::path(VM_SOURCE_DIR) / "examples" / "sample-game" / "tests";
    // The files come from the source tree because the constructor emptied the copy's tests folder.
    // Bless works on the copies, and the originals serve as the reference below.
    for (const fs::directory_entry& e : fs::directory_iterator(sample))
        fs::copy_file(e.path(), game / "tests" / e.path().filename());
    const CliRun r = Test("game --bless");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("blessed"), std::string::npos) << r.out;
    for (const fs::directory_entry& e : fs::directory_iterator(sample))
        EXPECT_EQ(ReadFile(game / "tests" / e.path().filename()), ReadFile(e.path())) << e.path();
}

}  // namespace
}  // namespace vm
