#include "cli/Commands.h"

#include <cstdio>

namespace vm::cli {

int RunResave(const std::vector<std::string>&) {
    std::fprintf(stderr, "not built yet\n");
    return 2;
}

}  // namespace vm::cli
