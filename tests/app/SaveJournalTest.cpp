// The seven files change together: a save cut off at any moment leaves, once the next program
// has opened the folder, the old game or the new one, never a mix of the two.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "app/BackgroundSave.h"
#include "app/ProjectSession.h"
#include "fakes/Fakes.h"
#include "fakes/FaultyFileCalls.h"
#include "fakes/TestFiles.h"
#include "platform/FolderLock.h"
#include "platform/ProjectDir.h"
#include "platform/SaveJournal.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::FakeMessageBox;
using testing::FaultyFileCalls;
using testing::ReadFile;
using testing::ShownBox;
using testing::TempFolder;

using Files = std::map<std::string, std::string>;  // by name

// The visible files of a folder (through links), by name.
Files ProjectFiles(const fs::path& dir) {
    Files files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename().string()[0] != '.')
            files[e.path().filename().string()] = ReadFile(e.path());
    return files;
}

// What a save left beside the files that is not one of its temporaries: the journal and the
// old files it keeps.
std::vector<std::string> JournalLeftovers(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name == JournalFileName || name.ends_with(".old")) found.push_back(name);
    }
    return found;
}

const fs::path OldGame = fs::path(VM_SOURCE_DIR) / "examples" / "sample-game";
const fs::path NewGame = fs::path(VM_SOURCE_DIR) / "examples" / "cloak";

void CopyGame(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& [name, bytes] : ProjectFiles(from))
        std::ofstream(to / name, std::ios::binary) << bytes;
}

// The next program on the folder: loads it as the desktop does, answering its boxes.
std::vector<ShownBox> OpenAgain(const fs::path& dir) {
    GameDatabase db;
    DiskProjectDir disk(dir);
    FakeMessageBox box;
    ProjectSession session(db, disk, box);
    session.LoadAll();
    return box.shown;
}

// The old game on disk, the new one in memory, its save stopped dead at every call in turn: the
// files are then the old game or the new one, and the journal and its kept files are gone.
// With Project.Loc a link into another folder (of the game's), the rename that replaces its
// target is in the journal too.
TEST(SaveJournal, ACutAtEveryCallLeavesTheOldGameOrTheNew) {
    GameDatabase newGame;
    {
        DiskProjectDir disk(NewGame);
        FakeMessageBox box;
        ProjectSession read(newGame, disk, box, SessionUse::ReadOnly);
        ASSERT_TRUE(read.LoadAll());
    }
    const Files oldFiles = ProjectFiles(OldGame), newFiles = ProjectFiles(NewGame);
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "Project.Loc a link" : "plain files");
        int completedLater = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE("stopped at call " + std::to_string(n));
            TempFolder t;
            const fs::path game = t.path / "game";
            CopyGame(OldGame, game);
            if (linked) {
                // Into a folder of its own inside the game's (one outside is not followed).
                fs::create_directories(game / "store");
                fs::rename(game / "Project.Loc", game / "store" / "Loc");
                fs::create_symlink(game / "store" / "Loc", game / "Project.Loc");
            }
            FaultyFileCalls faulty;
            faulty.stopAtCall = n;
            {
                DiskProjectDir dir(game, faulty);
                FakeMessageBox box;
                ProjectSession save(newGame, dir, box, SessionUse::Resave);
                save.SaveAll();
            }
            const bool journal = fs::exists(game / JournalFileName);
            const auto boxes = OpenAgain(game);
            const Files now = ProjectFiles(game);
            ASSERT_TRUE(now == oldFiles || now == newFiles);
            EXPECT_TRUE(JournalLeftovers(game).empty());
            if (linked) {
                EXPECT_TRUE(fs::is_symlink(game / "Project.Loc"));
                EXPECT_TRUE(JournalLeftovers(game / "store").empty());
            }
            // One message when a save was cut off, none otherwise.
            ASSERT_EQ(boxes.size(), journal ? 1u : 0u);
            if (journal) {
                // Completed when it was whole, else cut off while it was being written.
                EXPECT_EQ(boxes[0].title, "Project Files");
                const char* says =
                    now == newFiles ? "the one that save wrote" : "before it had replaced any file";
                EXPECT_NE(boxes[0].text.find(says), std::string::npos) << boxes[0].text;
                completedLater += now == newFiles;
            }
            if (!faulty.stopped()) {
                EXPECT_EQ(now, newFiles);
                break;
            }
        }
        // Cuts between the renames came, and were completed.
        EXPECT_GE(completedLater, 7);
    }
}

// The files that one background check writes are one save too.
TEST(SaveJournal, TheFilesOfOneBackgroundCheckAreOneSave) {
    TempFolder t;
    CopyGame(OldGame, t.path);
    {
        FaultyFileCalls faulty;
        faulty.stopAtRename = 2;
        DiskProjectDir dir(t.path, faulty);
        FakeMessageBox box;
        GameDatabase db;
        ProjectSession session(db, dir, box);
        ASSERT_TRUE(session.LoadAll());
        BackgroundSave save(session, dir, box, nullptr, false);
        save.Baseline();
        db.Vocabulary.AddWord("ZEPPELIN", "Noun", "200");
        db.Settings.MaxWeight = 77;
        save.Check();
        ASSERT_EQ(faulty.renameCalls, 1);
    }
    EXPECT_TRUE(fs::exists(t.path / JournalFileName));
    EXPECT_EQ(OpenAgain(t.path).size(), 1u);
    const Files now = ProjectFiles(t.path);
    EXPECT_NE(now.at("Project.vcb").find("ZEPPELIN 200 Noun"), std::string::npos);
    EXPECT_EQ(now.at("PROJECT.MSC")[4], 77);
}

// A temporary that has gone before the save could be completed: the files already replaced get
// their old content back, a file the save created goes again.
TEST(SaveJournal, ASaveThatCannotBeCompletedIsUndone) {
    TempFolder t;
    CopyGame(OldGame, t.path);
    fs::remove(t.path / "Project.Tab");  // Project.Tab is new in this save
    const Files oldFiles = ProjectFiles(t.path);
    GameDatabase db;
    {
        DiskProjectDir disk(NewGame);
        FakeMessageBox box;
        ProjectSession read(db, disk, box, SessionUse::ReadOnly);
        ASSERT_TRUE(read.LoadAll());
    }
    FaultyFileCalls faulty;
    faulty.stopAtRename = 4;  // Tab, Int and Obj are in place, Msg, Loc, vcb and MSC are not
    {
        DiskProjectDir dir(t.path, faulty);
        FakeMessageBox box;
        ProjectSession save(db, dir, box, SessionUse::Resave);
        save.SaveAll();
    }
    ASSERT_NE(ProjectFiles(t.path), oldFiles);  // a mix, for now
    int removed = 0;
    for (const auto& e : fs::directory_iterator(t.path))
        if (e.path().filename().string().starts_with(".Project.Loc.") &&
            !e.path().string().ends_with(".old"))
            removed += fs::remove(e.path());
    ASSERT_EQ(removed, 1);

    const auto boxes = OpenAgain(t.path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("gone missing"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("the game is the one from before that save"), std::string::npos);
    EXPECT_EQ(ProjectFiles(t.path), oldFiles);
    EXPECT_TRUE(JournalLeftovers(t.path).empty());
}

// The journal's text carries any path, and one cut short anywhere is never taken for a whole
// one: the crash came before any rename, and the game is the old one.
TEST(SaveJournal, TextCarriesAnyPathAndAJournalCutShortIsRefused) {
    const fs::path folder = "/games/my game";
    const std::vector<JournalEntry> entries = {
        {folder / ".Project.Loc.Ab12Cd", folder / "Project.Loc", folder / ".Project.Loc.Ab12Cd.old",
         12, 34},
        {"/else where/.x%y\n.Q", "/else where/-x%y\n", {}, 56, 0},
    };
    const std::string text = FormatJournal(entries, folder);
    EXPECT_NE(text.find("\n12 34 .Project.Loc.Ab12Cd Project.Loc .Project.Loc.Ab12Cd.old\n"),
              std::string::npos)
        << text;
    std::vector<JournalEntry> back;
    ASSERT_TRUE(ParseJournal(text, folder, back));
    EXPECT_EQ(back, entries);
    for (size_t cut = 0; cut < text.size(); ++cut)
        EXPECT_FALSE(ParseJournal(text.substr(0, cut), folder, back)) << cut;
    // Nor is one that would rename a file from one folder into another.
    const std::vector<JournalEntry> elsewhere = {
        {folder / ".Project.Loc.Ab12Cd", "/home/author/.profile", {}, 12, 0}};
    EXPECT_FALSE(ParseJournal(FormatJournal(elsewhere, folder), folder, back));

    TempFolder t;
    CopyGame(OldGame, t.path);
    std::ofstream(t.path / JournalFileName) << text.substr(0, text.size() / 2);
    const auto boxes = OpenAgain(t.path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("before it had replaced any file"), std::string::npos);
    EXPECT_EQ(ProjectFiles(t.path), ProjectFiles(OldGame));
    EXPECT_FALSE(fs::exists(t.path / JournalFileName));
}

// dump only reads, but a cut-off save it finds is completed first, so that it shows one game;
// not while a program holds the folder, whose save it may be.
TEST(SaveJournal, AReadingCommandCompletesACutSaveWhenNoProgramHoldsTheFolder) {
    TempFolder t;
    const fs::path game = t.path / "game";
    CopyGame(OldGame, game);
    GameDatabase db;
    {
        DiskProjectDir disk(NewGame);
        FakeMessageBox box;
        ProjectSession read(db, disk, box, SessionUse::ReadOnly);
        ASSERT_TRUE(read.LoadAll());
        FaultyFileCalls faulty;
        faulty.stopAtRename = 3;
        DiskProjectDir dir(game, faulty);
        ProjectSession save(db, dir, box, SessionUse::Resave);
        save.SaveAll();
    }
    const Files mixed = ProjectFiles(game);
    ASSERT_NE(mixed, ProjectFiles(OldGame));
    ASSERT_NE(mixed, ProjectFiles(NewGame));
    const std::string dump = std::string(VM_CLI) + " dump '" + game.string() + "' >/dev/null 2>'" +
                             (t.path / "stderr").string() + "'";
    {
        FolderLock held(game);
        ASSERT_EQ(held.TryLock(), LockResult::Locked);
        EXPECT_EQ(std::system(dump.c_str()), 0);
        EXPECT_EQ(ProjectFiles(game), mixed);
    }
    EXPECT_EQ(std::system(dump.c_str()), 0);
    EXPECT_EQ(ProjectFiles(game), ProjectFiles(NewGame));
    EXPECT_NE(ReadFile(t.path / "stderr")
                  .find("Project Files: Vellumark's last save of this game was "
                        "cut off after it had replaced 2 of its 7 files"),
              std::string::npos)
        << ReadFile(t.path / "stderr");
    EXPECT_TRUE(JournalLeftovers(game).empty());
}

// Real programs killed at random moments: vellumark-cli import --force of one game over
// another, SIGKILLed after a random delay within the time an import takes.
TEST(SaveJournal, ImportKilledAtRandomMomentsLeavesOneGame) {
    TempFolder t;
    const fs::path game = t.path / "game", text = t.path / "new.txt";
    ASSERT_EQ(std::system((std::string(VM_CLI) + " export '" + NewGame.string() + "' -o '" +
                           text.string() + "'")
                              .c_str()),
              0);
    auto import = [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(VM_CLI, VM_CLI, "import", text.c_str(), game.c_str(), "--force", nullptr);
            ::_exit(127);
        }
        return child;
    };
    // How long one import takes, unhindered.
    CopyGame(OldGame, game);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(import(), &status, 0);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(ProjectFiles(game), ProjectFiles(NewGame));

    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    std::uniform_int_distribution<long> delay(0, micros);
    int oldOnes = 0, newOnes = 0, leftJournal = 0;
    for (int trial = 0; trial < 40; ++trial) {
        fs::remove_all(game);
        CopyGame(OldGame, game);
        const pid_t child = import();
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        leftJournal += fs::exists(game / JournalFileName);
        OpenAgain(game);
        const Files now = ProjectFiles(game);
        ASSERT_TRUE(now == ProjectFiles(OldGame) || now == ProjectFiles(NewGame))
            << "trial " << trial;
        ++(now == ProjectFiles(OldGame) ? oldOnes : newOnes);
        EXPECT_TRUE(JournalLeftovers(game).empty());
    }
    std::printf("old game %d times, new game %d times (%d left a journal)\n", oldOnes, newOnes,
                leftJournal);
}

}  // namespace
}  // namespace vm
