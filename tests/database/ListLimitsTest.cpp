// Files holding more elements than 16-bit positions can address are reported, not wrapped.
#include <gtest/gtest.h>

#include "database/GameDatabase.h"

namespace vm {
namespace {

// Low byte first, as the binary files store their numbers: 258 gives the bytes 02 01.
std::string U16(uint32_t n) {
    return {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF)};
}

TEST(ListLimits, LoadsStopAfter65535Elements) {
    // One element more than the 65535 a list may hold, so just the last one is refused.
    constexpr uint32_t InFile = 65536;
    std::string vcb, loc, msg, intFile, tab;
    for (uint32_t i = 0; i < InFile; ++i) {
        vcb += "W 1 Verb\r\n";
        loc += U16(i) + '\x1A' + std::string(28, '\0');
        msg += U16(i) + '\x1A';
        intFile += std::to_string(i) + " t\r\n";
        tab += U16(i) + U16(0);
    }
    GameDatabase db;
    // Braced lists are evaluated left to right, so each Load has finished before the count beside
    // it is read.
    const std::pair<LoadStatus, size_t> results[] = {
        {db.Vocabulary.Load(vcb), db.Vocabulary.Count()},
        {db.Locations.Load(loc), db.Locations.Count()},
        {db.Messages.Load(msg), db.Messages.MessageList.size()},
        {db.IntMessages.Load(intFile), db.IntMessages.Count()},
        {db.Tables.Load(tab), db.Tables.Count()},
    };
    for (const auto& [status, count] : results) {
        EXPECT_FALSE(status.ok);
        EXPECT_NE(status.error.find("65535"), std::string::npos) << status.error;
        EXPECT_EQ(count, MaxListLength);
        EXPECT_EQ(status.dropped, std::vector<std::string>{});
    }
    // Lookup answers the last of the equal words, so index 65534 shows that 65535 words were kept.
    EXPECT_EQ(db.Vocabulary.WordIndex("W"), 65534);
}

}  // namespace
}  // namespace vm
