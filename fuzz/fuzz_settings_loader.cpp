// libFuzzer target: the loader of PROJECT.MSC on arbitrary bytes. What loads must save and load
// back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "database/GameDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vm::MiscSettings s;
    s.Load(bytes);
    vm::MiscSettings back;
    if (!back.Load(s.Save()).Complete() || back.Save() != s.Save()) std::abort();
    return 0;
}
