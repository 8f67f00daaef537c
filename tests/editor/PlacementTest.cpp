// A tool window opens where it was left, but never off every screen.
#include <gtest/gtest.h>

#include "editor/Placement.h"

namespace vm {
namespace {

TEST(PlaceOnScreens, KeepsWhatIsOnAScreenAndBringsBackWhatIsNot) {
    // The rectangles are left, top, width and height. The second screen starts at 1920, where the
    // first one ends, and is less high.
    const ScreenRect left{0, 0, 1920, 1040};
    const ScreenRect right{1920, 0, 1280, 1000};
    struct Case {
        const char* name;
        ScreenRect wanted;
        std::vector<ScreenRect> screens;
        ScreenRect placed;
    };
    // A window keeps its size and moves just far enough to fit: on the left screen the largest
    // position is 1920 - 800 = 1120 across and 1040 - 600 = 440 down. In the case across both, 120
    // columns lie on the left screen and 680 on the right, so the right one wins. A window larger
    // than its screen shrinks to it, and without screens the wish is returned unchanged.
    const Case cases[] = {
        {"wholly on a screen", {100, 50, 800, 600}, {left, right}, {100, 50, 800, 600}},
        {"on the second screen", {2000, 100, 800, 600}, {left, right}, {2000, 100, 800, 600}},
        {"across both: onto the one that shows most",
         {1800, 100, 800, 600},
         {left, right},
         {1920, 100, 800, 600}},
        {"right of every screen (one unplugged)",
         {3500, 200, 800, 600},
         {left},
         {1120, 200, 800, 600}},
        {"above and left of every screen", {-5000, -900, 400, 300}, {left}, {0, 0, 400, 300}},
        {"larger than the screen", {10, 10, 4000, 3000}, {right}, {1920, 0, 1280, 1000}},
        {"far outside the range of int sums",
         {2147483000, 2147483000, 800, 600},
         {left},
         {1120, 440, 800, 600}},
        {"no screens known", {-10, -10, 50, 50}, {}, {-10, -10, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceOnScreens(c.wanted, c.screens), c.placed);
    }
}

}  // namespace
}  // namespace vm
