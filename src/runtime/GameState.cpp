// Flag and bulb stores.
#include "runtime/GameState.h"

namespace vm {

// Flags and bulbs live in zeroed blocks, made once by the constructors and never replaced
// afterwards, so each number below 65,500 has its block.
MGameFlags::MGameFlags() {
    blocks_.reserve(BlockCount);
    for (int i = 0; i < BlockCount; ++i) blocks_.push_back(std::make_unique<FlagArray>());
}

MGameBulbs::MGameBulbs() {
    blocks_.reserve(BlockCount);
    for (int i = 0; i < BlockCount; ++i) blocks_.push_back(std::make_unique<BulbArray>());
}

MGameFlags::MGameFlags(const MGameFlags& other) : MGameFlags() {
    *this = other;
}

MGameFlags& MGameFlags::operator=(const MGameFlags& other) {
    // Values are copied into blocks this object already owns, so no block is shared and
    // self-assignment changes nothing.
    for (size_t i = 0; i < blocks_.size(); ++i) *blocks_[i] = *other.blocks_[i];
    return *this;
}

MGameBulbs::MGameBulbs(const MGameBulbs& other) : MGameBulbs() {
    *this = other;
}

MGameBulbs& MGameBulbs::operator=(const MGameBulbs& other) {
    for (size_t i = 0; i < blocks_.size(); ++i) *blocks_[i] = *other.blocks_[i];
    return *this;
}

}  // namespace vm
