/*
 * Fits a rectangle onto one screen: the screen sharing the largest area with it is chosen, the
 * size is cut to that screen, and only then is the position shifted, because Clamp needs a span
 * that fits.
 */
#include "editor/Placement.h"

#include <algorithm>
#include <cstdint>

namespace vm {

namespace {

int64_t Overlap(const ScreenRect& a, const ScreenRect& b) {
    // Widened before adding, so that an edge beyond the range of int does not overflow.
    const int64_t w = std::min<int64_t>(int64_t{a.x} + a.width, int64_t{b.x} + b.width) -
                      std::max<int64_t>(a.x, b.x);
    const int64_t h = std::min<int64_t>(int64_t{a.y} + a.height, int64_t{b.y} + b.height) -
                      std::max<int64_t>(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Within [start, start + room) as far as a span of `size` (no larger than room) allows.
int Clamp(int at, int size, int start, int room) {
    return static_cast<int>(std::clamp<int64_t>(at, start, int64_t{start} + room - size));
}

}  // namespace

ScreenRect PlaceOnScreens(ScreenRect wanted, const std::vector<ScreenRect>& screens) {
    if (screens.empty()) return wanted;
    const ScreenRect* best = &screens.front();
    int64_t most = 0;
    for (const ScreenRect& s : screens) {
        const int64_t shown = Overlap(wanted, s);
        // On equal areas the earlier screen is kept.
        if (shown > most) {
            most = shown;
            best = &s;
        }
    }
    ScreenRect placed = wanted;
    placed.width = std::clamp(wanted.width, 1, std::max(1, best->width));
    placed.height = std::clamp(wanted.height, 1, std::max(1, best->height));
    // A window 300 wide wanted at 1800 on a screen from 0 to 1920 moves to 1620.
    placed.x = Clamp(wanted.x, placed.width, best->x, best->width);
    placed.y = Clamp(wanted.y, placed.height, best->y, best->height);
    return placed;
}

}  // namespace vm
