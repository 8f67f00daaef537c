#include <gtest/gtest.h>

#include <fstream>

#include "platform/ProjectDir.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path = fs::temp_directory_path() /
                    ("vellumark-dir-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(DiskProjectDir, NamesMatchWithoutRegardToCaseAndKeepTheirSpelling) {
    TempDir t;
    std::ofstream(t.path / "Project.Vcb") << "old";
    DiskProjectDir dir(t.path);
    EXPECT_TRUE(dir.Exists("PROJECT.VCB"));
    std::string error;
    ASSERT_TRUE(dir.Write("Project.vcb", "new", error)) << error;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(t.path)) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Project.Vcb"});  // no temporary file left
    EXPECT_EQ(dir.Read("project.vcb", error).value(), "new");
}

TEST(DiskProjectDir, FailuresNameTheFileAndLeaveThePreviousContent) {
    TempDir t;
    DiskProjectDir dir(t.path);
    std::string error;
    EXPECT_FALSE(dir.Read("Project.Loc", error).has_value());
    EXPECT_NE(error.find("Project.Loc"), std::string::npos) << error;

    std::ofstream(t.path / "Project.Obj") << "kept";
    fs::create_directory(t.path / "Project.Obj.tmp/");  // the temporary file cannot be made
    std::ofstream(t.path / "Project.Obj.tmp" / "x") << "";
    EXPECT_FALSE(dir.Write("Project.Obj", "lost", error));
    EXPECT_NE(error.find("Project.Obj"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("Project.Obj", error).value(), "kept");

    ASSERT_TRUE(dir.Copy("project.obj", "Project.Obj.bak", error)) << error;
    EXPECT_EQ(dir.Read("Project.Obj.bak", error).value(), "kept");
}

TEST(MemoryProjectDir, MatchesCaseInsensitivelyAndLogsWrites) {
    MemoryProjectDir dir;
    dir.files["Project.Vcb"] = "a";
    std::string error;
    ASSERT_TRUE(dir.Write("PROJECT.vcb", "b", error));
    EXPECT_EQ(dir.files.size(), 1u);
    EXPECT_EQ(dir.files.at("Project.Vcb"), "b");
    EXPECT_EQ(dir.writeLog, std::vector<std::string>{"Project.Vcb"});
    dir.failWrites["project.loc"] = true;
    EXPECT_FALSE(dir.Write("Project.Loc", "x", error));
    EXPECT_FALSE(dir.Exists("Project.Loc"));
    EXPECT_TRUE(SameFileName("Project.Msg", "PROJECT.MSG"));
    EXPECT_FALSE(SameFileName("Project.Msg", "Project.Ms"));
}

}  // namespace
}  // namespace vm
