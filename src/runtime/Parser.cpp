// The input parser's three passes over a line and the analysis of one phrase.
#include "runtime/Parser.h"

#include "database/Vocabulary.h"
#include "platform/Trace.h"
#include "runtime/GameState.h"

namespace vm {

// Turns a typed line into phrases of known words, and one phrase into seven word values kept in
// flags. SplitLine traces the raw line, then sends it through Normalise, Collapse and Cut, each
// working on the text the one before it made. WordLookup answers the vocabulary questions of the
// first and third pass and of AnalysePhrase, from a hash index or from the store itself.
// AnalysePhrase handles a single phrase and overwrites the flags left by the one before.
WordLookup::WordLookup(const VocabularyStore& vocab, bool indexed)
    : vocab_(vocab), indexed_(indexed) {
    if (!indexed_) return;
    indexedCount_ = vocab.Count();
    index_.reserve(vocab.Count());
    // A later word with the same text overwrites the earlier position, so the last one in list
    // order wins.
    for (uint16_t i = 0; i < vocab.Count(); ++i) index_[vocab.WordAt(i).Word] = i;
}

const MGameVocab* WordLookup::Find(std::string_view text) const {
    // A different word count means the index is out of date, so the store is searched instead.
    if (indexed_ && vocab_.Count() == indexedCount_) {
        const auto it = index_.find(text);
        if (it == index_.end()) return nullptr;
        // A vocabulary changed since it was indexed is asked directly instead.
        if (vocab_.WordAt(it->second).Word == text) return &vocab_.WordAt(it->second);
    }
    const uint16_t i = vocab_.WordIndex(text);
    return i == 65535 ? nullptr : &vocab_.WordAt(i);
}

bool WordLookup::IsConjunction(std::string_view text) const {
    const MGameVocab* w = Find(text);
    return w && w->WType == WordType::Conjunction;
}

namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsPunctuation(char c) {
    return c == ',' || c == '.' || c == ':' || c == ';';
}
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// First pass: capitals only, punctuation and conjunctions replaced by the separator, every
// word followed by one space.
std::string Normalise(const WordLookup& vocab, std::string_view line) {
    std::string a;
    std::string w;
    auto handle = [&](char c) {
        if (IsLetter(c)) {
            // Characters that are neither letters, punctuation nor spaces vanish without ending
            // the word: DON'T becomes DONT.
            w += Upper(c);
        } else if (IsPunctuation(c)) {
            a += w;
            // The leading space ends the word just added; with no word pending it can leave an
            // empty token, which Collapse drops.
            a += " THEN ";
            w.clear();
        } else if (c == ' ') {
            // No letters make no word, whatever a damaged vocabulary holds.
            if (!w.empty() && vocab.IsConjunction(w)) {
                a += "THEN ";
            } else if (!w.empty()) {
                a += w;
                a += ' ';
            }
            w.clear();
        }
    };
    for (char c : line) handle(c);
    // Flushes the last word, which has no space of its own after it.
    handle(' ');
    return a;
}

// Second pass: separators that follow each other merge, empty tokens go, a final separator
// goes, and a last token that repeats the one before it goes.
std::string Collapse(const std::string& a) {
    std::string b;
    std::string p, c, token;
    for (char ch : a) {
        if (ch == ' ') {
            // p and c are the last two tokens; p is written only once its follower is known.
            // "LAMP, AND GO", with AND a conjunction, arrives as "LAMP THEN THEN GO " and leaves
            // as "LAMP THEN GO".
            p = std::move(c);
            c = std::move(token);
            token.clear();
            if (!(p == SeparatorWord && c == SeparatorWord) && !p.empty()) {
                b += p;
                b += ' ';
            }
        } else {
            token += ch;
        }
    }
    // A ends with a space, so nothing is left in `token` here.
    if (c != SeparatorWord && c != p) b += c;
    return b;
}

// Third pass: cut at the separators, keeping only known words.
std::vector<std::string> Cut(const WordLookup& vocab, const std::string& b) {
    std::vector<std::string> phrases;
    std::string current, token;
    for (char ch : b) {
        if (ch != ' ') {
            token += ch;
            continue;
        }
        if (token == SeparatorWord) {
            // Pushed even when empty: a line that starts with a separator gives an empty first
            // phrase.
            phrases.push_back(std::move(current));
            current.clear();
        } else if (vocab.Find(token)) {
            current += token;
            current += ' ';
        }
        token.clear();
    }
    // Collapse adds its last token without a space, so the loop above has not looked it up yet.
    if (!token.empty() && token != SeparatorWord && vocab.Find(token)) current += token;
    phrases.push_back(std::move(current));
    return phrases;
}

}  // namespace

std::vector<std::string> SplitLine(const WordLookup& vocab, Trace& trace, std::string_view line) {
    std::string traced = "User entered : \"";
    traced += line;
    traced += '"';
    trace.AddText(traced);
    return Cut(vocab, Collapse(Normalise(vocab, line)));
}

void AnalysePhrase(const WordLookup& vocab, MGameFlags& flags, Trace& trace,
                   std::string_view phrase) {
    uint16_t slots[7] = {0, 0, 0, 0, 0, 0, 0};
    // This order must match both the flags counted up from FlagVerb and the names array below.
    enum { Verb, Noun1, Adjective1, Adverb, Preposition, Noun2, Adjective2 };
    if (!phrase.empty()) {
        std::string text(phrase);
        // Without a closing space the find below would return npos, and end + 1 would wrap to 0
        // and restart the scan forever.
        if (text.back() != ' ') text += ' ';
        trace.AddText("  Phrase is: \"" + text + "\"");
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find(' ', start);
            const std::string_view word = std::string_view(text).substr(start, end - start);
            start = end + 1;
            if (word.empty()) continue;
            const MGameVocab* found = vocab.Find(word);
            if (!found) continue;
            const MGameVocab& v = *found;
            switch (v.WType) {
                case WordType::Verb:
                    // A later verb replaces an earlier one; adverbs and prepositions do the same.
                    slots[Verb] = v.Value;
                    break;
                // A zero slot counts as free. Nouns with values 50, 51 and 52 leave Noun1 at 50
                // and Noun2 at 52, as the third overwrites the second.
                case WordType::Noun:
                    (slots[Noun1] == 0 ? slots[Noun1] : slots[Noun2]) = v.Value;
                    break;
                case WordType::Adverb:
                    slots[Adverb] = v.Value;
                    break;
                case WordType::Adjective:
                    (slots[Adjective1] == 0 ? slots[Adjective1] : slots[Adjective2]) = v.Value;
                    break;
                case WordType::Preposition:
                    slots[Preposition] = v.Value;
                    break;
                default:
                    break;
            }
        }
    }
    // All seven are written, zeros included, so no word of an earlier phrase stays behind.
    for (int i = 0; i < 7; ++i) flags.SetFlag(static_cast<uint16_t>(FlagVerb + i), slots[i]);
    if (phrase.empty()) return;
    static const char* const names[7] = {"Verb",        "Noun1", "Adjective1", "Adverb",
                                         "Preposition", "Noun2", "Adjective2"};
    for (int i = 0; i < 7; ++i) {
        if (slots[i] != 0)
            trace.AddText(std::string("    ") + names[i] + " : " + std::to_string(slots[i]));
    }
}

}  // namespace vm
