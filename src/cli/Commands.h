// The subcommands of vellumark-cli; each takes the arguments after its name.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "database/GameDatabase.h"

namespace vm::cli {

int RunResave(const std::vector<std::string>& args);
int RunDump(const std::vector<std::string>& args);
int RunPlay(const std::vector<std::string>& args);
// The game as text: export [DIR] [-o FILE], import FILE [DIR] [--force], show FILE.
int RunExport(const std::vector<std::string>& args);
int RunImport(const std::vector<std::string>& args);
int RunShow(const std::vector<std::string>& args);

// The listing that dump prints.
void DumpDatabase(std::ostream& out, const GameDatabase& db);

}  // namespace vm::cli
