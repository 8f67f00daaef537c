/*
 * Checks that location records survive the trip between bytes and LocationsStore, and that the
 * list order follows its rules. Several tests join the Save output of one-location stores into a
 * file, because AddLocation sorts by number while Load and InsertLocationAt leave the given order
 * alone. Lookup by number and the search for a free number are then checked on sorted and unsorted
 * lists.
 */
#include <gtest/gtest.h>

#include "Bytes.h"
#include "database/Locations.h"

namespace vm {
namespace {

using testing::Bytes;

std::vector<uint16_t> Numbers(const LocationsStore& s) {
    std::vector<uint16_t> out;
    for (uint16_t i = 0; i < s.Count(); ++i) out.push_back(s.LocationAt(i).Number);
    return out;
}

// Exit numbers count from 1 and array slots from 0; exits left out stay 0.
ExitArray Exits(std::initializer_list<std::pair<int, uint16_t>> set) {
    ExitArray e{};
    for (const auto& [k, to] : set) e[k - 1] = to;
    return e;
}

// Two bytes of number, the 0x1A end mark and 14 exits of two bytes make 31. Number 258 is stored
// as 02 01.
TEST(LocationsFile, EmptyTextIs31Bytes) {
    LocationsStore s;
    s.AddLocation(258, "", Exits({{1, 2}, {14, 0xABCD}}));
    const std::string expected =
        Bytes({0x02, 0x01, 0x1A, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0,   0,
               0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0xCD, 0xAB});
    EXPECT_EQ(s.Save(), expected);
    LocationsStore back;
    ASSERT_TRUE(back.Load(expected).ok);
    EXPECT_EQ(back.LocationAt(0).Exits, s.LocationAt(0).Exits);
}

TEST(LocationsFile, LoadKeepsFileOrderUntilTheNextAddition) {
    LocationsStore b;
    std::string file;
    for (uint16_t n : {3, 1, 2}) {
        LocationsStore single;
        single.AddLocation(n, "Text\r\n" + std::to_string(n), Exits({{2, n}}));
        file += single.Save();
    }
    ASSERT_TRUE(b.Load(file).ok);
    EXPECT_EQ(Numbers(b), (std::vector<uint16_t>{3, 1, 2}));
    EXPECT_EQ(b.Save(), file);
    EXPECT_EQ(b.LocationAt(0).Text, "Text\r\n3");
    b.AddLocation(b.NextFreeLocationNumber(), "New", {});
    EXPECT_EQ(Numbers(b), (std::vector<uint16_t>{1, 2, 3, 4}));
}

TEST(LocationsFile, TruncatedFileKeepsCompleteLocations) {
    LocationsStore s;
    s.AddLocation(1, "A", {});
    s.AddLocation(2, "B", {});
    const std::string file = s.Save();
    // Each record is 32 bytes, so the cuts leave 63, 36, 33 and 35 bytes: half of the last exit,
    // no exits, half of the number, and a text without its end mark.
    for (size_t cut : {file.size() - 1, file.size() - 28, size_t{32} + 1, size_t{32} + 3}) {
        LocationsStore t;
        const LoadStatus st = t.Load(file.substr(0, cut));
        EXPECT_FALSE(st.ok) << cut;
        EXPECT_NE(st.error.find("record 2"), std::string::npos) << st.error;
        EXPECT_EQ(Numbers(t), std::vector<uint16_t>{1}) << cut;
    }
}

TEST(Locations, SortIsStableAndLookupAnswersTheLaterDuplicate) {
    LocationsStore s;
    std::string file;
    for (auto [n, text] : {std::pair{5, "first five"}, {2, "two"}, {5, "second five"}}) {
        LocationsStore single;
        single.AddLocation(static_cast<uint16_t>(n), text, {});
        file += single.Save();
    }
    ASSERT_TRUE(s.Load(file).ok);
    // Nothing has sorted the list yet: it is 5, 2, 5, and the answer is index 2.
    EXPECT_EQ(s.LocationAt(s.LocationIndex(5)).Text, "second five");
    s.AddLocation(1, "one", {});
    EXPECT_EQ(Numbers(s), (std::vector<uint16_t>{1, 2, 5, 5}));
    EXPECT_EQ(s.LocationAt(2).Text, "first five");
    EXPECT_EQ(s.LocationIndex(5), 3);
    EXPECT_EQ(s.LocationIndex(9), NoneIndex);
}

TEST(Locations, NextFreeNumberIsTheLowestGap) {
    LocationsStore s;
    EXPECT_EQ(s.NextFreeLocationNumber(), 1);
    for (uint16_t n : {4, 1, 2, 65535}) s.AddLocation(n, "", {});
    EXPECT_EQ(s.NextFreeLocationNumber(), 3);
    std::string file;
    for (uint32_t n = MaxNumber; n >= 1; --n)
        file += Bytes({int(n & 0xFF), int(n >> 8), 0x1A}) + std::string(28, '\0');
    LocationsStore full;
    ASSERT_TRUE(full.Load(file).ok);
    // 0 is the answer when no number from 1 to MaxNumber is free.
    EXPECT_EQ(full.NextFreeLocationNumber(), 0);
}

TEST(Locations, InsertAtAndReorderPutLocationsWhereTheyWere) {
    LocationsStore s;
    for (uint16_t n : {3, 1, 2}) s.InsertLocationAt(s.Count(), {n, "", {}});
    s.InsertLocationAt(1, {9, "nine", {}});
    EXPECT_EQ(Numbers(s), (std::vector<uint16_t>{3, 9, 1, 2}));
    // This order swaps the two halves: 3 9 1 2 becomes 1 2 3 9.
    s.Reorder({2, 3, 0, 1});
    EXPECT_EQ(Numbers(s), (std::vector<uint16_t>{1, 2, 3, 9}));
    EXPECT_EQ(s.LocationAt(3).Text, "nine");
}

}  // namespace
}  // namespace vm
