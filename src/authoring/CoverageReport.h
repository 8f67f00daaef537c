// Coverage as the author reads it: a text report (what was reached of each kind, "n of m",
// then the entries never run, listed as View Entries lists them, and the locations never
// visited) and the same as static HTML pages, one per table with each entry's run counts.
#pragma once

#include <filesystem>
#include <string>

#include "authoring/Coverage.h"

namespace vm {

struct GameDatabase;

// The report, ending with a line end.
std::string CoverageText(const CoverageCounts& counts, const GameDatabase& db);

// Writes index.html (the summary and the locations never visited) and table-N.html for each
// table into `dir`, creating it when missing. Answers an error message naming the file that
// could not be written, or "" when all were.
std::string WriteCoverageHtml(const std::filesystem::path& dir, const CoverageCounts& counts,
                              const GameDatabase& db);

}  // namespace vm
