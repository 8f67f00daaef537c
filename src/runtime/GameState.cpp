// Flag and bulb stores.
#include "runtime/GameState.h"

namespace vm {

// Allocates all 100 blocks zeroed up front, so the accessors can index any number below 65,500
// without a null test.
MGameFlags::MGameFlags() {
    blocks_.reserve(BlockCount);
    for (int i = 0; i < BlockCount; ++i) blocks_.push_back(std::make_unique<FlagArray>());
}

MGameBulbs::MGameBulbs() {
    blocks_.reserve(BlockCount);
    for (int i = 0; i < BlockCount; ++i) blocks_.push_back(std::make_unique<BulbArray>());
}

}  // namespace vm
