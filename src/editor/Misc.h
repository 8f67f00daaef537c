// The miscellaneous options' logic: OK stores the three values at once and then checks that
// the starting location exists; the Qt view is MiscQt.
#pragma once

#include <cstdint>

namespace vm {

struct AppContext;

inline constexpr const char* InvalidStartLocationText =
    "The location specified as the starting location does not exist";

// OK pressed with the three boxes' values: answers whether the dialog may close. The values
// are stored even when the starting location is refused.
bool MiscOptOk(AppContext& ctx, uint16_t startLocation, uint16_t maxObjects, uint16_t maxWeight);

}  // namespace vm
