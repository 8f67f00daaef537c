// The web player's files, taken into the program as they were built (an assembler .incbin of
// each, named by the build).
#include "authoring/PlayerAssets.h"

#if defined(VM_PLAYER_WASM) && defined(VM_PLAYER_PAGE) && defined(VM_PLAYER_CORE)

#define VM_INCBIN(name, file)                                                              \
    __asm__(".section .rodata\n.balign 16\n.global " #name "\n" #name ":\n.incbin \"" file \
            "\"\n.global " #name "_end\n" #name "_end:\n.byte 0\n.previous\n")

VM_INCBIN(vm_player_wasm, VM_PLAYER_WASM);
VM_INCBIN(vm_player_page, VM_PLAYER_PAGE);
VM_INCBIN(vm_player_core, VM_PLAYER_CORE);

extern "C" const char vm_player_wasm[], vm_player_wasm_end[];
extern "C" const char vm_player_page[], vm_player_page_end[];
extern "C" const char vm_player_core[], vm_player_core_end[];

namespace vm {

PlayerAssets BuiltInPlayer() {
    auto view = [](const char* begin, const char* end) {
        return std::string_view(begin, static_cast<size_t>(end - begin));
    };
    return {view(vm_player_wasm, vm_player_wasm_end), view(vm_player_page, vm_player_page_end),
            view(vm_player_core, vm_player_core_end)};
}

}  // namespace vm

#else

namespace vm {

PlayerAssets BuiltInPlayer() {
    return {};
}

}  // namespace vm

#endif
