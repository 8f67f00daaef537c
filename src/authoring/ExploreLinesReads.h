// What a game reads of the words of a phrase (flags 16 to 22), entry by entry, for the
// candidate lines (ExploreLines.h): the tests its conditions put to each word, the words it
// compares, reads whole or writes, and the keys of the tables scanned with the words.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/GameDatabase.h"

namespace vm::phrase {

// The word flags 16 to 22 a phrase sets, in that order.
using Phrase = std::array<uint16_t, 7>;
enum { Verb, Noun1, Adjective1, Adverb, Preposition, Noun2, Adjective2, Slots };
inline constexpr WordType SlotType[Slots] = {
    WordType::Verb,        WordType::Noun, WordType::Adjective, WordType::Adverb,
    WordType::Preposition, WordType::Noun, WordType::Adjective};
inline constexpr const char* SlotName[Slots] = {
    "verb",        "first noun",  "first adjective", "adverb",
    "preposition", "second noun", "second adjective"};

// The word a flag holds, -1 for a flag that holds none.
int SlotOf(uint16_t flag);

// One question a condact asks of a word.
struct Test {
    enum Kind : uint8_t { Equal, Above, Below, Direction, ObjectNoun, ObjectAdjective };
    Kind kind = Equal;
    uint16_t value = 0;
    auto operator<=>(const Test&) const = default;
};
using Tests = std::set<Test>;

// What one entry reads of the phrase.
struct EntryReads {
    bool live = false;     // its table can run during a phrase
    bool matched = false;  // its table is scanned with the words: its keys read them
    bool plain = false;    // its table is also run without the words (after a move, say)
    bool keyed = false;    // it runs only when its keys match the phrase (both are read then)
    uint16_t verb = 0, noun = 0;  // its keys
    std::vector<std::pair<int, Test>> tests;
    std::vector<std::pair<int, int>> same;  // words compared for equality
    bool autos = false;
    // Its conditions on the words, in order: a word, the test (or the other word it must
    // equal), and whether the condition holds when the test fails.
    struct Condition {
        int slot;
        Test test;
        int other;
        bool negated;
    };
    std::vector<Condition> conditions;
};

struct Reads {
    std::vector<EntryReads> entries;  // every table's, in store order
    // The words the game writes, and those it reads whole (with the first condact that does).
    std::array<bool, Slots> written{}, whole{};
    std::array<std::string, Slots> wholeWhy;
    std::set<uint16_t> keyVerbs, keyNouns;  // of the tables scanned with the words
    bool anyAuto = false, anyMove = false;
    // By entry: the condacts that read a word whole.
    std::vector<std::vector<uint16_t>> readers;
};

// A word the game writes is read at the value written: what is read with it (the other key, the
// other side of a comparison) is then told apart on its own.
Reads ReadPhraseWords(const GameDatabase& db);

}  // namespace vm::phrase
