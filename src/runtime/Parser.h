// The input parser: SplitLine cleans a line the player typed and cuts it into phrases of known
// words (punctuation and conjunctions become the separator THEN); AnalysePhrase looks the
// words of one phrase up and leaves them in the word flags 16 to 22.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vm {

class MGameFlags;
class Trace;
class VocabularyStore;
struct MGameVocab;

// The vocabulary as the parser asks it: the last word in list order with a given text. Indexed,
// it answers in constant time (the store scans up to 65,500 words for each question); it then
// reflects the vocabulary as it was when it was indexed, which holds for a whole test game.
class WordLookup {
  public:
    explicit WordLookup(const VocabularyStore& vocab, bool indexed = false);
    const MGameVocab* Find(std::string_view text) const;  // nullptr when no word has the text
    bool IsConjunction(std::string_view text) const;

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const VocabularyStore& vocab_;
    bool indexed_;
    uint16_t indexedCount_ = 0;
    std::unordered_map<std::string, uint16_t, Hash, std::equal_to<>> index_;
};

// The separator word.
inline constexpr std::string_view SeparatorWord = "THEN";

// At least one phrase; all but the last were ended by a separator. Phrases are known words
// separated by single spaces; those ended by a separator end with a space.
std::vector<std::string> SplitLine(const WordLookup& words, Trace& trace, std::string_view line);

// Sets flags 16 to 22 from the phrase's words (an empty phrase clears them, untraced).
void AnalysePhrase(const WordLookup& words, MGameFlags& flags, Trace& trace,
                   std::string_view phrase);

}  // namespace vm
