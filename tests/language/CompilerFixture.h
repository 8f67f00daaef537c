// A small game for the compiler and listing tests: location 5 and 7, message 12, internal
// message 3, object 3, table 1, and a few words of each operand type.
#pragma once

#include "database/GameDatabase.h"

namespace vm::testing {

inline void FillSmallGame(GameDatabase& db) {
    db.Locations.AddLocation(5, "Hall", ExitArray{});
    db.Locations.AddLocation(7, "Yard", ExitArray{});
    db.Messages.MessageList.push_back({12, "Hello"});
    db.IntMessages.AddMessage(3, "Ok.");
    db.Objects.Add(3, 5, 9, 4, 1, 0, "a lamp", "A lamp is here.", false, false, false, 0, "");
    MGameTable table;
    table.Number = 1;
    db.Tables.AppendTable(table);
    db.Vocabulary.AddWord("TAKE", "Verb", "20");
    db.Vocabulary.AddWord("LAMP", "Noun", "9");
    db.Vocabulary.AddWord("RED", "Adjective", "4");
    db.Vocabulary.AddWord("QUICKLY", "Adverb", "6");
    db.Vocabulary.AddWord("IN", "Preposition", "8");
}

}  // namespace vm::testing
