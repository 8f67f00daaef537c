// Building action tables in test games.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "database/GameDatabase.h"

namespace vm::testing {

// Appends an entry to table `table` of `db`, creating the table when needed.
inline void AppendEntry(GameDatabase& db, uint16_t table, uint16_t verb, uint16_t noun,
                        std::vector<MGameCondAct> condacts) {
    uint16_t index = db.Tables.FindTable(table);
    if (index == NoneIndex) {
        MGameTable t;
        t.Number = table;
        db.Tables.AppendTable(std::move(t));
        index = db.Tables.FindTable(table);
    }
    MGameTableEntry e;
    e.Verb = verb;
    e.Noun = noun;
    e.TableEntry = std::move(condacts);
    db.Tables.TableAt(index).Table.push_back(std::move(e));
}

}  // namespace vm::testing
