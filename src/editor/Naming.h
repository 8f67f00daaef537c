// How the editors' questions name what they are about to change or delete: the first words
// of a text, a short list of the elements concerned, an exit by the game's own noun.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vm {

class VocabularyStore;

// At most this many elements are named one by one; the rest are counted.
inline constexpr size_t MostNamed = 10;

// The first words of a text on one line, in double quotes, "..." marking a cut: enough for
// the author to recognise it. An empty text is named "(no text)".
std::string FirstWords(const std::string& text);

// One line per item, each indented by two spaces and ended by "\n\r"; beyond MostNamed items
// a last line says how many more there are.
std::string NamedLines(const std::vector<std::string>& items);

// Exit k (1..14) by the last noun of value k, as the connections editor labels its rows, or
// "exit k" when the vocabulary has none.
std::string ExitName(const VocabularyStore& vocabulary, int k);

}  // namespace vm
