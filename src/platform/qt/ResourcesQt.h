// The program's compiled-in resources (its icon). They live in a static library, whose
// unreferenced parts the linker leaves out, so every user calls this first.
#pragma once

namespace vm {

void InitResources();

}  // namespace vm
