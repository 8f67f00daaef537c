// The miscellaneous options' logic: OK checks that a starting location the author typed exists
// and only then stores the three values; the Qt view is MiscQt.
#pragma once

#include <cstdint>

namespace vm {

struct AppContext;

inline constexpr const char* InvalidStartLocationText =
    "The location specified as the starting location does not exist";

// OK pressed with the three boxes' values: answers whether the dialog may close. Nothing is
// stored when the starting location is refused; one left unchanged is not checked.
bool MiscOptOk(AppContext& ctx, uint16_t startLocation, uint16_t maxObjects, uint16_t maxWeight);

}  // namespace vm
