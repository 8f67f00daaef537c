// The seeded generator draws what the desktop's C++ library draws, so seeded games and their
// transcripts replay as they always did, in the browser too.
#include <gtest/gtest.h>

#include <random>

#include "platform/Random.h"

namespace vm {
namespace {

#ifdef __GLIBCXX__
TEST(StdRandom, drawsAsTheLibrarysUniformDistribution) {
    const uint32_t ranges[] = {1, 2, 3, 7, 100, 1000, 65536, 0x80000001u, 0xFFFFFFFFu};
    for (uint32_t seed = 0; seed < 40; ++seed) {
        for (uint32_t n : ranges) {
            StdRandom ours(seed);
            std::mt19937 engine(seed);
            std::uniform_int_distribution<uint32_t> library(0, n - 1);
            for (int i = 0; i < 500; ++i)
                ASSERT_EQ(ours.Below(n), library(engine)) << seed << " " << n;
        }
    }
}
#endif

TEST(StdRandom, aSeedRepeatsAndStaysBelowItsBound) {
    StdRandom a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        const uint32_t v = a.Below(100);
        EXPECT_EQ(v, b.Below(100));
        EXPECT_LT(v, 100u);
    }
    // The first draws of seed 7, as every build of the program makes them.
    StdRandom c(7);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(c.Below(100));
    EXPECT_EQ(first, (std::vector<uint32_t>{7, 22, 77, 31, 43}));
}

}  // namespace
}  // namespace vm
