// The game's miscellaneous settings and their 6-byte file PROJECT.MSC.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "database/Types.h"

namespace vm {

struct MiscSettings {
    uint16_t StartLocation = 0;
    uint16_t MaxObjects = 0;
    uint16_t MaxWeight = 0;

    // A short file sets the numbers it holds in full and reports an error; bytes after the
    // sixth are ignored and reported in `dropped`.
    LoadStatus Load(std::string_view bytes);
    void Clear() { *this = MiscSettings{}; }
    std::string Save() const;
};

}  // namespace vm
