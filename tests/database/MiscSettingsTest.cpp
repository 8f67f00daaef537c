#include <gtest/gtest.h>

#include "Bytes.h"
#include "database/MiscSettings.h"

namespace vm {
namespace {

using testing::Bytes;

TEST(MiscSettingsFile, SixBytesLowByteFirst) {
    MiscSettings s;
    ASSERT_TRUE(s.Load(Bytes({0x05, 0x01, 0x0A, 0x00, 0xFF, 0xFF, 0x77})).ok);  // 7th ignored
    EXPECT_EQ(s.StartLocation, 261);
    EXPECT_EQ(s.MaxObjects, 10);
    EXPECT_EQ(s.MaxWeight, 65535);
    EXPECT_EQ(s.Save(), Bytes({0x05, 0x01, 0x0A, 0x00, 0xFF, 0xFF}));
    EXPECT_EQ(MiscSettings{}.Save(), std::string(6, '\0'));
}

TEST(MiscSettingsFile, ShortFileSetsTheWholeNumbersItHolds) {
    MiscSettings s;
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
