// The copy of the game the work in the background shares: one copy while the game stands, a
// new one after a step of the history or a change of the stores' sizes, and a copy once handed
// out never changes.
#include <gtest/gtest.h>

#include "editor/History.h"
#include "editor/SharedGameCopy.h"
#include "platform/Trace.h"

namespace vm {
namespace {

TEST(SharedGameCopyTest, oneCopyPerChangeAndNoneChangesAfterwards) {
    GameDatabase db;
    db.Messages.MessageList.push_back({1, "A lamp."});
    EditHistory history;
    SharedGameCopy copies(db, history);
    const std::shared_ptr<const GameDatabase> first = copies.Get();
    EXPECT_EQ(copies.Get(), first);

    // An edit through the history: a new copy, the old one as it was.
    GameEdit edit(db);
    edit.RemoveMessageAt(0);
    edit.AppendMessage(MGameMessage{1, "A lantern."});
    history.Record("Modify Message 1", std::move(edit));
    const std::shared_ptr<const GameDatabase> second = copies.Get();
    ASSERT_NE(second, first);
    EXPECT_EQ(first->Messages.MessageList[0].Text, "A lamp.");
    EXPECT_EQ(second->Messages.MessageList[0].Text, "A lantern.");
    NullTrace trace;
    EXPECT_TRUE(history.Undo(db, trace));
    EXPECT_EQ(copies.Get()->Messages.MessageList[0].Text, "A lamp.");

    // Stores that change size without a step (a load) are copied again; so is a start moved.
    const std::shared_ptr<const GameDatabase> third = copies.Get();
    db.Locations.AddLocation(1, "A hall.", ExitArray{});
    EXPECT_NE(copies.Get(), third);
    const std::shared_ptr<const GameDatabase> fourth = copies.Get();
    db.Settings.StartLocation = 1;
    EXPECT_NE(copies.Get(), fourth);
    EXPECT_EQ(copies.Get()->Settings.StartLocation, 1);
}

}  // namespace
}  // namespace vm
