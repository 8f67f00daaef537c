// Coverage counters: one recorder per game, merged over a run.
#include "authoring/Coverage.h"

#include "database/Types.h"
#include "runtime/GameRuntime.h"

namespace vm {

namespace {

// Counts what happens while games run and adds the counts up. Each attached game reports its
// events to a recorder of its own, which bumps counters that grow to fit the highest number seen;
// the collector owns the recorders and merges them into a total on request. The collector's mutex
// guards only its list of recorders and counting takes no lock, so a total should be taken when no
// other thread is still running an attached game.
void Bump(std::vector<uint32_t>& counts, size_t index) {
    // A first count at index 5 grows an empty vector to six slots, the new ones starting at zero.
    if (index >= counts.size()) counts.resize(index + 1);
    ++counts[index];
}

void Bump(std::vector<std::vector<uint32_t>>& tables, uint16_t table, uint16_t position) {
    if (table >= tables.size()) tables.resize(size_t{table} + 1);
    Bump(tables[table], position);
}

// Sums slot by slot after growing the target: {1, 2} plus {3, 0, 4} gives {4, 2, 4}. Slots beyond
// a shorter source keep their value.
void Add(std::vector<uint32_t>& into, const std::vector<uint32_t>& from) {
    if (from.size() > into.size()) into.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) into[i] += from[i];
}

void Add(std::vector<std::vector<uint32_t>>& into, const std::vector<std::vector<uint32_t>>& from) {
    if (from.size() > into.size()) into.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) Add(into[i], from[i]);
}

// A table past the recorded ones was not counted, so it reads as 0 without growing anything.
uint32_t TableCount(const std::vector<std::vector<uint32_t>>& tables, uint16_t table,
                    uint16_t position) {
    return table < tables.size() ? CountAt(tables[table], position) : 0;
}

}  // namespace

uint32_t CoverageCounts::Runs(uint16_t table, uint16_t position) const {
    return TableCount(EntryRuns, table, position);
}

uint32_t CoverageCounts::Held(uint16_t table, uint16_t position) const {
    return TableCount(EntryHeld, table, position);
}

uint32_t CoverageCounts::ExitTaken(uint16_t from, uint16_t direction) const {
    // Uses find because the subscript operator would add a key for every exit merely asked about,
    // and cannot be called on a const map.
    const auto it = Exits.find(ExitKey(from, direction));
    return it == Exits.end() ? 0 : it->second;
}

// A counter added to the struct needs a line here too, or it would be missing from every total.
void CoverageCounts::Merge(const CoverageCounts& other) {
    Add(EntryRuns, other.EntryRuns);
    Add(EntryHeld, other.EntryHeld);
    Add(Locations, other.Locations);
    Add(Messages, other.Messages);
    Add(IntMessages, other.IntMessages);
    Add(Objects, other.Objects);
    Add(Words, other.Words);
    for (const auto& [key, count] : other.Exits) Exits[key] += count;
}

void CoverageRecorder::EntryStarted(uint16_t table, uint16_t entryPosition) {
    // ExecuteEntry run on its own (not from a table scan) names no table.
    if (table != NoneIndex) Bump(Counts.EntryRuns, table, entryPosition);
}

void CoverageRecorder::EntryConditionsHeld(uint16_t table, uint16_t entryPosition) {
    // Skips the same unnamed runs as EntryStarted, so that both counts cover the same entries.
    if (table != NoneIndex) Bump(Counts.EntryHeld, table, entryPosition);
}

void CoverageRecorder::LocationDescribed(uint16_t location) {
    Bump(Counts.Locations, location);
}

// The destination is ignored: an exit is known by its start and direction, so its uses add up
// wherever it leads.
void CoverageRecorder::ExitTaken(uint16_t from, uint16_t direction, uint16_t) {
    ++Counts.Exits[CoverageCounts::ExitKey(from, direction)];
}

void CoverageRecorder::MessageShown(uint16_t message) {
    Bump(Counts.Messages, message);
}

void CoverageRecorder::IntMessageShown(uint16_t message) {
    Bump(Counts.IntMessages, message);
}

void CoverageRecorder::ObjectMoved(uint16_t object) {
    Bump(Counts.Objects, object);
}

void CoverageRecorder::WordTyped(uint16_t wordPosition) {
    Bump(Counts.Words, wordPosition);
}

// The game gets a plain pointer while the collector keeps ownership, so the collector must outlive
// the game's last event. Moving the unique_ptr into the list, or growing the list, leaves the
// recorder at the same address.
void CoverageCollector::Attach(GameRuntime& game) {
    auto recorder = std::make_unique<CoverageRecorder>();
    game.SetObserver(recorder.get());
    const std::lock_guard lock(mutex_);
    recorders_.push_back(std::move(recorder));
}

CoverageCounts CoverageCollector::Total() const {
    // Starts from zero on each call and leaves the recorders unchanged, so asking twice counts
    // nothing double.
    CoverageCounts total;
    const std::lock_guard lock(mutex_);
    for (const auto& r : recorders_) total.Merge(r->Counts);
    return total;
}

}  // namespace vm
