// The entries of a game text's tables, compiled once the whole game is known. A maximal game
// has 65,500 entries, so the tables are shared out among a few threads; what they find is put
// together in table order, so the result is the same whatever the number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "authoring/GameRules.h"
#include "database/ActionTables.h"

namespace vm::rules {

// A line of entry text, as it stands in the game text (or unescaped, where it held escapes).
struct EntryPiece {
    size_t line;
    std::string_view text;
};
struct PendingEntry {
    size_t line;
    uint16_t verb, noun;
    EntryPiece first;
    std::vector<EntryPiece> more;  // its "and:" lines
};
struct PendingTable {
    uint16_t number;
    std::vector<PendingEntry> entries;
};

struct CompiledTables {
    std::vector<std::pair<size_t, std::string>> errors;  // line and text, in table order
    size_t namingMissing = 0;       // entries that name an element the game does not hold
    size_t firstNamingMissing = 0;  // the line of the first
};

// Checks each entry's keys and compiles its text into `tables[i]` of the store, whose tables
// are those of `pending`, in that order, still without entries.
CompiledTables CompileTables(const std::vector<PendingTable>& pending, const GameIndex& index,
                             ActionTableStore& tables);

}  // namespace vm::rules
