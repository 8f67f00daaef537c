// Reading and writing whole files in tests that run the programs on real folders.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vm::testing {

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace vm::testing
