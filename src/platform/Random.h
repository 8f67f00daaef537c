// The pseudo-random generator of CHANCE and RANDOM.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace vm {

class Random {
  public:
    virtual ~Random() = default;
    // Reseeds from the clock (a seeded generator ignores this, so tests repeat).
    virtual void Reseed() = 0;
    // A number drawn uniformly from 0 .. n - 1 (n > 0).
    virtual uint32_t Below(uint32_t n) = 0;
    // The seed every game drawn from this generator repeats with; nullopt for one that reseeds
    // from the clock.
    virtual std::optional<uint32_t> Seed() const { return std::nullopt; }
};

// std::mt19937 behind the seam. With a fixed seed Reseed() does nothing, so runs repeat.
class StdRandom final : public Random {
  public:
    StdRandom();                        // seeded from the clock
    explicit StdRandom(uint32_t seed);  // repeatable
    void Reseed() override;
    uint32_t Below(uint32_t n) override;
    std::optional<uint32_t> Seed() const override;

  private:
    std::mt19937 engine_;
    bool fixed_ = false;
    uint32_t seed_ = 0;
};

}  // namespace vm
