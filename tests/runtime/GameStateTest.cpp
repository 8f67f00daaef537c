// Flags, bulbs and the starting state of a game.
#include <gtest/gtest.h>

#include "TinyGame.h"
#include "runtime/GameState.h"

namespace vm::testing {
namespace {

TEST(GameStateTest, flagsAreIndependentAcrossBlockBoundaries) {
    MGameFlags flags;
    // The numbers sit on both sides of multiples of 655 (654 and 655, 1309 and 1310), where the
    // test expects a new block to begin, plus 65499, the last flag that can be stored. A flag
    // nobody has set reads 0.
    for (uint16_t n : {0, 1, 654, 655, 1309, 1310, 65499}) EXPECT_EQ(flags.GetFlag(n), 0) << n;
    flags.SetFlag(0, 11);
    flags.SetFlag(654, 22);
    flags.SetFlag(655, 33);
    flags.SetFlag(65499, 65535);
    EXPECT_EQ(flags.GetFlag(0), 11);
    EXPECT_EQ(flags.GetFlag(1), 0);
    EXPECT_EQ(flags.GetFlag(654), 22);
    EXPECT_EQ(flags.GetFlag(655), 33);
    EXPECT_EQ(flags.GetFlag(656), 0);
    EXPECT_EQ(flags.GetFlag(65499), 65535);
    // Numbers past the last flag read 0 and are not stored anywhere.
    flags.SetFlag(65500, 7);
    flags.SetFlag(65535, 7);
    EXPECT_EQ(flags.GetFlag(65500), 0);
    // Flag 0 still holds 11, so a write past the end does not wrap round onto the first flags.
    EXPECT_EQ(flags.GetFlag(0), 11);
}

TEST(GameStateTest, bulbsSwitchOneAtATime) {
    MGameBulbs bulbs;
    for (uint16_t n : {0, 1, 256, 65499}) EXPECT_FALSE(bulbs.GetBulb(n)) << n;
    bulbs.TurnOnBulb(5);
    EXPECT_TRUE(bulbs.GetBulb(5));
    // 660 is 5 + 655, the same position one block further on, so it would light up too if the
    // block number were lost.
    for (uint16_t n : {4, 6, 660}) EXPECT_FALSE(bulbs.GetBulb(n)) << n;
    // A bulb is a state and not a count: switched on twice, it goes out with one TurnOffBulb.
    bulbs.TurnOnBulb(5);
    bulbs.TurnOffBulb(5);
    EXPECT_FALSE(bulbs.GetBulb(5));
    bulbs.TurnOnBulb(65500);
    EXPECT_FALSE(bulbs.GetBulb(65500));
}

TEST(GameStateTest, initGameStateCountsCarriedAndWornAndPlacesObjects) {
    TinyGame g;
    g.db.Settings.StartLocation = 3;
    g.Object(1, "lamp", LocCarried);
    g.Object(2, "coin", LocCarried);
    g.Object(3, "hat", LocWorn);
    g.Object(4, "box", 7);
    g.rt.AddText("old output", true);
    g.rt.InitGameState();
    // Lamp and coin are carried, so flag 2 is 2; the hat alone is worn, so flag 3 is 1. The box at
    // 7 counts in neither.
    EXPECT_EQ(g.rt.GetFlag(2), 2);
    EXPECT_EQ(g.rt.GetFlag(3), 1);
    EXPECT_EQ(g.rt.GetFlag(4), 3);
    EXPECT_EQ(g.rt.GetFlag(5), 0);
    EXPECT_EQ(g.db.Objects.LocationOf(3), LocWorn);
    EXPECT_EQ(g.db.Objects.LocationOf(4), 7);
    EXPECT_TRUE(g.Lines().empty());

    // A second game starts exactly as the first did.
    g.rt.SetFlag(2, 9);
    g.rt.SetFlag(100, 9);
    g.rt.TurnOnBulb(100);
    g.db.Objects.SetLocation(4, LocCarried);
    g.rt.InitGameState();
    // The count starts again from zero: flag 2 held 9 and must come back as 2, not 11.
    EXPECT_EQ(g.rt.GetFlag(2), 2);
    EXPECT_EQ(g.rt.GetFlag(100), 0);
    EXPECT_FALSE(g.rt.GetBulb(100));
    EXPECT_EQ(g.db.Objects.LocationOf(4), 7);
}

TEST(GameStateTest, initGameStateWithoutObjectsAndWithMissingStart) {
    TinyGame g;
    g.db.Settings.StartLocation = 4242;  // names no location; stored as it is
    g.rt.InitGameState();
    EXPECT_EQ(g.rt.GetFlag(2), 0);
    EXPECT_EQ(g.rt.GetFlag(3), 0);
    EXPECT_EQ(g.rt.GetFlag(4), 4242);
}

}  // namespace
}  // namespace vm::testing
