// The action tables store and Project.Tab.
#include "database/ActionTables.h"

#include <algorithm>

#include "database/ByteIO.h"
#include "database/DropTally.h"
#include "database/StoreOrder.h"

namespace vm {

// Keeps the numbered tables in one vector and turns them into a flat byte string and back. The
// lookups by verb and noun go through CurrentTable, which holds a table's number and not its
// position, so it survives the reordering that deletes and sorts cause. Load builds its tables
// through the append functions, whose limits keep the entry and condact counts within the 16-bit
// fields that Save writes.
std::string TableUsage(uint16_t number) {
    switch (number) {
        case 1:
            return "Usage : Before User Input";
        case 2:
            return "Usage : After User Input";
        case 3:
            return "Usage : Normal";
        default:
            return "Usage : User-Defined";
    }
}

uint16_t ActionTableStore::FindTable(uint16_t number) const {
    // When two tables share a number the one nearer the front wins, so moving a table can change
    // which of them a number finds.
    for (size_t i = 0; i < ActionTables.size(); ++i)
        if (ActionTables[i].Number == number) return static_cast<uint16_t>(i);
    return NoneIndex;
}

uint16_t ActionTableStore::FirstFreeTableNumber() const {
    return LowestFreeNumber(ActionTables, NoneIndex);
}

// Checks neither the number nor the length of the list; Load tests the length itself before it
// reads a record.
void ActionTableStore::AppendTable(MGameTable table) {
    ActionTables.push_back(std::move(table));
}

// Later tables move down one position, so indexes held by a caller go stale.
void ActionTableStore::DeleteTableAt(uint16_t index) {
    if (index < ActionTables.size()) ActionTables.erase(ActionTables.begin() + index);
}

// The entry is taken by value, so one that is refused is gone for a caller that moved it in.
bool ActionTableStore::AppendEntry(MGameTable& table, MGameTableEntry entry) {
    if (table.Table.size() >= MaxEntriesPerTable) return false;
    table.Table.push_back(std::move(entry));
    return true;
}

bool ActionTableStore::AppendCondAct(MGameTableEntry& entry, MGameCondAct condact) {
    if (entry.TableEntry.size() >= MaxCondActsPerEntry) return false;
    entry.TableEntry.push_back(condact);
    return true;
}

uint16_t ActionTableStore::CountEntries(uint16_t verb, uint16_t noun) const {
    const uint16_t t = FindTable(CurrentTable);
    if (t == NoneIndex) return 0;
    uint16_t count = 0;
    for (const auto& e : ActionTables[t].Table)
        if (e.Verb == verb && e.Noun == noun) ++count;
    return count;
}

// The result points into the table's own vector: adding, deleting or sorting entries can
// invalidate it. With keys (1,2), (3,4), (1,2), asking for (1,2) with n = 2 gives the third entry.
const MGameTableEntry* ActionTableStore::GetEntryFromVerbAndNoun(uint16_t verb, uint16_t noun,
                                                                 uint16_t n) const {
    const uint16_t t = FindTable(CurrentTable);
    if (t == NoneIndex || n == 0) return nullptr;
    uint16_t seen = 0;
    for (const auto& e : ActionTables[t].Table)
        if (e.Verb == verb && e.Noun == noun && ++seen == n) return &e;
    return nullptr;
}

void ActionTableStore::DeleteEntry(uint16_t verb, uint16_t noun, uint16_t n) {
    const uint16_t t = FindTable(CurrentTable);
    if (t == NoneIndex || n == 0) return;
    auto& entries = ActionTables[t].Table;
    uint16_t seen = 0;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->Verb == verb && it->Noun == noun && ++seen == n) {
            entries.erase(it);
            // The table leaves its place and goes to the end of the store.
            MGameTable moved = std::move(ActionTables[t]);
            // Deleting from table 2 of 1, 2, 3 leaves the order 1, 3, 2; positions after t shift
            // down by one.
            ActionTables.erase(ActionTables.begin() + t);
            ActionTables.push_back(std::move(moved));
            // The loop cannot go on: the iterator and the entries reference belong to a table that
            // has just been moved away.
            return;
        }
    }
}

// Works by position in any table, current or not, and leaves the table in its place, unlike
// DeleteEntry.
DeleteEntryResult ActionTableStore::DeleteEntryAt(uint16_t tableIndex, uint16_t entryIndex) {
    if (tableIndex >= ActionTables.size()) return DeleteEntryResult::NoTable;
    auto& entries = ActionTables[tableIndex].Table;
    if (entryIndex >= entries.size()) return DeleteEntryResult::NoEntry;
    entries.erase(entries.begin() + entryIndex);
    return DeleteEntryResult::Deleted;
}

void ActionTableStore::SortTables() {
    StableSortByNumber(ActionTables);
    for (auto& table : ActionTables)
        StableSortList(table.Table, [](const MGameTableEntry& a, const MGameTableEntry& b) {
            // Keys compare as unsigned numbers, so verb 0 sorts first and 65535 last; (2,5),
            // (1,9), (1,3) become (1,3), (1,9), (2,5).
            return a.Verb != b.Verb ? a.Verb < b.Verb : a.Noun < b.Noun;
        });
}

// A failed load keeps the tables completed before the bad record. Empty input gives an empty store
// and no error.
LoadStatus ActionTableStore::Load(std::string_view bytes) {
    Clear();
    // Entries and condacts beyond 65,500 are refused by the appends and dropped; the load
    // counts them and goes on with the rest of the file.
    DropTally entriesBeyond("entry beyond the 65500 a table can hold was skipped",
                            "entries beyond the 65500 a table can hold were skipped");
    DropTally condactsBeyond("condact beyond the 65500 an entry can hold was skipped",
                             "condacts beyond the 65500 an entry can hold were skipped");
    ByteReader in(bytes);
    RecordPlace place{"table"};
    // Reading sits in a lambda so that its early returns still pass through the two reports below.
    const auto read = [&]() -> LoadStatus {
        while (!in.AtEnd()) {
            place.Next(in);
            const auto cutOff = [&](const std::string& where) {
                return place.CutOff(where + "; that table was dropped");
            };
            if (ActionTables.size() >= MaxListLength)
                return place.Beyond("tables the store can hold");
            uint16_t number, entryCount;
            if (!in.ReadU16(number) || !in.ReadU16(entryCount))
                return cutOff("inside its number and entry count");
            MGameTable table;
            table.Number = number;
            // Never trust a count beyond what the remaining bytes can hold.
            table.Table.reserve(std::min<size_t>(entryCount, in.Remaining() / 6));
            for (uint32_t e = 0; e < entryCount; ++e) {
                const auto which = [e] { return "entry " + std::to_string(e + 1); };
                MGameTableEntry entry;
                uint16_t condactCount;
                if (!in.ReadU16(entry.Verb) || !in.ReadU16(entry.Noun) || !in.ReadU16(condactCount))
                    return cutOff("inside the keys of " + which());
                // Each condact takes 5 bytes: a count of 60000 with 20 bytes left reserves room
                // for 4.
                entry.TableEntry.reserve(std::min<size_t>(condactCount, in.Remaining() / 5));
                // The condacts of an entry that is dropped whole are not counted again.
                const bool entryFits = table.Table.size() < MaxEntriesPerTable;
                // Condacts are read even when the entry is full, because the next entry starts
                // only after the last of them.
                for (uint32_t c = 0; c < condactCount; ++c) {
                    uint8_t opcode;
                    MGameCondAct condact;
                    if (!in.ReadU8(opcode) || !in.ReadU16(condact.Data1) ||
                        !in.ReadU16(condact.Data2))
                        return cutOff("inside condact " + std::to_string(c + 1) + " of " + which());
                    condact.Opcode = opcode;
                    if (!AppendCondAct(entry, condact) && entryFits)
                        condactsBeyond.Add([&] {
                            return "condact " + std::to_string(c + 1) + " of " + which() + " of " +
                                   place.Name();
                        });
                }
                if (!AppendEntry(table, std::move(entry)))
                    entriesBeyond.Add([&] { return which() + " of " + place.Name(); });
            }
            // The table joins the store only once its whole record is read, so a cut-off leaves no
            // partial table behind.
            AppendTable(std::move(table));
            // Zero means no current table, so numbers 0, 4, 2 make table 4 current.
            if (CurrentTable == 0) CurrentTable = number;
        }
        return {};
    };
    LoadStatus status = read();
    entriesBeyond.ReportTo(status);
    condactsBeyond.ReportTo(status);
    return status;
}

std::string ActionTableStore::Save() const {
    // This sum must match the writes below byte for byte, since the pointer is not checked against
    // the end. A table with one entry of two condacts takes 4 + 6 + 10 = 20 bytes.
    size_t size = 0;
    for (const auto& t : ActionTables) {
        size += 4;
        for (const auto& e : t.Table) size += 6 + 5 * e.TableEntry.size();
    }
    // Every byte of the file is known here, so it is written in place rather than appended.
    std::string out(size, '\0');
    char* p = out.data();
    // Low byte first, as ReadU16 expects: 0x0102 is written as 02 01.
    const auto put16 = [&p](uint16_t v) {
        *p++ = static_cast<char>(v & 0xFF);
        *p++ = static_cast<char>(v >> 8);
    };
    for (const auto& t : ActionTables) {
        put16(t.Number);
        put16(t.EntryCount());
        for (const auto& e : t.Table) {
            put16(e.Verb);
            put16(e.Noun);
            put16(e.CondActCount());
            // The opcode is an int in memory but one byte in the file, so only values from 0 to
            // 255 survive a save and load.
            for (const auto& c : e.TableEntry) {
                *p++ = static_cast<char>(c.Opcode & 0xFF);
                put16(c.Data1);
                put16(c.Data2);
            }
        }
    }
    return out;
}

}  // namespace vm
