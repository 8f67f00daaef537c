// The subcommands of vellumark-cli; each takes the arguments after its name.
#pragma once

#include <string>
#include <vector>

namespace vm::cli {

int RunResave(const std::vector<std::string>& args);
int RunDump(const std::vector<std::string>& args);
int RunPlay(const std::vector<std::string>& args);

}  // namespace vm::cli
