// The handle through which an editor gets its dialogs: it finds the dialog when a command uses
// it, so a dialog created after the editor is reached, one that does not exist stops the
// command with an error instead of a null dereference, and the editor's command shows the
// dialog the handle finds.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "editor/Later.h"
#include "editor/Locmenu.h"
#include "fakes/EditorFixture.h"

namespace vm {
namespace {

using testing::FakeDialog;

TEST(LaterTest, findsTheDialogWhenUsedAndRefusesOneThatIsNotThere) {
    std::unique_ptr<FakeDialog<EnterNumberState>> slot;
    const Later<EnterNumberDialog> handle = Later(slot);  // seen as the seam a command shows
    EXPECT_FALSE(handle);
    EXPECT_THROW(*handle, std::logic_error);

    slot = std::make_unique<FakeDialog<EnterNumberState>>();  // created after the handle
    EXPECT_EQ(handle.get(), slot.get());
    EnterNumberState state;
    EXPECT_EQ(handle->Execute(state), DialogResult::Cancel);
    EXPECT_EQ(slot->shown.size(), 1u);

    slot.reset();  // gone again
    EXPECT_THROW(*handle, std::logic_error);
}

struct LaterEditorTest : testing::EditorFixture {};

TEST_F(LaterEditorTest, aCommandOfAnEditorBuiltBeforeItsDialogsShowsThemOnceTheyExist) {
    std::unique_ptr<FakeDialog<EnterNumberState>> number;
    LocationEditor editor{ctx, {Later(number), Later(textDlg)}};
    EXPECT_THROW(editor.ModifyLocationBtnClick(), std::logic_error);
    EXPECT_TRUE(box.shown.empty());

    number = std::make_unique<FakeDialog<EnterNumberState>>();
    editor.ModifyLocationBtnClick();  // the author cancels the number box
    ASSERT_EQ(number->shown.size(), 1u);
    EXPECT_EQ(number->shown[0].Caption, "Enter Location number");
    EXPECT_TRUE(box.shown.empty());
}

}  // namespace
}  // namespace vm
