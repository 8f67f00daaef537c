// The miscellaneous options' OK: a starting location typed that names no location is refused
// with nothing stored; one left as it was does not stop the limits from being set.
#include <gtest/gtest.h>

#include "editor/AppContext.h"
#include "editor/Misc.h"
#include "fakes/EditorFixture.h"
#include "fakes/Fakes.h"

namespace vm {
namespace {

struct MiscFixture : testing::EditorFixture {};

TEST_F(MiscFixture, OkWithAnExistingLocationStoresAndCloses) {
    db.Locations.AddLocation(5, "A cave.", ExitArray{});
    EXPECT_TRUE(MiscOptOk(ctx, 5, 0, 0));
    EXPECT_EQ(db.Settings.StartLocation, 5);
    EXPECT_EQ(db.Settings.MaxObjects, 0);
    EXPECT_EQ(db.Settings.MaxWeight, 0);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(MiscFixture, UnknownOrZeroStartingLocationIsRefusedAndNothingStored) {
    db.Locations.AddLocation(5, "A cave.", ExitArray{});
    db.Settings = {5, 1, 2};
    for (uint16_t start : {uint16_t{9}, uint16_t{0}}) {
        box.shown.clear();
        EXPECT_FALSE(MiscOptOk(ctx, start, 4, 65500));
        EXPECT_EQ(db.Settings.StartLocation, 5);
        EXPECT_EQ(db.Settings.MaxObjects, 1);
        EXPECT_EQ(db.Settings.MaxWeight, 2);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(
            box.shown[0],
            (testing::ShownBox{"The location specified as the starting location does not exist",
                               "Invalid Location", MsgIcon::Warning, MsgButtons::Ok}));
    }
}

TEST_F(MiscFixture, UnchangedStartingLocationIsKeptWhateverItNames) {
    // A new game: no locations, starting location 0.
    EXPECT_TRUE(MiscOptOk(ctx, 0, 4, 100));
    EXPECT_EQ(db.Settings.StartLocation, 0);
    EXPECT_EQ(db.Settings.MaxObjects, 4);
    EXPECT_EQ(db.Settings.MaxWeight, 100);
    EXPECT_TRUE(box.shown.empty());
}

}  // namespace
}  // namespace vm
