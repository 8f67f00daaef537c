// The locations store and Project.Loc.
#include "database/Locations.h"

#include <algorithm>

#include "database/ByteIO.h"
#include "database/StoreOrder.h"

namespace vm {

// Keeps the locations in one vector and converts them to and from the binary file, each record
// being a number, a text ended by byte 26 and the exits. Load only appends, so the list may be
// unsorted and hold equal numbers until SortLocations runs; AddLocation runs it itself. Lookup
// therefore scans from the back instead of searching by halves. Positions change with every
// insertion, removal or sort.
uint16_t LocationsStore::LocationIndex(uint16_t number) const {
    for (size_t i = list_.size(); i-- > 0;)
        if (list_[i].Number == number) return static_cast<uint16_t>(i);
    return NoneIndex;
}

uint16_t LocationsStore::NextFreeLocationNumber() const {
    return LowestFreeNumber(list_, 0);
}

// Equal numbers are not refused. The stable sort leaves the new location behind older ones with
// its number, so LocationIndex then finds the new one.
void LocationsStore::AddLocation(uint16_t number, std::string text, const ExitArray& exits) {
    list_.push_back(GameLocation{number, std::move(text), exits});
    SortLocations();
}

void LocationsStore::RemoveLocationAt(uint16_t position) {
    if (position < list_.size()) list_.erase(list_.begin() + position);
}

void LocationsStore::InsertLocationAt(uint16_t position, GameLocation location) {
    // A position past the end is treated as the end. No sort follows, so the location stays where
    // it was put.
    list_.insert(list_.begin() + std::min<size_t>(position, list_.size()), std::move(location));
}

void LocationsStore::Reorder(const std::vector<uint16_t>& order) {
    std::vector<GameLocation> reordered;
    reordered.reserve(list_.size());
    // Moves each location out of the old list, so a position given twice would yield an emptied
    // text the second time, and one left out would be lost. With A, B, C the order 2, 0, 1 gives
    // C, A, B.
    for (const uint16_t from : order) reordered.push_back(std::move(list_[from]));
    list_ = std::move(reordered);
}

void LocationsStore::SortLocations() {
    StableSortByNumber(list_);
}

LoadStatus LocationsStore::Load(std::string_view bytes) {
    ByteReader in(bytes);
    RecordPlace place{"location"};
    while (!in.AtEnd()) {
        place.Next(in);
        if (list_.size() >= MaxListLength) return place.Beyond("locations the store can hold");
        GameLocation loc;
        if (!in.ReadU16(loc.Number)) return place.CutOff("inside its number");
        if (!in.ReadText(loc.Text)) return place.CutOff("before the byte 26 that ends its text");
        for (auto& exit : loc.Exits)
            if (!in.ReadU16(exit)) return place.CutOff("inside its exits");
        // Reached only when the whole record was read: a cut-off one is discarded, while those
        // before it stay in the list.
        list_.push_back(std::move(loc));
    }
    return {};
}

std::string LocationsStore::Save() const {
    size_t size = 0;
    // 31 is two bytes of number, one terminator and 14 exits of two bytes. It must match exactly
    // what the loop below writes, as the pointer is not checked against the end.
    for (const auto& loc : list_) size += 31 + loc.Text.size();
    // Every byte of the file is known here, so it is written in place rather than appended.
    std::string out(size, '\0');
    char* p = out.data();
    const auto put16 = [&p](uint16_t v) {
        *p++ = static_cast<char>(v & 0xFF);
        *p++ = static_cast<char>(v >> 8);
    };
    for (const auto& loc : list_) {
        put16(loc.Number);
        p = std::copy(loc.Text.begin(), loc.Text.end(), p);
        *p++ = TextTerminator;
        for (const uint16_t exit : loc.Exits) put16(exit);
    }
    return out;
}

}  // namespace vm
