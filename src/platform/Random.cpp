/*
 * Draws numbers from a Mersenne Twister engine seeded at construction; only a generator built
 * without a seed takes a new one from the clock on Reseed().
 */
#include "platform/Random.h"

#include <chrono>

namespace vm {

namespace {
uint32_t ClockSeed() {
    return static_cast<uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
}  // namespace

StdRandom::StdRandom() : engine_(ClockSeed()) {}
StdRandom::StdRandom(uint32_t seed) : engine_(seed), fixed_(true), seed_(seed) {}

std::optional<uint32_t> StdRandom::Seed() const {
    if (!fixed_) return std::nullopt;
    return seed_;
}

void StdRandom::Reseed() {
    if (!fixed_) engine_.seed(ClockSeed());
}

uint32_t StdRandom::Below(uint32_t n) {
    // Both bounds are inclusive, hence n - 1; with n = 0 it would wrap to 4294967295.
    std::uniform_int_distribution<uint32_t> dist(0, n - 1);
    return dist(engine_);
}

}  // namespace vm
