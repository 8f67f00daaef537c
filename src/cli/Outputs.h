// The files the commands write besides the game (-o, --junit, --trace, --walkthrough,
// --coverage-html): each goes through the one safe writer under exactly the name given, and none
// may land on the game it comes from. An option that names one of the game's project files (in
// any spelling of its case, as the game reads them), its lock, the backup of a damaged file, or a
// test file being read, is refused before anything is read or written: a typo there would
// otherwise replace the game with a report.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vm::cli {

// Why writing `output` would land on the game in `gameDir` or on one of the files `reading`
// (by name in the game's folder, or as the same file reached by another path or a link), or an
// empty text when it would not. An empty name is refused too.
std::string OutputClash(const std::string& output, const std::filesystem::path& gameDir,
                        const std::vector<std::filesystem::path>& reading = {});

// OutputClash as a usage error of `command` for its option `option`: false after the error has
// been reported (the command then ends with ExitUsage).
bool OutputIsClear(std::string_view command, const std::string& option, const std::string& output,
                   const std::filesystem::path& gameDir,
                   const std::vector<std::filesystem::path>& reading = {});

// Writes a command's output file through the safe writer: exactly that name, never through a
// link, beside it first and then renamed over it.
bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace vm::cli
