// Naming what a question is about.
#include "editor/Naming.h"

#include "database/Vocabulary.h"

namespace vm {

namespace {
constexpr size_t MostWords = 8;
constexpr size_t MostCharacters = 60;
}  // namespace

// Whitespace runs collapse to one space, because a space is added only before a word that follows
// another; leading and trailing whitespace vanish.
std::string FirstWords(const std::string& text) {
    std::string out;
    size_t words = 0;
    bool inWord = false;
    bool cut = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\r' || c == '\n' || c == '\t';
        if (space) {
            inWord = false;
            continue;
        }
        if (!inWord) {
            // A ninth word sets the cut mark, but mere whitespace after the eighth does not, since
            // this test is reached only at a word's first character.
            if (words == MostWords || out.size() >= MostCharacters) {
                cut = true;
                break;
            }
            if (!out.empty()) out += ' ';
            ++words;
            inWord = true;
        }
        // A single word of exactly 60 characters is kept without "..."; with 61, the first 60 are
        // kept and marked as cut.
        if (out.size() == MostCharacters) {
            cut = true;
            break;
        }
        out += c;
    }
    if (out.empty()) return "(no text)";
    return "\"" + out + (cut ? "...\"" : "\"");
}

std::string NamedLines(const std::vector<std::string>& items) {
    std::string out;
    // Twelve items give ten lines and then "and 2 more".
    for (size_t i = 0; i < items.size() && i < MostNamed; ++i) out += "  " + items[i] + "\n\r";
    if (items.size() > MostNamed)
        out += "  and " + std::to_string(items.size() - MostNamed) + " more\n\r";
    return out;
}

std::string ExitName(const VocabularyStore& vocabulary, int k) {
    const std::string noun = vocabulary.WordOfValue(static_cast<uint16_t>(k), WordType::Noun);
    return noun.empty() ? "exit " + std::to_string(k) : noun;
}

}  // namespace vm
