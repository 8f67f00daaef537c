// Where a tool window opens: where the author last left it, but never off every screen (a
// monitor unplugged since, a smaller screen, settings from another desktop).
#pragma once

#include <vector>

namespace vm {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// `wanted` moved (and, when it is larger, shrunk) so that it lies wholly on the screen that
// shows most of it, or on the first screen when none shows any of it. `screens` are the
// screens' available areas, the primary one first; with none, `wanted` as it is.
ScreenRect PlaceOnScreens(ScreenRect wanted, const std::vector<ScreenRect>& screens);

}  // namespace vm
