// The published page: what goes into it can never end the element it is in, and vellumark-cli
// publish refuses what it must not write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "authoring/PublishedPage.h"
#include "fakes/TestFiles.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// Inputs of one to four bytes take the encoder through both kinds of padding: one byte left over
// gives two characters and "==", two give three and "=". The last row needs the top of the
// alphabet and a zero byte: ff fe 00 splits into the six-bit values 63, 63, 56 and 0, which are
// "//4A". The sv suffix keeps that zero byte in the input's length.
TEST(PublishedPage, base64AndTheChecksumAreTheStandardOnes) {
    using namespace std::literals;
    const std::pair<std::string_view, const char*> cases[] = {
        {""sv, ""},        {"f"sv, "Zg=="},        {"fo"sv, "Zm8="},
        {"foo"sv, "Zm9v"}, {"foob"sv, "Zm9vYg=="}, {"\xff\xfe\x00"sv, "//4A"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(Base64(std::string(in)), out) << in;
    EXPECT_EQ(PageChecksum(""), "811c9dc5");
    EXPECT_EQ(PageChecksum("a"), "e40c292c");
}

TEST(PublishedPage, nothingPutInCanEndItsElementOrBeTakenForAMark) {
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. The core script holds a mark of its own, so a second pass over text already put
    // in would show up below.
    const PlayerAssets player{std::string_view("\0asm", 4),
                              "<title>@@TITLE@@</title><script>@@GAME@@</script>@@WASM@@"
                              "<script>@@CORE@@</script>@@OTHER@@",
                              "core(\"@@GAME@@\")"};
    PublishedFiles files;
    files[3] = std::string("</script><script>alert(1)</script>");
    // Holds what HTML and JSON each have to escape, a mark, and an end tag that would close the
    // script early.
    const std::string title = "A <b>&</b> \"game\" @@GAME@@ </script>";
    const std::string page = MakePublishedPage(files, title, player);
    // The title as text in the head, and in the game's JSON with no '<' or '>'.
    EXPECT_NE(
        page.find("<title>A &lt;b&gt;&amp;&lt;/b&gt; &quot;game&quot; @@GAME@@ &lt;/script&gt;"
                  "</title>"),
        std::string::npos);
    EXPECT_NE(
        page.find("\"title\":\"A \\u003cb\\u003e\\u0026\\u003c/b\\u003e \\\"game\\\" @@GAME@@ "
                  "\\u003c/script\\u003e\""),
        std::string::npos);
    // The file only as base64; the script the page already has is the only other one.
    EXPECT_EQ(page.find("alert"), std::string::npos);
    // A file's place in the array is its index, so an absent one has to stand as null rather than
    // be left out.
    EXPECT_NE(page.find("\"files\":[null,null,null,\"" + Base64(*files[3]) + "\",null,null,null]"),
              std::string::npos);
    // Marks inside what was put in stay as they are; an unknown mark is left alone.
    EXPECT_NE(page.find("core(\"@@GAME@@\")"), std::string::npos);
    EXPECT_NE(page.find("@@OTHER@@"), std::string::npos);
    EXPECT_NE(page.find(Base64(std::string("\0asm", 4))), std::string::npos);
}

// Each test runs the real program on its own copy of the sample game and judges it by exit status,
// standard error and the files left behind.
class PublishCli : public ::testing::Test {
  protected:
    PublishCli() {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game", game);
    }
    ~PublishCli() override { fs::remove_all(root); }
    // The arguments go to the shell as they are, with paths relative to root. Each call replaces
    // err, so check it before the next one; -1 means the shell did not exit normally.
    int Cli(const std::string& args) {
        const std::string full =
            "cd '" + root.string() + "' && " + VM_CLI + " " + args + " >stdout 2>stderr";
        const int status = std::system(full.c_str());
        err = ReadFile(root / "stderr");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The process id and test name keep tests run side by side apart. It must stay declared before
    // game, which is built from it.
    const fs::path root = fs::temp_directory_path() /
                          ("vellumark-publish-" + std::to_string(getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const fs::path game = root / "game";
    std::string err;
};

TEST_F(PublishCli, writesOnePageNamedAfterTheFolder) {
    const int status = Cli("publish game");
    // Status 1 alone could be a real failure, so the message is checked too before skipping.
    if (status == 1 && err.find("without the web player") != std::string::npos)
        GTEST_SKIP() << "built without the web player";
    ASSERT_EQ(status, 0) << err;
    const std::string page = ReadFile(root / "game.html");
    EXPECT_NE(page.find("<title>game</title>"), std::string::npos);
    EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
    // Base64 has no '@', so the game's files cannot cause a false match here.
    EXPECT_EQ(page.find("@@"), std::string::npos);
}

TEST_F(PublishCli, refusesToWriteOverTheGameOrToPublishADamagedOne) {
    const std::string before = ReadFile(game / "Project.Tab");
    // The same file by its exact name, in another case and through "..", then a backup's name.
    for (const char* target : {"game/Project.Tab", "game/project.tab", "./game/../game/PROJECT.MSC",
                               "game/Project.Int.bak"}) {
        EXPECT_EQ(Cli(std::string("publish game -o ") + target), 2) << target;
        EXPECT_NE(err.find("an output never replaces the game"), std::string::npos) << err;
    }
    EXPECT_EQ(ReadFile(game / "Project.Tab"), before);
    // Status 2 is for a command line that is refused; the damaged game below gives 1.
    EXPECT_EQ(Cli("publish game -o game"), 2);
    EXPECT_EQ(Cli("publish game --title"), 2);
    EXPECT_EQ(Cli("publish game --colour red"), 2);
    // A damaged file: nothing is published.
    WriteFile(game / "Project.Tab", before.substr(0, before.size() / 2));
    EXPECT_EQ(Cli("publish game -o out.html"), 1);
    EXPECT_NE(err.find("nothing was written"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(root / "out.html"));
}

}  // namespace
}  // namespace vm::testing
