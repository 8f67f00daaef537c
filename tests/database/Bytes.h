// Building byte fixtures for the binary file tests.
#pragma once

#include <initializer_list>
#include <string>

namespace vm::testing {

inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (const int v : values) s.push_back(static_cast<char>(v));
    return s;
}

}  // namespace vm::testing
