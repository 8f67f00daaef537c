// explore --format json: what an exploration found as one JSON document, for scripts.
#pragma once

#include <string>

#include "authoring/Explore.h"
#include "database/GameDatabase.h"

namespace vm::cli {

//   {"goal": "end", "goalReached": true, "shortest": true, "walkthrough": ["WEST", ...],
//    "states": N, "depth": N, "closed": true, "budgetEnded": false, "depthEnded": false,
//    "stopped": false, "uncovered": ["..."], "deadStates": N, "deadEnds": [{"line": "...",
//    "location": N, "states": N, "path": [...]}, ...], "possibleDeadEnds": [[...], ...], "entries":
//    [{"table": N, "entry": N, "verdict": "reached"|"never"|"not reached"| "undecided"}, ...],
//    "locations": [{"number": N, "verdict": ...}], "messages": [...]}
// Texts are UTF-8; the entries are counted from 1 in their table, as View Entries lists them.
std::string ExploreJson(const ExploreResult& r, const GameDatabase& db);

}  // namespace vm::cli
