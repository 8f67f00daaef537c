// The lines a search types, made from the game itself with no configuration: the verb and noun
// pairs the entries of the tables that table 3 scans with the player's words are keyed on, the
// movement words of the exits, and the adjectives, adverbs, prepositions and second nouns the
// entries' conditions ask for. A catch-all key stands for every word of its type, but words
// that nothing can tell apart are one line: a catch-all noun takes the nouns some entry is keyed
// on, the objects' nouns where an AUTO action reads them, the directions, and one noun that no
// key names where a condition tests whether there is a noun at all; every noun when a condition
// reads the noun's value otherwise. Verbs alike.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/GameDatabase.h"

namespace vm {

struct CandidateLine {
    std::string text;
    std::array<uint16_t, 7> words{};  // the flags 16 to 22 it sets
    // The object (position in the store) an AUTO action would take the line's noun for, when
    // nothing else tells the line from the others of its group: then, while the object is out
    // of reach, the line does what any other line of the group naming an out-of-reach object
    // does, and one of them stands for all. NoneIndex for a line played in every state.
    uint16_t object = NoneIndex;
    // Lines alike but for one word that nothing but a condact reading the word's value tells
    // apart (or the object, as above) form a group; one of them stands for the rest until such
    // a condact runs.
    bool grouped = false;
    uint32_t group = 0;
};

struct CandidateSet {
    std::vector<CandidateLine> lines;             // in the order a search tries them
    std::vector<uint32_t> always;                 // the lines of no group, ascending
    std::vector<std::vector<uint32_t>> groups;    // the object lines of each group, ascending
    std::vector<std::vector<uint32_t>> byObject;  // by object position, its lines
    // By number: a container AUTOT takes objects out of (an object there is within its reach).
    std::vector<bool> containers;
    // Entries (every table's, in store order) holding a condact that reads the value of the
    // noun or adjective flag, and which condacts: a line of a group that runs one of them does
    // not stand for the others.
    std::vector<std::vector<uint16_t>> wordReaders;
    std::vector<bool> readsWords;
};

// Each line parses to a different set of words.
CandidateSet CandidateLines(const GameDatabase& db);

}  // namespace vm
