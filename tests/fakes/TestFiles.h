// Reading and writing whole files in tests that run the programs on real folders.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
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

// What a program run from a test answered.
struct CliRun {
    int status = -1;
    std::string out, err;
};

// Runs `program` with `args` (shell words) in `dir`, standard input empty; its two outputs go
// through files in `dir`, which are gone again afterwards.
inline CliRun RunProgram(const std::string& program, const std::filesystem::path& dir,
                         const std::string& args) {
    const auto out = dir / ".run-out", err = dir / ".run-err";
    const std::string command = "cd '" + dir.string() + "' && '" + program + "' " + args +
                                " </dev/null >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    CliRun r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

}  // namespace vm::testing
