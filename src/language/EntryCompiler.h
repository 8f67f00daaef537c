// The entry compiler: turns one line of entry text (keywords followed by their data items)
// into a checked action table entry. Every keyword and data item it checks is reported to
// the debug trace; the caller only learns whether an entry came out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/ActionTables.h"

namespace vm {

struct GameDatabase;
class Trace;

// One token of entry text, cut to the capacity of the longest keyword.
struct MGameInputWord {
    std::string Text;
};
inline constexpr size_t MaxTokenLength = 11;
inline constexpr size_t MaxEntryTextLength = 255;

// Splits at spaces only; runs of spaces count as one, and each token keeps at most
// MaxTokenLength characters.
std::vector<MGameInputWord> TokeniseEntryText(std::string_view text);

// Decimal with an optional sign, or "$" and hexadecimal digits, within the signed 32-bit
// range; nothing else.
std::optional<int32_t> ReadEntryInteger(std::string_view token);

// Tests each of the condact's `count` data items (values as read) against its operand kind
// in the stores as they are now, writing one trace line per item. False if any item fails;
// `refusal` then gets the line of the first that failed.
bool CheckOperands(int opcode, int count, int32_t first, int32_t second, const GameDatabase& db,
                   Trace& trace, std::string* refusal = nullptr);

// Builds the entry from tokens that passed the check.
MGameTableEntry BuildEntry(const std::vector<MGameInputWord>& tokens, uint16_t verb, uint16_t noun,
                           Trace& trace);

// Tokenises, checks every condact up to the first that fails, writes the "-----" separator
// and builds the entry on success. Texts without tokens and texts longer than
// MaxEntryTextLength are refused. On a refusal `refusal` gets the trace line that gave the
// first reason, without its indentation, for the author to read.
std::optional<MGameTableEntry> CompileEntry(std::string_view text, uint16_t verb, uint16_t noun,
                                            const GameDatabase& db, Trace& trace,
                                            std::string* refusal = nullptr);

}  // namespace vm
