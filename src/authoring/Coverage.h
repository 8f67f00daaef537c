// What games played reached of their game, counted from the runtime's observer: per table and
// entry how often it ran and how often its conditions all held, and how often each location
// was described, each exit taken, each message and internal message shown, each object moved
// and each vocabulary word typed. One recorder listens to one game; the counts of many games
// (a whole test run, in parallel) are merged afterwards.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "runtime/RuntimeObserver.h"

namespace vm {

class GameRuntime;

struct CoverageCounts {
    // Indexed by table number, then by entry position (both grow as events come).
    std::vector<std::vector<uint32_t>> EntryRuns;
    std::vector<std::vector<uint32_t>> EntryHeld;
    std::vector<uint32_t> Locations;    // by location number: descriptions
    std::vector<uint32_t> Messages;     // by message number
    std::vector<uint32_t> IntMessages;  // by internal message number
    std::vector<uint32_t> Objects;      // by object number: moves
    std::vector<uint32_t> Words;        // by vocabulary position
    // By ExitKey(from, direction).
    std::unordered_map<uint32_t, uint32_t> Exits;

    static uint32_t ExitKey(uint16_t from, uint16_t direction) {
        return uint32_t{from} << 4 | direction;
    }
    // How often entry `position` of table `table` ran or held; 0 for one never reached.
    uint32_t Runs(uint16_t table, uint16_t position) const;
    uint32_t Held(uint16_t table, uint16_t position) const;
    uint32_t ExitTaken(uint16_t from, uint16_t direction) const;

    // Adds the other's counts to these.
    void Merge(const CoverageCounts& other);
};

// The count at `index`, 0 past the end.
inline uint32_t CountAt(const std::vector<uint32_t>& counts, size_t index) {
    return index < counts.size() ? counts[index] : 0;
}

// Counts one game's events.
class CoverageRecorder final : public RuntimeObserver {
  public:
    CoverageCounts Counts;

    void EntryStarted(uint16_t table, uint16_t entryPosition) override;
    void EntryConditionsHeld(uint16_t table, uint16_t entryPosition) override;
    void LocationDescribed(uint16_t location) override;
    void ExitTaken(uint16_t from, uint16_t direction, uint16_t to) override;
    void MessageShown(uint16_t message) override;
    void IntMessageShown(uint16_t message) override;
    void ObjectMoved(uint16_t object) override;
    void WordTyped(uint16_t wordPosition) override;
};

// Gives every game of a run its own recorder, from any thread, and merges them at the end:
// a test runner's per-game hook is `[&](GameRuntime& g) { collector.Attach(g); }`.
class CoverageCollector {
  public:
    // The recorder lives as long as the collector, so the game must not outlive it.
    void Attach(GameRuntime& game);
    // The counts of every game attached so far.
    CoverageCounts Total() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::unique_ptr<CoverageRecorder>> recorders_;
};

}  // namespace vm
