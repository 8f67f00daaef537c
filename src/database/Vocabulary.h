// The vocabulary: the words a game understands, each with a type and a value, and the text
// file Project.Vcb (one "WORD VALUE Type" line per word, CR LF). The list keeps file order
// followed by words added in this run; it is never sorted.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "database/Types.h"

namespace vm {

// A word's type by its code. The file writes the type's name ("Verb" ... "Other"), and
// "ERROR" for a word with none.
enum class WordType : uint8_t {
    None = 0,
    Verb = 1,
    Noun = 2,
    Adverb = 3,
    Adjective = 4,
    Preposition = 5,
    Conjunction = 6,
    Other = 7,
};

struct MGameVocab {
    std::string Word;  // at most 10 characters, compared exactly
    WordType WType = WordType::None;
    uint16_t Value = 0;
};

inline constexpr size_t MaxWordLength = 10;

// The type a name written in any case stands for (None for any other text), and the name of
// a type ("ERROR" for None).
WordType StringToWordType(std::string_view name);
std::string WTypeToString(WordType type);
bool IsValidWordType(std::string_view name);

// Thrown by AddWord when the value text is not a whole number.
struct ConversionError : std::exception {
    explicit ConversionError(std::string what) : text(std::move(what)) {}
    const char* what() const noexcept override { return text.c_str(); }
    std::string text;
};

// Reads a whole decimal number (optional sign) as a 32-bit integer; throws ConversionError.
int64_t ParseWholeNumber(std::string_view text);
// The same, answering nullopt with `error` set instead of throwing.
std::optional<int64_t> ReadWholeNumber(std::string_view text, std::string& error);

class VocabularyStore {
  public:
    // Appends a word: first 10 characters of the text, the type's code, the low 16 bits of the
    // value. Throws ConversionError when the value text is not a whole number.
    void AddWord(std::string_view text, std::string_view typeName, std::string_view valueText);
    uint16_t Count() const { return static_cast<uint16_t>(words_.size()); }
    uint16_t WordCount() const { return Count(); }  // the older spelling of Count
    const MGameVocab& WordAt(uint16_t position) const { return words_[position]; }
    bool WordExists(std::string_view text) const;
    uint16_t WordIndex(std::string_view text) const;               // last match; NoneIndex
    WordType TypeOfWord(std::string_view text) const;              // None when no such word
    uint16_t ValueOfWord(std::string_view text) const;             // NoneIndex when none
    std::string WordOfValue(uint16_t value, WordType type) const;  // last match; "" when none
    bool IsConjunction(std::string_view text) const;
    bool HasSynonym(uint16_t position) const;
    void RemoveWordAt(uint16_t position);
    // Puts a word back at a position (Undo of a deleted word); the words from there move down.
    void InsertWordAt(uint16_t position, MGameVocab word);
    void Clear() {
        words_.clear();
        Changed();
    }

    // Appends the file's words. Words cut to 10 characters, values cut to 16 bits and type
    // names that are lost are reported in `dropped`.
    LoadStatus Load(std::string_view bytes);
    std::string Save() const;

  private:
    void AppendWord(std::string_view text, WordType type, int64_t value);
    void Changed() { byValue_.clear(); }

    std::vector<MGameVocab> words_;
    // WordOfValue's answers by type and value, built on first use after a change: listing a
    // table of thousands of entries looks up two words per entry in a vocabulary of up to
    // 65,535 words. Each element is the key (type << 16 | value) and the last word's position.
    mutable std::vector<std::pair<uint32_t, uint16_t>> byValue_;
};

}  // namespace vm
