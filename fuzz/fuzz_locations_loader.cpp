// libFuzzer target: the loader of Project.Loc on arbitrary bytes. What loads must save and load
// back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "database/GameDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vm::LocationsStore s;
    s.Load(bytes);
    const std::string saved = s.Save();
    vm::LocationsStore back;
    if (!back.Load(saved).Complete() || back.Save() != saved) std::abort();
    return 0;
}
