// The vocabulary store and Project.Vcb.
#include "database/Vocabulary.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "database/DropTally.h"
#include "database/TextLines.h"

namespace vm {

namespace {
// Holds the vocabulary as a list in insertion order and converts it to and from text lines of
// word, value and type name. Load and AddWord both parse a value and a type name and hand the
// result to AppendWord, which does the cutting to size. Lookups by text scan the list, while
// WordOfValue goes through the sorted index byValue_. Every change to the list has to end in
// Changed, which empties that index so that the next WordOfValue rebuilds it. The type names are
// indexed by WordType code, so their order must follow the enum.
constexpr std::array<const char*, 8> TypeNames = {
    "ERROR", "Verb", "Noun", "Adverb", "Adjective", "Preposition", "Conjunction", "Other"};

// Whether a type name written in any case is `name` (which is capitalised): the same answer
// as lowering every letter, raising the first one and comparing, without making a copy.
bool SameTypeName(std::string_view typed, std::string_view name) {
    // Equal lengths keep name[i] in range in the loop below.
    if (typed.size() != name.size()) return false;
    for (size_t i = 0; i < typed.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(typed[i]) != lower(name[i])) return false;
    }
    return true;
}

std::string_view TypeName(WordType type) {
    const auto code = static_cast<size_t>(type);
    // Code 0 and codes past the table both give "ERROR", so a WordType cast from a stray number
    // cannot index outside the array.
    return code >= 1 && code < TypeNames.size() ? TypeNames[code] : TypeNames[0];
}
}  // namespace

WordType StringToWordType(std::string_view name) {
    if (name.empty()) return WordType::None;
    // Starts at 1, so the text "ERROR" matches nothing and gives None like an unknown name; Load
    // tells the two apart itself.
    for (uint8_t code = 1; code < TypeNames.size(); ++code)
        if (SameTypeName(name, TypeNames[code])) return static_cast<WordType>(code);
    return WordType::None;
}

std::string WTypeToString(WordType type) {
    return std::string(TypeName(type));
}

bool IsValidWordType(std::string_view name) {
    return StringToWordType(name) != WordType::None;
}

std::optional<int64_t> ReadWholeNumber(std::string_view text, std::string& error) {
    std::string_view digits = text;
    bool negative = false;
    // The sign is taken off by hand because std::from_chars accepts a minus but not a plus.
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The first character must be a digit, since from_chars would take a second minus, as in
    // "+-5". Comparing end with the end of the text refuses trailing characters, as in "12x".
    if (digits.empty() || digits[0] < '0' || digits[0] > '9' || ec != std::errc() ||
        end != digits.data() + digits.size()) {
        error = "'" + std::string(text) + "' is not a valid whole number";
        return std::nullopt;
    }
    if (negative) value = -value;
    // Checked after the sign is applied, so "-2147483648" passes and "2147483648" does not.
    if (value < INT32_MIN || value > INT32_MAX) {
        error = "'" + std::string(text) + "' is too large a number";
        return std::nullopt;
    }
    return value;
}

// A build without exceptions (the web player) has only the readers that answer their errors.
#if defined(__cpp_exceptions)
int64_t ParseWholeNumber(std::string_view text) {
    std::string error;
    const std::optional<int64_t> value = ReadWholeNumber(text, error);
    if (!value) throw ConversionError(error);
    return *value;
}

void VocabularyStore::AddWord(std::string_view text, std::string_view typeName,
                              std::string_view valueText) {
    // The value is parsed before AppendWord's body runs, so when ParseWholeNumber throws, the list
    // and the index are unchanged.
    AppendWord(text, StringToWordType(typeName), ParseWholeNumber(valueText));
}
#endif

void VocabularyStore::AppendWord(std::string_view text, WordType type, int64_t value) {
    MGameVocab word;
    word.Word = std::string(text.substr(0, MaxWordLength));
    word.WType = type;
    // Keeps the value modulo 65536: -1 becomes 65535 and 70000 becomes 4464.
    word.Value = static_cast<uint16_t>(static_cast<uint64_t>(value) & 0xFFFF);
    words_.push_back(std::move(word));
    Changed();
}

bool VocabularyStore::WordExists(std::string_view text) const {
    return WordIndex(text) != NoneIndex;
}

uint16_t VocabularyStore::WordIndex(std::string_view text) const {
    // Runs from the back so that the last of several equal words wins. The test comes before the
    // decrement, so the unsigned index stops at 0 and an empty list is skipped.
    for (size_t i = words_.size(); i-- > 0;)
        if (words_[i].Word == text) return static_cast<uint16_t>(i);
    return NoneIndex;
}

WordType VocabularyStore::TypeOfWord(std::string_view text) const {
    const uint16_t i = WordIndex(text);
    return i == NoneIndex ? WordType::None : words_[i].WType;
}

uint16_t VocabularyStore::ValueOfWord(std::string_view text) const {
    const uint16_t i = WordIndex(text);
    // 65535 can also be a word's own value; only WordExists or WordIndex tells that from a missing
    // word.
    return i == NoneIndex ? NoneIndex : words_[i].Value;
}

std::string VocabularyStore::WordOfValue(uint16_t value, WordType type) const {
    if (words_.empty()) return {};
    const auto key = [](WordType t, uint16_t v) {
        // The value fills the low 16 bits, so types never collide: a Verb of value 5 has key
        // 65541, a Noun of value 5 has 131077.
        return uint32_t{static_cast<uint8_t>(t)} << 16 | v;
    };
    // A list with words always yields at least one entry, so an empty index means it has not been
    // built since the last change.
    if (byValue_.empty()) {
        byValue_.reserve(words_.size());
        for (size_t i = 0; i < words_.size(); ++i)
            byValue_.emplace_back(key(words_[i].WType, words_[i].Value), static_cast<uint16_t>(i));
        // Stable, so that among equal keys the last word in list order comes last; keep it.
        std::stable_sort(byValue_.begin(), byValue_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        auto out = byValue_.begin();
        // Keeps the last entry of each run of equal keys, compacting in place; out never passes
        // it, so no unread entry is overwritten. (65541,0), (65541,3), (65542,1) becomes
        // (65541,3), (65542,1).
        for (auto it = byValue_.begin(); it != byValue_.end(); ++it)
            if (std::next(it) == byValue_.end() || std::next(it)->first != it->first) *out++ = *it;
        byValue_.erase(out, byValue_.end());
    }
    const uint32_t wanted = key(type, value);
    const auto it = std::lower_bound(byValue_.begin(), byValue_.end(), wanted,
                                     [](const auto& e, uint32_t k) { return e.first < k; });
    // lower_bound stops at the first key not below the wanted one, which may belong to another
    // word.
    if (it == byValue_.end() || it->first != wanted) return {};
    return words_[it->second].Word;
}

bool VocabularyStore::IsConjunction(std::string_view text) const {
    return TypeOfWord(text) == WordType::Conjunction;
}

bool VocabularyStore::HasSynonym(uint16_t position) const {
    if (position >= words_.size()) return false;
    const MGameVocab& w = words_[position];
    // A second entry with the same spelling is not a synonym; the text must differ while type and
    // value agree.
    for (size_t i = 0; i < words_.size(); ++i)
        if (i != position && words_[i].WType == w.WType && words_[i].Value == w.Value &&
            words_[i].Word != w.Word)
            return true;
    return false;
}

void VocabularyStore::RemoveWordAt(uint16_t position) {
    if (position < words_.size()) words_.erase(words_.begin() + position);
    Changed();
}

void VocabularyStore::InsertWordAt(uint16_t position, MGameVocab word) {
    // A position past the end appends. Later words shift, which would leave the positions held in
    // byValue_ wrong without Changed.
    words_.insert(words_.begin() + std::min<size_t>(position, words_.size()), std::move(word));
    Changed();
}

LoadStatus VocabularyStore::Load(std::string_view bytes) {
    // A word is appended as AddWord appends it; what that cuts or cannot keep is counted.
    DropTally longWords("word longer than 10 characters was cut to its first 10",
                        "words longer than 10 characters were cut to their first 10");
    DropTally wideValues("word value outside 0 to 65535 was cut to its low 16 bits",
                         "word values outside 0 to 65535 were cut to their low 16 bits");
    DropTally unknownTypes(
        "word with an unknown type name was kept with no type, which is written as ERROR",
        "words with an unknown type name were kept with no type, which is written as ERROR");
    LineReader lines(bytes);
    const auto place = [&lines] { return lines.Place(); };
    // A lambda, so that its early failure returns still reach the tally reports below; words
    // appended before the failing line stay in the list.
    const auto read = [&]() -> LoadStatus {
        while (!lines.AtEnd()) {
            const std::string_view line = lines.Next();
            if (line.empty()) continue;  // a blank line holds no word
            // For "take 12 Verb" first is 4 and second is 7, giving the value "12" and the type
            // "Verb". Whatever follows the second space belongs to the type name, further spaces
            // included.
            const size_t first = line.find(' ');
            const size_t second =
                first == std::string_view::npos ? first : line.find(' ', first + 1);
            if (second == std::string_view::npos)
                return LoadStatus::Failed(lines.Place() +
                                          " is not of the form WORD VALUE TYPE: \"" +
                                          std::string(line) + "\"");
            // With at most 65535 words the last position is 65534, so NoneIndex never names a real
            // word.
            if (words_.size() >= MaxListLength)
                return LoadStatus::Failed(lines.Place() +
                                          " is a word beyond the 65535 a vocabulary can hold");
            const std::string_view text = line.substr(0, first);
            const std::string_view typeName = line.substr(second + 1);
            std::string error;
            const std::optional<int64_t> read =
                ReadWholeNumber(line.substr(first + 1, second - first - 1), error);
            if (!read) return LoadStatus::Failed(lines.Place() + ": the value " + error);
            const int64_t value = *read;
            const WordType type = StringToWordType(typeName);
            // Counted here because AppendWord cuts without reporting.
            if (text.size() > MaxWordLength) longWords.Add(place);
            // Only values within 32 bits get this far; larger ones have already stopped the load.
            if (value < 0 || value > 0xFFFF) wideValues.Add(place);
            // An empty name has nothing to lose, and ERROR in any case is what a word with no
            // type is written back as.
            if (type == WordType::None && !typeName.empty() &&
                !SameTypeName(typeName, TypeNames[0]))
                unknownTypes.Add(place);
            AppendWord(text, type, value);
        }
        return {};
    };
    LoadStatus status = read();
    for (const DropTally* tally : {&longWords, &wideValues, &unknownTypes}) tally->ReportTo(status);
    return status;
}

std::string VocabularyStore::Save() const {
    size_t size = 0;
    // 20 is the exact maximum: two spaces, five digits, the 11 letters of "Preposition" or
    // "Conjunction", and CR LF.
    for (const auto& w : words_) size += w.Word.size() + 20;  // two spaces, a value, a type, CR LF
    std::string out;
    out.reserve(size);
    for (const auto& w : words_) {
        char value[8];
        const auto written = std::to_chars(value, value + sizeof value, w.Value);
        out += w.Word;
        out += ' ';
        // to_chars writes no terminating null, so the end comes from written.ptr.
        out.append(value, written.ptr);
        out += ' ';
        out += TypeName(w.WType);
        out += "\r\n";
    }
    return out;
}

}  // namespace vm
