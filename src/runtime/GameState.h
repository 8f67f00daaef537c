// The game state of a test game besides object positions: 65,500 flags (16-bit values) and
// 65,500 bulbs (on/off), each kept as 100 blocks of 655, and the flag numbers the runtime
// keeps up to date itself.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vm {

inline constexpr uint16_t BlockSize = 655;
inline constexpr uint16_t BlockCount = 100;
inline constexpr uint32_t FlagCount = uint32_t{BlockSize} * BlockCount;  // 65,500

// Flags with a fixed meaning.
inline constexpr uint16_t FlagCarried = 2;
inline constexpr uint16_t FlagWorn = 3;
inline constexpr uint16_t FlagLocation = 4;
inline constexpr uint16_t FlagTurns = 5;
inline constexpr uint16_t FlagVerb = 16;
inline constexpr uint16_t FlagNoun1 = 17;
inline constexpr uint16_t FlagAdjective1 = 18;
inline constexpr uint16_t FlagAdverb = 19;
inline constexpr uint16_t FlagPreposition = 20;
inline constexpr uint16_t FlagNoun2 = 21;
inline constexpr uint16_t FlagAdjective2 = 22;
inline constexpr uint16_t FlagScore = 27;
inline constexpr uint16_t FlagWeight = 28;

struct FlagArray {
    std::array<uint16_t, BlockSize> Values{};
};

struct BulbArray {
    std::array<uint8_t, BlockSize> Values{};  // 0 off, 1 on
};

// Numbers from 65,500 up name no flag: reading one answers 0 and writing one is ignored, so no
// number can reach outside the blocks.
class MGameFlags {
  public:
    MGameFlags();
    // Copies are deep: a kept state does not change with the game.
    MGameFlags(const MGameFlags& other);
    MGameFlags& operator=(const MGameFlags& other);
    // Inline: a turn reads and writes flags many times.
    uint16_t GetFlag(uint16_t n) const {
        return n >= FlagCount ? 0 : blocks_[n / BlockSize]->Values[n % BlockSize];
    }
    void SetFlag(uint16_t n, uint16_t value) {
        if (n < FlagCount) blocks_[n / BlockSize]->Values[n % BlockSize] = value;
    }

  private:
    std::vector<std::unique_ptr<FlagArray>> blocks_;
};

// Bulbs are addressed as flags are; numbers from 65,500 up are always off.
class MGameBulbs {
  public:
    MGameBulbs();
    MGameBulbs(const MGameBulbs& other);
    MGameBulbs& operator=(const MGameBulbs& other);
    bool GetBulb(uint16_t n) const {
        return n < FlagCount && blocks_[n / BlockSize]->Values[n % BlockSize] != 0;
    }
    void TurnOnBulb(uint16_t n) {
        if (n < FlagCount) blocks_[n / BlockSize]->Values[n % BlockSize] = 1;
    }
    void TurnOffBulb(uint16_t n) {
        if (n < FlagCount) blocks_[n / BlockSize]->Values[n % BlockSize] = 0;
    }

  private:
    std::vector<std::unique_ptr<BulbArray>> blocks_;
};

}  // namespace vm
