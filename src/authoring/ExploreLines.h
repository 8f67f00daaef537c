// The lines a search types, made from the game itself with no configuration: one line for
// each class of phrases that the game can tell apart. A phrase reaches the game only through
// the seven word flags 16 to 22 the parser fills, so its words are sorted by every read of
// those flags in every table a phrase can run: the entries' keys, the word conditions, flag
// conditions and actions naming the flags, the movement test, and the object the AUTO actions
// take the noun and adjective for. Lines alike but for a word that only a condact reading its
// whole value tells apart, or for the object they name, form a group that one line stands for
// while nothing tells them apart (docs/ARCHITECTURE.md argues why no input is missed).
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
    // What the lines do not cover, one construct each (the game reads a word whole where the
    // lines of every value would be too many): while not empty, no closed search says never.
    std::vector<std::string> uncovered;
};

// Each line parses to a different set of words, and each set the game can tell apart from the
// others is one line (or one of its group).
CandidateSet CandidateLines(const GameDatabase& db);

}  // namespace vm
