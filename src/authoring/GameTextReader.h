// Reading the blocks of a game text. A reader takes the blocks of some kinds, checks each as
// it reads it and fills those kinds' stores; the blocks of other kinds it passes over. Since
// the kinds fill different stores, readers of different kinds can read one text at once.
// What is left once all are read (the references between elements, the entries) is checked
// by ReadGameText.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "authoring/TableCompiler.h"
#include "database/GameDatabase.h"

namespace vm::reading {

enum BlockKinds : unsigned {
    SettingsKind = 1,
    WordsKind = 2,
    LocationsKind = 4,
    ObjectsKind = 8,
    MessagesKind = 16,
    IntMessagesKind = 32,
    TablesKind = 64,
    AllKinds = 127,
};

// An exit, and an object's start, noun and adjective, with their lines: checked once all
// locations and words are known.
struct ExitRef {
    size_t line;
    uint16_t location;
    int exit;
    uint16_t destination;
};
struct ObjectRefs {
    uint16_t number, start, noun, adjective;
    size_t startLine, nounLine, adjectiveLine;
};

// What a reader found besides what it put into its stores.
struct ReaderFindings {
    std::vector<std::pair<size_t, std::string>> errors;  // line and text, as found
    size_t moreErrors = 0;                               // beyond MaxReadErrors
    std::vector<ExitRef> exitRefs;
    std::vector<ObjectRefs> objectRefs;
    std::vector<rules::PendingTable> tables;  // the tables, still to be compiled
    std::deque<std::string> entryTexts;       // entry texts that held escapes, which
                                              // `tables` points into
};

// Reads the blocks of `kinds` into their stores of `db` and touches no other store. The
// `shared` reader also reports what belongs to no kind: the format line, blocks of no known
// kind, lines outside any block.
ReaderFindings ReadBlocks(std::string_view text, GameDatabase& db, unsigned kinds, bool shared);

}  // namespace vm::reading
