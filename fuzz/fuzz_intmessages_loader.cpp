// libFuzzer target: the loader of Project.Int on arbitrary bytes. What loads must save and load back
// to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "database/GameDatabase.h"
#include "platform/MessageBox.h"

namespace vm::testing {
class QuietBox final : public MessageBox {
public:
    MsgAnswer Show(const std::string&, const std::string&, MsgIcon, MsgButtons) override {
        return MsgAnswer::Ok;
    }
};
}  // namespace vm::testing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vm::testing::QuietBox box;
    vm::MGameIntMessage s;
    s.Load(bytes, box);
    const std::string saved = s.Save();
    vm::MGameIntMessage back;
    back.Load(saved, box);
    if (back.Save() != saved) std::abort();
    return 0;
}
