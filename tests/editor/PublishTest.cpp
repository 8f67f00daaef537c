// The main window's Publish: the game as it is in memory, unsaved edits included, written where
// the author chose; Cancel, a game that cannot start and a project file as the target write
// nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>

#include "authoring/PublishedPage.h"
#include "editor/Publish.h"
#include "fakes/EditorFixture.h"
#include "fakes/TestFiles.h"
#include "platform/SaveFileDialog.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

class ScriptedSave final : public SaveFileDialog {
  public:
    std::optional<Choice> AskSaveFile(const std::string& title, const std::string& suggested,
                                      const std::vector<FileType>&) override {
        asked.push_back(title + ": " + suggested);
        std::optional<Choice> next = answers.front();
        answers.pop_front();
        return next;
    }
    std::deque<std::optional<Choice>> answers;
    std::vector<std::string> asked;
};

struct PublishFixture : testing::EditorFixture {
    PublishFixture() {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~PublishFixture() override { fs::remove_all(folder.parent_path()); }
    void MakePlayable() {
        db.Vocabulary.AddWord("LOOK", "Verb", "1");
        db.Locations.AddLocation(1, "A room never saved.", ExitArray{});
        MGameTable t;
        t.Number = 3;
        db.Tables.AppendTable(t);
        db.IntMessages.AddMessage(3, "What next?");
        db.Settings.StartLocation = 1;
    }
    const fs::path folder =
        fs::temp_directory_path() / ("vellumark-publish-" + std::to_string(getpid())) / "mygame";
    ScriptedSave files;
};

TEST_F(PublishFixture, writesTheGameAsItIsInMemoryWhereTheAuthorChose) {
    if (!BuiltInPlayer().Present()) GTEST_SKIP() << "built without the web player";
    MakePlayable();
    const fs::path out = folder.parent_path() / "page.html";
    files.answers = {SaveFileDialog::Choice{out.string(), 0}};
    EXPECT_EQ(PublishGame(ctx, files, folder), out.string());
    EXPECT_EQ(files.asked, std::vector<std::string>{"Publish: mygame.html"});
    const std::string page = testing::ReadFile(out);
    // The unsaved location is in the page (base64 of the store as it would be written).
    EXPECT_NE(page.find(Base64(db.Locations.Save())), std::string::npos);
    EXPECT_NE(page.find("<title>mygame</title>"), std::string::npos);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(PublishFixture, cancelARefusedGameOrAProjectFileWriteNothing) {
    if (!BuiltInPlayer().Present()) GTEST_SKIP() << "built without the web player";
    // A game the Test button would refuse is refused before any question.
    EXPECT_EQ(PublishGame(ctx, files, folder), std::nullopt);
    EXPECT_TRUE(files.asked.empty());
    ASSERT_EQ(box.shown.size(), 1u);
    MakePlayable();
    files.answers = {std::nullopt, SaveFileDialog::Choice{(folder / "project.TAB").string(), 0}};
    EXPECT_EQ(PublishGame(ctx, files, folder), std::nullopt);  // Cancel
    EXPECT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(PublishGame(ctx, files, folder), std::nullopt);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_NE(box.shown[1].text.find("a file of the game itself"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace vm
