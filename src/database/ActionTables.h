// The action tables: numbered lists of entries keyed by verb and noun, each holding compiled
// condacts, and the binary file Project.Tab. Tables and entries stay in the order they were
// loaded or added until SortTables (run by the editor after each entry it adds).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/Types.h"

namespace vm {

inline constexpr size_t MaxEntriesPerTable = 65500;
inline constexpr size_t MaxCondActsPerEntry = 65500;

struct MGameCondAct {
    int32_t Opcode = 0;  // 1..32 conditions, 101..164 actions
    uint16_t Data1 = 0;
    uint16_t Data2 = 0;
    bool operator==(const MGameCondAct&) const = default;
};

struct MGameTableEntry {
    std::vector<MGameCondAct> TableEntry;
    uint16_t Verb = 0;  // 0 "*", 65535 "#"
    uint16_t Noun = 0;
    uint16_t CondActCount() const { return static_cast<uint16_t>(TableEntry.size()); }
    bool operator==(const MGameTableEntry&) const = default;
};

struct MGameTable {
    std::vector<MGameTableEntry> Table;
    uint16_t Number = 0;
    uint16_t EntryCount() const { return static_cast<uint16_t>(Table.size()); }
};

// Shown by the editor for a table's number.
std::string TableUsage(uint16_t number);

// Results of ActionTableStore::DeleteEntryAt.
enum class DeleteEntryResult : int { Deleted = 0, NoTable = -1, NoEntry = -2 };

class ActionTableStore {
  public:
    std::vector<MGameTable> ActionTables;
    uint16_t CurrentTable = 0;  // 0 none; may name a deleted table

    uint16_t Count() const { return static_cast<uint16_t>(ActionTables.size()); }
    uint16_t TableCount() const { return Count(); }  // the older spelling of Count
    MGameTable& TableAt(uint16_t index) { return ActionTables[index]; }
    const MGameTable& TableAt(uint16_t index) const { return ActionTables[index]; }
    uint16_t FindTable(uint16_t number) const;  // first match; NoneIndex
    uint16_t FirstFreeTableNumber() const;      // NoneIndex when all are used
    void AppendTable(MGameTable table);
    void DeleteTableAt(uint16_t index);
    static bool AppendEntry(MGameTable& table, MGameTableEntry entry);
    static bool AppendCondAct(MGameTableEntry& entry, MGameCondAct condact);
    // Lookups in the current table by exact keys ("*" matches only "*"); n counts from 1.
    uint16_t CountEntries(uint16_t verb, uint16_t noun) const;
    const MGameTableEntry* GetEntryFromVerbAndNoun(uint16_t verb, uint16_t noun, uint16_t n) const;
    void DeleteEntry(uint16_t verb, uint16_t noun, uint16_t n);  // moves the table to the end
    DeleteEntryResult DeleteEntryAt(uint16_t tableIndex, uint16_t entryIndex);
    void SortTables();
    void Clear() {
        ActionTables.clear();
        CurrentTable = 0;
    }

    // Replaces the store; the first table is current. Entries and condacts beyond 65,500 are
    // dropped and reported in `dropped`.
    LoadStatus Load(std::string_view bytes);
    std::string Save() const;
};

}  // namespace vm
