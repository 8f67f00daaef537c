// The lines a search types, made from the game itself with no configuration: the verb and noun
// pairs the entries of the tables that table 3 scans with the player's words are keyed on, the
// movement words of the exits, and the adjectives, adverbs, prepositions and second nouns the
// entries' conditions ask for. A catch-all key stands for every word of its type, but words
// that nothing can tell apart are one line: a catch-all noun takes the nouns some entry is keyed
// on, the objects' nouns where an AUTO action reads them, the directions, and one noun that no
// key names where a condition tests whether there is a noun at all; every noun when a condition
// reads the noun's value otherwise. Verbs alike.
#pragma once

#include <string>
#include <vector>

#include "database/GameDatabase.h"

namespace vm {

// In the order a search tries them; each parses to a different set of words.
std::vector<std::string> CandidateLines(const GameDatabase& db);

}  // namespace vm
