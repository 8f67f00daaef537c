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

class MessageBox;
class MGameObject;

inline constexpr int ExitCount = 14;
using ExitArray = std::array<uint16_t, ExitCount>;  // exit 1 is Exits[0]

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
    uint16_t LocationCount() const { return static_cast<uint16_t>(list_.size()); }
    uint16_t NextFreeLocationNumber() const;  // 0 when all 65,500 are taken
    void AddLocation(uint16_t number, std::string text, const ExitArray& exits);  // then sorts
    // Appends without sorting, as loading does: for a list rebuilt in an order of its own.
    void AppendLocation(GameLocation location) { list_.push_back(std::move(location)); }
    void RemoveLocationAt(uint16_t position);
    void SortLocations();
    void Clear() { list_.clear(); }

    // Steps 1 and 2 of deleting location `number`: answer whether to go on.
    bool ClearStartLocationsOf(uint16_t number, MGameObject& objects, MessageBox& box);
    bool BreakLinksTo(uint16_t number, MessageBox& box);

    LoadStatus Load(std::string_view bytes);  // appends in file order, unsorted
    std::string Save() const;

  private:
    std::vector<GameLocation> list_;
};

// The whole delete-location procedure for location `number` (found at `position`), with its
// questions; `typedNumber` is the number as the author typed it (the final box's title).
// Answers true when the location was removed.
bool DeleteLocationProcedure(LocationsStore& locations, MGameObject& objects, uint16_t number,
                             const std::string& typedNumber, MessageBox& box);

}  // namespace vm
