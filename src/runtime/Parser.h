// The input parser: SplitLine cleans a line the player typed and cuts it into phrases of known
// words (punctuation and conjunctions become the separator THEN); AnalysePhrase looks the
// words of one phrase up and leaves them in the word flags 16 to 22.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class MGameFlags;
class Trace;
class VocabularyStore;

// The separator word.
inline constexpr std::string_view SeparatorWord = "THEN";

// At least one phrase; all but the last were ended by a separator. Phrases are known words
// separated by single spaces; those ended by a separator end with a space.
std::vector<std::string> SplitLine(const VocabularyStore& vocab, Trace& trace,
                                   std::string_view line);

// Sets flags 16 to 22 from the phrase's words (an empty phrase clears them, untraced).
void AnalysePhrase(const VocabularyStore& vocab, MGameFlags& flags, Trace& trace,
                   std::string_view phrase);

}  // namespace vm
