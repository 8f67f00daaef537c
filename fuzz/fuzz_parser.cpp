// Fuzz target for the input parser: any line, against a small vocabulary that sometimes holds
// the separator word itself. Every phrase must be known words joined by single spaces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/Vocabulary.h"
#include "platform/Trace.h"
#include "runtime/GameState.h"
#include "runtime/Parser.h"

namespace {

vm::VocabularyStore MakeVocabulary(bool withThen) {
    vm::VocabularyStore v;
    v.AddWord("GET", "Verb", "20");
    v.AddWord("TAKE", "Verb", "20");
    v.AddWord("LAMP", "Noun", "30");
    v.AddWord("BRASS", "Adjective", "40");
    v.AddWord("BOX", "Noun", "31");
    v.AddWord("AND", "Conjunction", "1");
    v.AddWord("NORTH", "Noun", "1");
    v.AddWord("IN", "Preposition", "60");
    v.AddWord("SLOWLY", "Adverb", "50");
    v.AddWord("THE", "Other", "0");
    v.AddWord("A", "Conjunction", "2");
    v.AddWord("LAMP", "Verb", "21");  // a later synonym with another type
    if (withThen) v.AddWord("THEN", "Conjunction", "3");
    return v;
}

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const vm::VocabularyStore plain = MakeVocabulary(false);
    static const vm::VocabularyStore withThen = MakeVocabulary(true);
    if (size == 0) return 0;
    static const vm::WordLookup plainIndexed(plain, true);
    static const vm::WordLookup withThenIndexed(withThen, true);
    const vm::VocabularyStore& vocab = (data[0] & 1) ? withThen : plain;
    const vm::WordLookup direct(vocab, false);
    const vm::WordLookup& indexed = (data[0] & 1) ? withThenIndexed : plainIndexed;
    const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);

    vm::NullTrace trace;
    const auto phrases = vm::SplitLine(direct, trace, line);
    Check(!phrases.empty());
    // The index answers exactly as the store does.
    Check(vm::SplitLine(indexed, trace, line) == phrases);
    vm::MGameFlags flags, flagsIndexed;
    for (const std::string& phrase : phrases) {
        // Known words, each followed by one space except perhaps the last.
        size_t start = 0;
        while (start < phrase.size()) {
            size_t end = phrase.find(' ', start);
            if (end == std::string::npos) end = phrase.size();
            const std::string_view word = std::string_view(phrase).substr(start, end - start);
            Check(!word.empty());
            Check(word != vm::SeparatorWord);
            Check(vocab.WordExists(word));
            start = end + 1;
        }
        vm::AnalysePhrase(direct, flags, trace, phrase);
        vm::AnalysePhrase(indexed, flagsIndexed, trace, phrase);
        for (uint16_t f = 16; f <= 22; ++f) {
            Check(flags.GetFlag(f) == flagsIndexed.GetFlag(f));
            if (phrase.empty()) Check(flags.GetFlag(f) == 0);
        }
    }
    return 0;
}
