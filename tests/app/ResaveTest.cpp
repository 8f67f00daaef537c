// End-to-end: vellumark-cli resave on a real directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "database/Messages.h"
#include "platform/FolderLock.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// Keys are file names exactly as they stand on disk, so a lookup also checks the spelling and case
// of a name.
std::map<std::string, std::string> ReadAll(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        // An empty file inserts no characters, which sets the fail bit on s but leaves s.str()
        // empty. A fresh stream for each file keeps that state from reaching the next one.
        s << in.rdbuf();
        files[e.path().filename().string()] = s.str();
    }
    return files;
}

// Answers the raw wait status of std::system, not the exit code: exit 1 comes back as 1 << 8, that
// is 256. The error output lands beside the project folder, so it never counts as one of its
// files, and each run overwrites the last.
int RunCli(const std::string& command, const fs::path& dir) {
    return std::system((std::string(VM_CLI) + " " + command + " '" + dir.string() +
                        "' >/dev/null 2>" + (dir.parent_path() / "stderr").string())
                           .c_str());
}

struct TempDir {
    // Needs a running test, because current_test_info() is null outside one. The test name keeps
    // the folders of different tests apart.
    fs::path root =
        fs::temp_directory_path() /
        ("vellumark-resave-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from root, so it must stay declared after it.
    fs::path project = root / "game";
    TempDir() {
        // The seed can repeat between runs, so a run that was killed may have left this same
        // folder behind.
        fs::remove_all(root);
        fs::create_directories(project);
    }
    ~TempDir() { fs::remove_all(root); }
};

TEST(Resave, EmptyDirectoryGetsSevenFilesAndASecondRunChangesNothing) {
    TempDir t;
    ASSERT_EQ(RunCli("resave", t.project), 0);
    auto first = ReadAll(t.project);
    // The exact count also shows that no lock, backup or temporary file stays behind.
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first.at("Project.Int"), MGameIntMessage::DefaultFile());
    EXPECT_EQ(first.at("PROJECT.MSC"), std::string(6, '\0'));
    for (const char* name :
         {"Project.vcb", "Project.Loc", "Project.Obj", "Project.Msg", "Project.Tab"})
        EXPECT_EQ(first.at(name), "") << name;

    ASSERT_EQ(RunCli("resave", t.project), 0);
    // The second run reads what the first one wrote, so this checks that loading and saving the
    // defaults gives the same bytes.
    EXPECT_EQ(ReadAll(t.project), first);
    // dump writes nothing.
    ASSERT_EQ(RunCli("dump", t.project), 0);
    EXPECT_EQ(ReadAll(t.project), first);
}

TEST(Resave, DamagedFileFailsWithExitStatus1AndIsKeptAsBackup) {
    TempDir t;
    { std::ofstream(t.project / "Project.Vcb", std::ios::binary) << "GO 1 Verb\r\nbroken\r\n"; }
    EXPECT_EQ(RunCli("resave", t.project), 1 << 8);
    const auto files = ReadAll(t.project);
    // The readable line survives. The file also keeps its own spelling, Project.Vcb, where an
    // empty folder gets Project.vcb.
    EXPECT_EQ(files.at("Project.Vcb"), "GO 1 Verb\r\n");
    EXPECT_EQ(files.at("Project.Vcb.bak"), "GO 1 Verb\r\nbroken\r\n");
    std::ifstream err(t.root / "stderr");
    std::ostringstream text;
    text << err.rdbuf();
    EXPECT_NE(text.str().find("Project.Vcb could not be read completely"), std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("line 2"), std::string::npos) << text.str();
}

TEST(Dump, ListsEveryKindOfElementAndWritesNothing) {
    TempDir t;
    // Numbers are stored low byte first: 2C 01 is message 300, and E7 FF is 65511, shown as
    // carried. The explicit lengths are needed because the literals contain zero bytes. The
    // location text starts a new literal because the D and a of Dark would otherwise be read as
    // part of the hex escape before it.
    const std::map<std::string, std::string> files = {
        {"PROJECT.MSC", std::string("\x03\x00\x05\x00\x0A\x00", 6)},
        {"Project.Vcb", "NORTH 1 Noun\r\nGET 20 Verb\r\n"},
        {"Project.Loc", std::string("\x03\x00"
                                    "Dark.\r\nDamp.\x1A\x02\x00",
                                    17) +
                            std::string(26, '\0')},
        {"Project.Obj", std::string("\x01\x00lamp\x1A\x1A\xE7\xFF\x00\x00\x00\x00\x00\x00"
                                    "\x00\x00\x00\x01\x00\x02\x00ok\x00",
                                    26)},
        {"Project.Msg", std::string("\x2C\x01Hi\x1A", 5)},
        {"Project.Int", "3 What next?\r\n"},
        {"Project.Tab", std::string("\x03\x00\x01\x00\x00\x00\xFF\xFF\x01\x00\x72\x00\x00"
                                    "\x00\x00",
                                    15)},
    };
    for (const auto& [name, bytes] : files)
        std::ofstream(t.project / name, std::ios::binary) << bytes;
    // Kept outside the project folder so that it doesn't disturb the file count at the end.
    const fs::path out = t.root / "dump.txt";
    // RunCli discards standard output, so the command is put together here.
    ASSERT_EQ(std::system((std::string(VM_CLI) + " dump '" + t.project.string() + "' > '" +
                           out.string() + "'")
                              .c_str()),
              0);
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    // Each string is searched for on its own, so the order of the sections is not checked. Strings
    // that span two lines do require those lines to be adjacent.
    for (const char* line :
         {"  StartLocation 3\n", "  MaxWeight 10\n", "  GET 20 Verb\n", "  Location 3\n",
          "    | Dark.\n    | Damp.\n", "    Exits: 1->2\n", "  Object 1: lamp\n",
          "    StartLocation: 65511 (carried)\n", "Wearable yes", "      | ok\n",
          "  Message 300\n    | Hi\n", "  3 What next?\n", "  Table 3 (Usage : Normal): 1 entry\n",
          "    *          #          DONE       \n"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line << "\n" << text.str();
    EXPECT_EQ(ReadAll(t.project).size(), files.size());
}

// resave writes every file, so it waits its turn: a folder held by a running program is left
// alone, a lock left behind by a program that no longer runs is taken over.
TEST(Resave, RespectsTheFolderLockAndTakesOverAStaleOne) {
    TempDir t;
    {
        // The inner block limits the lock's life: its destructor has to run before the folder is
        // expected to be empty.
        FolderLock held(t.project);  // this test process stands for a running Vellumark
        ASSERT_EQ(held.TryLock(), LockResult::Locked);
        EXPECT_EQ(RunCli("resave", t.project), 1 << 8);
        EXPECT_EQ(ReadAll(t.project).size(), 1u);  // only the lock file
        std::ifstream err(t.root / "stderr");
        std::ostringstream text;
        text << err.rdbuf();
        EXPECT_NE(text.str().find("Nothing was written"), std::string::npos) << text.str();
    }
    EXPECT_TRUE(ReadAll(t.project).empty());  // the lock goes with its holder

    // Process ids stay below 4194304 on Linux: that holder cannot be running.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    // One line each for process id, program and host. A process id means something only on its own
    // machine, so the lock names this host.
    std::ofstream(t.project / LockFileName) << "4194304\nvellumark\n" << host << "\n";
    EXPECT_EQ(RunCli("resave", t.project), 0);
    // A stale lock left in place would make eight.
    EXPECT_EQ(ReadAll(t.project).size(), 7u);

    // dump only reads: a held folder is no obstacle.
    FolderLock held(t.project);
    ASSERT_EQ(held.TryLock(), LockResult::Locked);
    EXPECT_EQ(RunCli("dump", t.project), 0);
}

}  // namespace
}  // namespace vm
