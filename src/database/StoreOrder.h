// The order and numbering rules the stores share. The stores keep their lists in a stable
// ascending order by number; this reaches the same result as repeated passes of adjacent
// swaps, in linear time for the common case of one element appended to a sorted list and
// O(n log n) otherwise.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "database/Types.h"

namespace vm {

template <class T, class Less>
void StableSortList(std::vector<T>& list, Less less) {
    const auto firstOut = std::is_sorted_until(list.begin(), list.end(), less);
    if (firstOut == list.end()) return;
    if (firstOut + 1 == list.end()) {
        // Only the last element is out of place: it goes after every element not greater.
        const auto pos = std::upper_bound(list.begin(), firstOut, *firstOut, less);
        std::rotate(pos, firstOut, list.end());
        return;
    }
    std::stable_sort(list.begin(), list.end(), less);
}

template <class T>
void StableSortByNumber(std::vector<T>& list) {
    StableSortList(list, [](const T& a, const T& b) { return a.Number < b.Number; });
}

// The same order for a list whose numbers are all different, placing every element once by
// its number (the loaders of the stores with unique numbers sort tens of thousands at a time).
template <class T>
void SortByUniqueNumber(std::vector<T>& list) {
    const auto less = [](const T& a, const T& b) { return a.Number < b.Number; };
    if (std::is_sorted(list.begin(), list.end(), less)) return;
    if (list.size() < 4096) return StableSortList(list, less);  // not worth the 65,536 slots
    std::vector<int32_t> slot(65536, -1);
    for (size_t i = 0; i < list.size(); ++i) {
        if (slot[list[i].Number] >= 0) return StableSortList(list, less);  // not unique after all
        slot[list[i].Number] = static_cast<int32_t>(i);
    }
    std::vector<T> sorted;
    sorted.reserve(list.size());
    for (const int32_t i : slot)
        if (i >= 0) sorted.push_back(std::move(list[static_cast<size_t>(i)]));
    list = std::move(sorted);
}

// Asks for the bytes of a record that is about to be copied from a far-off place of a file's
// bytes (a loader building its list in number order from a file in another order), so that the
// reads of many records overlap instead of waiting one after the other.
inline void PrefetchBytes(const char* first, const char* last) {
    for (const char* p = first; p < last; p += 64) __builtin_prefetch(p);
}

// The lowest number from 1 to 65,500 that no element has; numbers outside that range do not
// count. `none` when all are taken.
template <class T>
uint16_t LowestFreeNumber(const std::vector<T>& list, uint16_t none) {
    std::vector<bool> used(MaxNumber + 1u, false);
    for (const auto& item : list)
        if (item.Number >= 1 && item.Number <= MaxNumber) used[item.Number] = true;
    for (uint32_t n = 1; n <= MaxNumber; ++n)
        if (!used[n]) return static_cast<uint16_t>(n);
    return none;
}

}  // namespace vm
