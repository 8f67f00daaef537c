// End-to-end: vellumark-cli resave on a real directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "database/Messages.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> ReadAll(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files[e.path().filename().string()] = s.str();
    }
    return files;
}

int RunCli(const std::string& command, const fs::path& dir) {
    return std::system((std::string(VM_CLI) + " " + command + " '" + dir.string() +
                        "' >/dev/null 2>" + (dir.parent_path() / "stderr").string())
                           .c_str());
}

struct TempDir {
    fs::path root =
        fs::temp_directory_path() /
        ("vellumark-resave-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path project = root / "game";
    TempDir() {
        fs::remove_all(root);
        fs::create_directories(project);
    }
    ~TempDir() { fs::remove_all(root); }
};

TEST(Resave, EmptyDirectoryGetsSevenFilesAndASecondRunChangesNothing) {
    TempDir t;
    ASSERT_EQ(RunCli("resave", t.project), 0);
    auto first = ReadAll(t.project);
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first.at("Project.Int"), MGameIntMessage::DefaultFile());
    EXPECT_EQ(first.at("PROJECT.MSC"), std::string(6, '\0'));
    for (const char* name :
         {"Project.vcb", "Project.Loc", "Project.Obj", "Project.Msg", "Project.Tab"})
        EXPECT_EQ(first.at(name), "") << name;

    ASSERT_EQ(RunCli("resave", t.project), 0);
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
    EXPECT_EQ(files.at("Project.Vcb"), "GO 1 Verb\r\n");
    EXPECT_EQ(files.at("Project.Vcb.bak"), "GO 1 Verb\r\nbroken\r\n");
    std::ifstream err(t.root / "stderr");
    std::ostringstream text;
    text << err.rdbuf();
    EXPECT_NE(text.str().find("Project.Vcb could not be read completely"), std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("line 2"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace vm
