// The web player that a published game puts into a page: its WebAssembly, the page around
// it and the script between them, built into the program (empty in a build without the web
// player).
#pragma once

#include <string_view>

namespace vm {

struct PlayerAssets {
    std::string_view wasm;
    std::string_view page;
    std::string_view core;
    bool Present() const { return !wasm.empty() && !page.empty() && !core.empty(); }
};

PlayerAssets BuiltInPlayer();

}  // namespace vm
