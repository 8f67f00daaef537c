/*
 * Checks that MiscSettings reads and writes three 16-bit numbers, low byte first, with nothing
 * around them. Extra bytes are reported as dropped and leave the load ok, while a short file is an
 * error that still sets the numbers it holds in full.
 */
#include <gtest/gtest.h>

#include "Bytes.h"
#include "database/MiscSettings.h"

namespace vm {
namespace {

using testing::Bytes;

TEST(MiscSettingsFile, SixBytesLowByteFirst) {
    MiscSettings s;
    const LoadStatus st = s.Load(Bytes({0x05, 0x01, 0x0A, 0x00, 0xFF, 0xFF, 0x77}));
    ASSERT_TRUE(st.ok);
    // The seventh byte is ignored, and reported: saving drops it.
    EXPECT_EQ(st.dropped,
              (std::vector<std::string>{"1 byte after the sixth was ignored (at byte offset 6)"}));
    // 05 01 is 0x0105, which is 261.
    EXPECT_EQ(s.StartLocation, 261);
    EXPECT_EQ(s.MaxObjects, 10);
    EXPECT_EQ(s.MaxWeight, 65535);
    EXPECT_EQ(s.Save(), Bytes({0x05, 0x01, 0x0A, 0x00, 0xFF, 0xFF}));
    EXPECT_EQ(MiscSettings{}.Save(), std::string(6, '\0'));
    EXPECT_TRUE(MiscSettings{}.Load(s.Save()).Complete());
    EXPECT_EQ(MiscSettings{}.Load(s.Save() + "abc").dropped,
              (std::vector<std::string>{
                  "3 bytes after the sixth were ignored (the first at byte offset 6)"}));
}

TEST(MiscSettingsFile, ShortFileSetsTheWholeNumbersItHolds) {
    MiscSettings s;
    // Four bytes give two numbers. The fifth is half of the third, so MaxWeight keeps the 0 of a
    // new MiscSettings.
    const LoadStatus st = s.Load(Bytes({3, 0, 4, 0, 9}));
    EXPECT_FALSE(st.ok);
    EXPECT_NE(st.error.find("5 bytes"), std::string::npos) << st.error;
    EXPECT_EQ(s.StartLocation, 3);
    EXPECT_EQ(s.MaxObjects, 4);
    EXPECT_EQ(s.MaxWeight, 0);
    EXPECT_FALSE(MiscSettings{}.Load("").ok);
}

}  // namespace
}  // namespace vm
