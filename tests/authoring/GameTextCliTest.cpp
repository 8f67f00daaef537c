// End-to-end: vellumark-cli export, import and show on real folders, and git showing a changed
// project file through show as its textconv.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameFiles.h"
#include "fakes/TestFiles.h"
#include "platform/FolderLock.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// Drives the built command-line program through a shell, on a copy of the sample game in a scratch
// folder, and checks exit statuses, printed text and the bytes left on disk. The fixture prepares
// the folder, Cli hands a command line to Shell, and Shell leaves the printed text in out and err.
// Those two are overwritten by the next command, so a test has to check them first. Expected
// listings for show come from calling the text writer in process, so both routes must agree.
const fs::path SampleGame = fs::path(VM_SOURCE_DIR) / "examples" / "sample-game";

// The files of a game folder (its tests folder, if any, is not part of the game).
Files ReadAll(const fs::path& dir) {
    // Keyed by bare file name, so comparing two results compares the set of names as well as the
    // bytes: a stray lock or temporary file makes them unequal.
    Files files;
    for (const auto& e : fs::directory_iterator(dir))
        if (!e.is_directory()) files[e.path().filename().string()] = ReadFile(e.path());
    return files;
}

class GameTextCli : public ::testing::Test {
  protected:
    GameTextCli() {
        // A folder left by an interrupted run with the same process id would make the copy fail,
        // so it goes first. The copy creates game itself but not its parent, and without the
        // recursive option it leaves subfolders behind.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(SampleGame, game);
    }
    ~GameTextCli() override { fs::remove_all(root); }

    // Runs a shell command in `root`; answers its exit status, with its output in out and err.
    int Shell(const std::string& command) {
        // The redirections bind to the last command only. In a chain such as "a && b", out and err
        // hold what b printed, and the output of a goes to the test's own streams.
        const std::string full = "cd '" + root.string() + "' && " + command + " >stdout 2>stderr";
        const int status = std::system(full.c_str());
        out = ReadFile(root / "stdout");
        err = ReadFile(root / "stderr");
        // std::system gives a wait status, not the exit code, so it has to be unpacked. A shell
        // ended by a signal gives -1, which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Cli(const std::string& args) { return Shell(std::string(VM_CLI) + " " + args); }

    // Process id and test name together keep tests that run at the same time out of each other's
    // folders. Must stay declared before game, which is built from it.
    const fs::path root = fs::temp_directory_path() /
                          ("vellumark-text-" + std::to_string(getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const fs::path game = root / "game";
    std::string out, err;
};

TEST_F(GameTextCli, exportThenImportIntoANewFolderGivesTheGameBack) {
    ASSERT_EQ(Cli("export game -o game.txt"), 0) << err;
    const std::string text = ReadFile(root / "game.txt");
    // Without -o the text goes to standard output, and must be the same bytes as the file.
    ASSERT_EQ(Cli("export game"), 0) << err;
    EXPECT_EQ(out, text);
    EXPECT_EQ(text.substr(0, 22), "vellumark game text 1\n");

    ASSERT_EQ(Cli("import game.txt copy"), 0) << err;
    EXPECT_EQ(ReadAll(root / "copy"), ReadAll(game));  // no lock file or temporary is left
    EXPECT_EQ(Cli("import - other < game.txt"), 0) << err;
    EXPECT_EQ(ReadAll(root / "other"), ReadAll(game));
}

// Three tries on the same folder: refused without --force, refused with it while one file is
// read-only, then accepted. After each refusal the whole folder is compared with the first
// snapshot, so a partial write would show.
TEST_F(GameTextCli, importReplacesAGameOnlyWithForce) {
    ASSERT_EQ(Cli("export game -o game.txt"), 0) << err;
    const Files before = ReadAll(game);
    std::string text = ReadFile(root / "game.txt");
    const std::string from = "The oak door is locked.", to = "The oak door is stuck.";
    // Relies on the sample holding this sentence: if find returned npos, replace would throw and
    // the test would fail here.
    text.replace(text.find(from), from.size(), to);
    WriteFile(root / "changed.txt", text);

    EXPECT_EQ(Cli("import changed.txt game"), 1);
    EXPECT_NE(err.find("game holds a game already (PROJECT.MSC, Project.vcb,"), std::string::npos)
        << err;
    EXPECT_NE(err.find("Nothing was written."), std::string::npos);
    EXPECT_EQ(ReadAll(game), before);

    // A read-only file would be refused by the save, after the others were written.
    fs::permissions(game / "Project.Obj",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(Cli("import changed.txt game --force"), 1);
    EXPECT_NE(err.find("Project.Obj in game is read-only. Nothing was written."), std::string::npos)
        << err;
    EXPECT_EQ(ReadAll(game), before);
    // The last import has to succeed, so the owner's write permission comes back first.
    fs::permissions(game / "Project.Obj", fs::perms::owner_write, fs::perm_options::add);

    ASSERT_EQ(Cli("import changed.txt game --force"), 0) << err;
    const Files after = ReadAll(game);
    EXPECT_NE(after.at("Project.Msg"), before.at("Project.Msg"));
    EXPECT_NE(after.at("Project.Msg").find(to), std::string::npos);
    // The changed sentence is a message, so these files must come out byte for byte as they were,
    // even though the import was forced.
    for (const char* same : {"Project.Loc", "Project.Obj", "Project.Tab", "Project.vcb"})
        EXPECT_EQ(after.at(same), before.at(same)) << same;
}

TEST_F(GameTextCli, importOfAWrongTextWritesNothing) {
    ASSERT_EQ(Cli("export game -o game.txt"), 0) << err;
    std::string text = ReadFile(root / "game.txt");
    text.replace(text.find("TURNS DONE"), 10, "TURNS DONNE");
    WriteFile(root / "wrong.txt", text);
    EXPECT_EQ(Cli("import wrong.txt fresh"), 1);
    EXPECT_NE(err.find("the compiler refuses the entry text: DONNE not matched"), std::string::npos)
        << err;
    // The target folder must not even be created when the text is refused.
    EXPECT_FALSE(fs::exists(root / "fresh"));
    EXPECT_EQ(Cli("import wrong.txt game --force"), 1);
    EXPECT_EQ(ReadAll(game), ReadAll(SampleGame));
}

TEST_F(GameTextCli, importWaitsForTheProgramThatHoldsTheFolder) {
    ASSERT_EQ(Cli("export game -o game.txt"), 0) << err;
    fs::create_directories(root / "open");
    // Held until the test body ends, so the import below meets a locked folder; it is released
    // before the fixture deletes the folder.
    FolderLock lock(root / "open");
    ASSERT_EQ(lock.TryLock(), LockResult::Locked);
    EXPECT_EQ(Cli("import game.txt open"), 1);
    EXPECT_NE(err.find("is open in Vellumark"), std::string::npos) << err;
    EXPECT_EQ(ReadAll(root / "open").size(), 1u);  // the lock file alone
}

TEST_F(GameTextCli, exportSaysWhatTheTextCannotCarry) {
    // An old file's condact: opcode 200 is none of the language's.
    std::string tab = ReadFile(game / "Project.Tab");
    // The explicit length is needed because the bytes contain zeros: built from the literal alone,
    // the string would end after its first byte.
    tab += std::string("\x09\x00\x01\x00\x00\x00\x00\x00\x01\x00\xC8\x00\x00\x00\x00", 15);
    WriteFile(game / "Project.Tab", tab);
    // Status 1 here does not mean that nothing was written, unlike the export of a damaged game.
    EXPECT_EQ(Cli("export game -o game.txt"), 1);
    EXPECT_NE(err.find("import refuses the text until it is mended"), std::string::npos) << err;
    EXPECT_NE(err.find("table 9, entry 1 condact 1 has the opcode 200"), std::string::npos) << err;
    // The text is written all the same, and import refuses it.
    EXPECT_NE(ReadFile(root / "game.txt").find("table 9\n  entry * *: ?200 0 0\n"),
              std::string::npos);
    EXPECT_EQ(Cli("import game.txt copy"), 1);
    EXPECT_NE(err.find("?200 not matched"), std::string::npos) << err;
}

TEST_F(GameTextCli, exportOfADamagedGameWritesNothing) {
    WriteFile(game / "Project.Loc", ReadFile(game / "Project.Loc").substr(0, 50));
    EXPECT_EQ(Cli("export game"), 1);
    // Nothing may reach standard output before the failure, or a redirected export would leave a
    // partial text behind.
    EXPECT_EQ(out, "");
    EXPECT_NE(
        err.find("vellumark-cli export: the game in game could not be read completely; nothing "
                 "was exported"),
        std::string::npos)
        << err;
}

TEST_F(GameTextCli, showPrintsOneFileAsItsPartOfTheText) {
    GameDatabase db;
    Files files;
    // FilesOf on the empty database serves only for its list of names. The vocabulary is read from
    // disk as Project.vcb but stored under the name LoadFiles looks up.
    for (const auto& [name, bytes] : FilesOf(db))
        files[name] = ReadFile(game / (name == VocabularyFileName ? "Project.vcb" : name));
    ASSERT_TRUE(LoadFiles(files, db));
    const std::pair<const char*, GameSection> kinds[] = {
        {"PROJECT.MSC", GameSection::Settings},  {"Project.vcb", GameSection::Vocabulary},
        {"Project.Loc", GameSection::Locations}, {"Project.Obj", GameSection::Objects},
        {"Project.Msg", GameSection::Messages},  {"Project.Int", GameSection::IntMessages},
        {"Project.Tab", GameSection::Tables}};
    // Without the remarks after ";" (show has no words to give), the whole text holds each
    // file's part as show prints it.
    const auto withoutRemarks = [](std::string text) {
        // Cuts from the two blanks before ";" up to the line break, which stays: in "ab  ; c\n"
        // the remark is at 2 and the break at 7, so 5 characters go and "ab\n" is left. Each pass
        // shortens the text, so the loop ends.
        for (size_t remark; (remark = text.find("  ; ")) != std::string::npos;)
            text.erase(remark, text.find('\n', remark) - remark);
        return text;
    };
    const std::string text = withoutRemarks(WriteGameText(db).text);
    for (const auto& [name, section] : kinds) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Cli("show game/" + std::string(name)), 0) << err;
        // db holds the whole game while show is given one file, so a section's listing must not
        // depend on the other files.
        EXPECT_EQ(out, WriteSectionText(db, section));
        EXPECT_NE(text.find(withoutRemarks(out)), std::string::npos);
    }
    // Copies named after the file: git's for textconv, and a backup.
    for (const char* copy : {"XYZ123_project.loc", "Project.Loc.bak"}) {
        fs::copy_file(game / "Project.Loc", root / copy);
        ASSERT_EQ(Cli("show " + std::string(copy)), 0) << err;
        EXPECT_EQ(out, WriteSectionText(db, GameSection::Locations));
    }

    // Any other file git hands over is shown as it is, so that a diff never breaks.
    const std::string notes("Project notes\n\xff\x00 bytes\n", 23);
    WriteFile(game / "Project.md", notes);
    ASSERT_EQ(Cli("show game/Project.md"), 0) << err;
    EXPECT_EQ(out, notes);
    EXPECT_EQ(err, "");
    // A file that cannot be opened is still an error, unlike one of an unknown kind.
    EXPECT_EQ(Cli("show game/gone/Project.Loc"), 1);
    EXPECT_NE(err.find("No such file or directory"), std::string::npos) << err;
}

TEST_F(GameTextCli, showOfADamagedFileSaysSoAndStillSucceeds) {
    // git stops a whole diff when textconv fails, so the listing says what was wrong.
    WriteFile(root / "Project.Msg", std::string("\x01\x00Hi\x1A\x02\x00Cut", 10));
    ASSERT_EQ(Cli("show Project.Msg"), 0);
    // The first record takes bytes 0 to 4, its end mark included, so the broken one starts at byte
    // 5. What was read before the damage is still listed, and the remark follows it.
    EXPECT_EQ(out,
              "message 1\n  | Hi\n# This file could not be read completely: message record 2 "
              "(starting at byte 5) is cut off: the file ends before the byte 26 that ends its "
              "text. \n");
    EXPECT_NE(err.find("could not be read completely"), std::string::npos);
}

TEST_F(GameTextCli, gitDiffShowsAChangedLocationThroughShow) {
    // The two lines of configuration the README gives.
    WriteFile(game / ".gitattributes", "PROJECT.MSC diff=vellumark\nProject.* diff=vellumark\n");
    // The identity is given on the command line so that the commit works where git has none
    // configured. The trailing blank lets a subcommand follow directly.
    const std::string git = "git -C game -c user.name=t -c user.email=t@t ";
    ASSERT_EQ(Shell(git + "init -q && " + git + "add -A && " + git + "commit -qm start"), 0) << err;
    // git runs this value with the path of the file to convert added at the end, so it must end
    // where show expects its argument.
    ASSERT_EQ(Shell(git + "config diff.vellumark.textconv '" + std::string(VM_CLI) + " show'"), 0);
    GameDatabase db;
    ASSERT_TRUE(db.Locations.Load(ReadFile(game / "Project.Loc")).Complete());
    // Both indexes count from 0: position 1 is the second location in the file, listed as location
    // 2, and Exits[1] is listed as exit 2.
    db.Locations.LocationAt(1).Text = "You are in the keeper's cottage. It is cold.";
    db.Locations.LocationAt(1).Exits[1] = 3;
    WriteFile(game / "Project.Loc", db.Locations.Save());

    ASSERT_EQ(Shell(git + "diff --no-color -U1 Project.Loc"), 0) << err;
    // With one line of context the hunk runs from the "location 2" line to the blank line after
    // it: 5 lines before, 4 after, since two text lines became one. The "location 1" after the
    // second @@ is git's own heading, the nearest earlier line that starts with a letter.
    EXPECT_NE(out.find("@@ -7,5 +7,4 @@ location 1\n"
                       " location 2\n"
                       "-  exit 2 1\n"
                       "-  | You are in the keeper's cottage. The fire has burned down to embers "
                       "and the clock on the mantelpiece says it is nearly dark.\n"
                       "-  | The door leads south, back to the beach.\n"
                       "+  exit 2 3\n"
                       "+  | You are in the keeper's cottage. It is cold.\n"
                       " \n"),
              std::string::npos)
        << out;
    // git prints this phrase in place of a diff for contents it takes as binary.
    EXPECT_EQ(out.find("Binary files"), std::string::npos);
}

}  // namespace
}  // namespace vm::testing
