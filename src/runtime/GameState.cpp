// Flag and bulb stores.
#include "runtime/GameState.h"

namespace vm {

MGameFlags::MGameFlags() {
    blocks_.reserve(BlockCount);
    for (int i = 0; i < BlockCount; ++i) blocks_.push_back(std::make_unique<FlagArray>());
}

uint16_t MGameFlags::GetFlag(uint16_t n) const {
    if (n >= FlagCount) return 0;
    return blocks_[n / BlockSize]->Values[n % BlockSize];
}

void MGameFlags::SetFlag(uint16_t n, uint16_t value) {
    if (n >= FlagCount) return;
    blocks_[n / BlockSize]->Values[n % BlockSize] = value;
}

MGameBulbs::MGameBulbs() {
    blocks_.reserve(BlockCount);
    for (int i = 0; i < BlockCount; ++i) blocks_.push_back(std::make_unique<BulbArray>());
}

bool MGameBulbs::GetBulb(uint16_t n) const {
    if (n >= FlagCount) return false;
    return blocks_[n / BlockSize]->Values[n % BlockSize] != 0;
}

void MGameBulbs::TurnOnBulb(uint16_t n) {
    if (n >= FlagCount) return;
    blocks_[n / BlockSize]->Values[n % BlockSize] = 1;
}

void MGameBulbs::TurnOffBulb(uint16_t n) {
    if (n >= FlagCount) return;
    blocks_[n / BlockSize]->Values[n % BlockSize] = 0;
}

}  // namespace vm
