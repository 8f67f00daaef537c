// What to do about an entry text the compiler refused: a hint shown below the compiler's own
// message in the entry box, saying what the line needs ("SAY not matched" -> the condacts
// nearest to SAY, each with the data items it takes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct GameDatabase;

// "SET flag", "PLACE object location", "DONE": a condact as it is written.
std::string CondactForm(int opcode);

// The keywords nearest to a token that is none, best first, at most `most`: those it begins
// (NOT -> NOTAT, NOTCARRYING, ...) and those a few letters away (SAY -> SAVE, SET, ...).
std::vector<int> NearestCondacts(std::string_view token, size_t most = 4);

// The hint for `text`, which CompileEntry refused with `refusal` (its message, as the entry
// box shows it), against the game in `db`; "" when there is nothing to add.
std::string EntryHint(std::string_view text, const std::string& refusal, const GameDatabase& db);

}  // namespace vm
