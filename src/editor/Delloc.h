// The delete-location procedure of the location editor: the questions about the objects that
// start at the location and the links from other locations, and the final confirmation.
#pragma once

#include <cstdint>
#include <string>

namespace vm {

struct AppContext;

// Deletes location `number`, which the caller has found in the store; `typedNumber` is the
// number as the author typed it (the final box's title). Every question is asked first, each
// naming what it would change, and nothing changes before the final OK; then everything it
// changed is one step of the history. Answers whether the location was removed.
bool DeleteLocation(AppContext& ctx, uint16_t number, const std::string& typedNumber);

}  // namespace vm
