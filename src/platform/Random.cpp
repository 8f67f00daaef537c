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
    // Lemire's nearly divisionless method over the engine's 32-bit words: how the desktop's C++
    // library draws uniform_int_distribution, written out because each C++ library draws it its
    // own way, and a game played in the browser (another library) must draw the same numbers.
    uint64_t product = uint64_t{static_cast<uint32_t>(engine_())} * n;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < n) {
        const uint32_t threshold = static_cast<uint32_t>(-n) % n;
        while (low < threshold) {
            product = uint64_t{static_cast<uint32_t>(engine_())} * n;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

}  // namespace vm
