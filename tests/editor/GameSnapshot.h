// Everything a change to the game may touch, in a form that can be compared: every store's file
// bytes, the current table and the objects' current locations.
#pragma once

#include <string>
#include <vector>

#include "database/GameDatabase.h"

namespace vm::testing {

struct GameSnapshot {
    std::string settings, vocabulary, locations, objects, messages, intMessages, tables;
    uint16_t currentTable = 0;
    std::vector<uint16_t> objectLocations;
    bool operator==(const GameSnapshot&) const = default;
};

inline GameSnapshot Snap(const GameDatabase& db) {
    GameSnapshot s{db.Settings.Save(), db.Vocabulary.Save(),   db.Locations.Save(),
                   db.Objects.Save(),  db.Messages.Save(),     db.IntMessages.Save(),
                   db.Tables.Save(),   db.Tables.CurrentTable, {}};
    for (uint16_t i = 0; i < db.Objects.Count(); ++i)
        s.objectLocations.push_back(db.Objects.ObjectAt(i)->Location);
    return s;
}

}  // namespace vm::testing
