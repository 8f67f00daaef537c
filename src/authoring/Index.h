// An index of the whole game: what it holds (words by type, locations, exits, objects by kind,
// messages, entries per table, the condacts used), the words of its texts, its largest and
// emptiest texts, the objects by where they start, every flag and bulb with the entries that
// write and read it, the messages no entry prints and the words nothing uses. The Index window
// and `vellumark-cli index` show it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "authoring/Find.h"

namespace vm::index {

// One entry of a table: "table 3, entry 2 (OPEN DOOR)" as Find names it.
struct EntryRef {
    uint16_t table = 0;
    uint16_t entry = 0;   // from 1
    std::string condact;  // "SET 40"
};

struct Counter {
    uint16_t number = 0;            // flag or bulb number
    std::vector<EntryRef> writers;  // condacts that set it
    std::vector<EntryRef> readers;  // condacts that read it
};

struct SizedText {
    find::Where where = find::Where::Message;
    uint16_t number = 0;
    size_t length = 0;
};

struct GameIndex {
    std::map<std::string, size_t> wordsByType;  // "verb" -> count
    size_t locations = 0, exits = 0, objects = 0, containers = 0, wearables = 0, invisibles = 0;
    size_t messages = 0, intMessages = 0, tables = 0, entries = 0;
    std::vector<std::pair<uint16_t, size_t>> entriesPerTable;  // table number, entries
    std::map<std::string, size_t> condacts;                    // keyword -> uses
    std::map<std::string, size_t> textWords;  // the words of the player's texts, in capitals
    std::vector<SizedText> largest;           // the longest texts, longest first
    std::vector<SizedText> emptiest;          // the shortest texts, shortest first
    std::map<uint16_t, std::vector<uint16_t>> objectsByStart;  // start location -> objects
    std::vector<Counter> flags, bulbs;                         // by number, those named
    std::vector<uint16_t> unprintedMessages;                   // no MES or MESSAGE names them
    std::vector<uint16_t> unusedWords;  // positions of words no entry or object uses
};

inline constexpr size_t SizedTexts = 10;

GameIndex MakeIndex(const GameDatabase& db);

// The index as text (game bytes; sections headed by a line ending in ':') and as JSON.
std::string FormatText(const GameDatabase& db, const GameIndex& index);
std::string FormatJson(const GameDatabase& db, const GameIndex& index);

}  // namespace vm::index
