// Publishing from the desktop: the question, the checks and the one write.
#include "editor/Publish.h"

#include "authoring/PublishedPage.h"
#include "editor/AppContext.h"
#include "editor/Main.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"
#include "platform/SafeWrite.h"
#include "platform/SaveFileDialog.h"

namespace vm {

// The checks that need no file name come first, so the author is not asked for one in vain.
// Cancelling the file dialog is the only silent way to nullopt.
std::optional<std::string> PublishGame(AppContext& ctx, SaveFileDialog& files,
                                       const std::filesystem::path& folder) {
    const PlayerAssets player = BuiltInPlayer();
    if (!player.Present()) {
        ctx.box.Show("This Vellumark was built without the web player, so it cannot publish.",
                     "Publish", MsgIcon::Information, MsgButtons::Ok);
        return std::nullopt;
    }
    if (!CanStartTest(ctx.db)) {
        ctx.box.Show(TestRefusalText, "Error", MsgIcon::Information, MsgButtons::Ok);
        return std::nullopt;
    }
    // A folder path ending in a separator has an empty last part, and the name is then "game"; a
    // folder "cave" suggests "cave.html".
    const std::string stem = folder.filename().empty() ? "game" : folder.filename().string();
    const std::optional<SaveFileDialog::Choice> choice =
        files.AskSaveFile("Publish", stem + ".html", {{"Web page", "*.html"}});
    if (!choice) return std::nullopt;
    // Made absolute so that the check, the write and the answer all name the same file.
    const std::filesystem::path out = std::filesystem::absolute(choice->path);
    // Has to precede the write, which would otherwise replace part of the project.
    if (IsGameFile(folder, out)) {
        ctx.box.Show(out.filename().string() + " is a file of the game itself: the page was not " +
                         "written.",
                     "Publish", MsgIcon::Warning, MsgButtons::Ok);
        return std::nullopt;
    }
    // The whole page is built in memory before the target is touched.
    const std::string page = MakePublishedPage(FilesOf(ctx.db), stem, player);
    std::string error;
    if (!WriteFileSafely(out, page, error)) {
        ctx.box.Show("The page could not be written.\n\n" + error + ".", "Save Error",
                     MsgIcon::Warning, MsgButtons::Ok);
        return std::nullopt;
    }
    return out.string();
}

}  // namespace vm
