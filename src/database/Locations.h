// Locations with their texts and 14 exits, and the binary file Project.Loc. After every
// addition or change through the editors the list is sorted by number (stable); right after
// loading it is in file order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/Types.h"

namespace vm {

inline constexpr int ExitCount = 14;
using ExitArray = std::array<uint16_t, ExitCount>;  // exit 1 is Exits[0]

// The nouns of values 1 to 13 are the directions: in play they follow the exit of their
// number. A location keeps a fourteenth exit, which no direction follows.
inline constexpr uint16_t FirstDirection = 1;
inline constexpr uint16_t LastDirection = 13;
constexpr bool IsDirection(uint16_t noun) {
    return noun >= FirstDirection && noun <= LastDirection;
}

struct GameLocation {
    uint16_t Number = 0;
    std::string Text;  // lines separated by CR LF; never holds byte 26
    ExitArray Exits{};
};
using MGameLocation = GameLocation;

inline constexpr size_t MaxLocationText = 32000;

class LocationsStore {
  public:
    uint16_t LocationIndex(uint16_t number) const;  // last match; NoneIndex
    GameLocation& LocationAt(uint16_t position) { return list_[position]; }
    const GameLocation& LocationAt(uint16_t position) const { return list_[position]; }
    uint16_t Count() const { return static_cast<uint16_t>(list_.size()); }
    uint16_t LocationCount() const { return Count(); }  // the older spelling of Count
    uint16_t NextFreeLocationNumber() const;            // 0 when all 65,500 are taken
    void AddLocation(uint16_t number, std::string text, const ExitArray& exits);  // then sorts
    // Appends without sorting, as loading does: for a list rebuilt in an order of its own.
    void AppendLocation(GameLocation location) { list_.push_back(std::move(location)); }
    void RemoveLocationAt(uint16_t position);
    // Puts a location at a position (Undo of a deletion); the locations from there move down.
    void InsertLocationAt(uint16_t position, GameLocation location);
    // Rearranges the list: the location at position i becomes the one that was at order[i].
    // `order` holds every position once (Undo and Redo of a sort).
    void Reorder(const std::vector<uint16_t>& order);
    void SortLocations();
    void Clear() { list_.clear(); }

    LoadStatus Load(std::string_view bytes);  // appends in file order, unsorted
    std::string Save() const;

  private:
    std::vector<GameLocation> list_;
};

}  // namespace vm
