// One action table entry listed as the action table editor and `vellumark-cli dump` show it:
// one line per condact in 10-character columns (verb, noun, keyword), then its data items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/ActionTables.h"
#include "database/Vocabulary.h"

namespace vm {

inline constexpr size_t ListingColumnWidth = 10;

// "*" for 0, "#" for 65535, else the vocabulary word of that value and type ("" if none).
std::string EntryKeyText(uint16_t key, WordType wordType, const VocabularyStore& vocabulary);

// Only the first line carries the verb and noun. A condact whose opcode is not in the
// catalogue shows "?" and its opcode with both data values; an entry without condacts gets
// one line with its keys, so that no entry disappears from a listing.
std::vector<std::string> ListEntry(const MGameTableEntry& entry, const VocabularyStore& vocabulary);

// The entry's condacts as the author types them into the entry box ("PRESENT 3 AT 5 DONE"),
// which the entry compiler turns back into the same condacts. What the compiler could not
// make is written too, as tokens it refuses, so that compiling the text names it rather than
// dropping it: an opcode that is no keyword as "?" and its opcode with both data values, and
// data a condact holds beyond the items it takes.
std::string EntryText(const MGameTableEntry& entry);

}  // namespace vm
