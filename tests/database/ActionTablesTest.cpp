/*
 * Checks the store of action tables in its binary file form and in memory. Small builders make
 * entries and tables, AppendTable puts them in a store, and the tests then save, load, sort,
 * search or delete and read the result back. Some files are cut short or built byte by byte to
 * reach the limits. Two ways of addressing are in play: the lookups by verb and noun work in the
 * table whose number is in CurrentTable, while TableAt and DeleteEntryAt take positions counted
 * from 0.
 */
#include <gtest/gtest.h>

#include "Bytes.h"
#include "database/ActionTables.h"

namespace vm {
namespace {

using testing::Bytes;

MGameTableEntry Entry(uint16_t verb, uint16_t noun, std::vector<MGameCondAct> condacts = {}) {
    MGameTableEntry e;
    e.Verb = verb;
    e.Noun = noun;
    e.TableEntry = std::move(condacts);
    return e;
}

MGameTable Table(uint16_t number, std::vector<MGameTableEntry> entries = {}) {
    MGameTable t;
    t.Number = number;
    t.Table = std::move(entries);
    return t;
}

// Lists the numbers in store order, not sorted, so that a test can see tables move.
std::vector<uint16_t> TableNumbers(const ActionTableStore& s) {
    std::vector<uint16_t> out;
    for (const auto& t : s.ActionTables) out.push_back(t.Number);
    return out;
}

TEST(TablesFile, OneEntryTable3Is15Bytes) {
    ActionTableStore s;
    s.AppendTable(Table(3, {Entry(0, 0, {{114, 0, 0}})}));
    // Numbers are stored low byte first: table number 3, entry count 1, verb 0, noun 0, condact
    // count 1, then the opcode 114 (0x72) in one byte and two parameters of two bytes each. That
    // is five numbers of 2 bytes plus a 5-byte condact, 15 in all.
    const std::string expected = Bytes(
        {0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x72, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(s.Save(), expected);
    EXPECT_EQ(ActionTableStore().Save(), "");
}

TEST(TablesFile, RoundTripKeepsFileOrderAndMakesTheFirstTableCurrent) {
    ActionTableStore s;
    s.AppendTable(Table(7, {Entry(65535, 5, {{146, 0x1234, 2}, {1, 3, 0}}), Entry(0, 0)}));
    s.AppendTable(Table(2));
    s.AppendTable(Table(4, {Entry(9, 9, {{164, 65535, 65535}})}));
    const std::string file = s.Save();
    // Offset 10 is the first opcode: 4 bytes of table number and entry count, then 6 of verb, noun
    // and condact count.
    EXPECT_EQ(static_cast<uint8_t>(file[10]), 0x92);  // TABLE is the one opcode byte 0x92

    ActionTableStore back;
    // A stale number that loading must replace with that of the first table in the file, 7, and
    // not with the lowest, 2.
    back.CurrentTable = 99;
    ASSERT_TRUE(back.Load(file).Complete());
    EXPECT_EQ(TableNumbers(back), (std::vector<uint16_t>{7, 2, 4}));
    EXPECT_EQ(back.CurrentTable, 7);
    EXPECT_EQ(back.TableAt(0).Table[0].TableEntry[0], (MGameCondAct{146, 0x1234, 2}));
    EXPECT_EQ(back.TableAt(0).EntryCount(), 2);
    EXPECT_EQ(back.Save(), file);

    ActionTableStore empty;
    ASSERT_TRUE(empty.Load("").ok);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.CurrentTable, 0);
}

TEST(TablesFile, ACutOffTableIsDroppedAndEarlierTablesStay) {
    ActionTableStore s;
    s.AppendTable(Table(1, {Entry(1, 2, {{114, 0, 0}})}));
    s.AppendTable(Table(2, {Entry(3, 4, {{114, 0, 0}, {101, 5, 0}})}));
    const std::string file = s.Save();
    // The first table takes 4 bytes of header, 6 of entry keys and count and 5 for its one
    // condact. The cuts then fall inside the second table's number, its entry count, its noun,
    // between the parameters of its first condact, and one byte before the end.
    const size_t second = 15;
    for (size_t cut : {second + 1, second + 3, second + 7, second + 13, file.size() - 1}) {
        ActionTableStore t;
        const LoadStatus st = t.Load(file.substr(0, cut));
        EXPECT_FALSE(st.ok) << cut;
        EXPECT_NE(st.error.find("table record 2"), std::string::npos) << st.error;
        EXPECT_EQ(TableNumbers(t), std::vector<uint16_t>{1}) << cut;
    }
    // A count far beyond the bytes that follow is a cut-off file, not a huge allocation.
    ActionTableStore hostile;
    EXPECT_FALSE(hostile.Load(Bytes({1, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF})).ok);
}

// Writes the low byte first, as the file format does: 65502 is 0xFFDE and becomes DE FF.
std::string U16(uint32_t n) {
    return {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF)};
}

// An entry's keys and condact count followed by that many DONE condacts.
std::string EntryBytes(uint32_t condacts) {
    std::string out = U16(1) + U16(2) + U16(condacts);
    for (uint32_t c = 0; c < condacts; ++c) out += Bytes({114, 0, 0, 0, 0});
    return out;
}

// Entries and condacts beyond 65,500 are dropped, counted once per kind, and the rest of the
// file still loads; the condacts of an entry dropped whole are not counted again.
TEST(TablesFile, EntriesAndCondactsBeyond65500AreReported) {
    std::string file = U16(5) + U16(65502);
    // Only entry 65501 has condacts, one more than an entry may hold. The entry is itself beyond
    // the limit and is dropped whole, so its extra condact must not appear in the report.
    for (uint32_t e = 1; e <= 65502; ++e) file += EntryBytes(e == 65501 ? 65501 : 0);
    // The second entry has 65503 condacts, so numbers 65501 to 65503 are the three reported as
    // skipped.
    file += U16(6) + U16(2) + EntryBytes(1) + EntryBytes(65503);
    // An empty table at the end shows that skipped data is still read past: if the reader lost its
    // place, table 7 would not come out right.
    file += U16(7) + U16(0);
    ActionTableStore s;
    const LoadStatus st = s.Load(file);
    // The two results differ on purpose: ok says that the file could be read to its end, Complete
    // also that nothing was dropped.
    EXPECT_TRUE(st.ok);
    EXPECT_FALSE(st.Complete());
    EXPECT_EQ(st.dropped,
              (std::vector<std::string>{
                  "2 entries beyond the 65500 a table can hold were skipped (the first at entry "
                  "65501 of table record 1)",
                  "3 condacts beyond the 65500 an entry can hold were skipped (the first at "
                  "condact 65501 of entry 2 of table record 2)"}));
    EXPECT_EQ(TableNumbers(s), (std::vector<uint16_t>{5, 6, 7}));
    EXPECT_EQ(s.TableAt(0).EntryCount(), 65500);
    EXPECT_EQ(s.TableAt(1).Table[1].CondActCount(), 65500);

    // Counted drops are still reported when the file then turns out cut off.
    ActionTableStore cut;
    // The missing byte is the high half of table 7's entry count, so that table is lost while the
    // drops found earlier stay in the report.
    const LoadStatus st2 = cut.Load(file.substr(0, file.size() - 1));
    EXPECT_FALSE(st2.ok);
    EXPECT_EQ(st2.dropped.size(), 2u);
    EXPECT_EQ(TableNumbers(cut), (std::vector<uint16_t>{5, 6}));
}

TEST(Tables, SortIsStableByVerbThenNoun) {
    ActionTableStore s;
    MGameTable t = Table(3);
    // Each entry's opcode is set to its index here, which makes the order of adding visible after
    // the sort. The two {7, 3} entries were added as 3 and 5 and must stay in that order. 65535
    // sorts as the highest number, for verbs and nouns alike.
    const std::pair<uint16_t, uint16_t> added[] = {{7, 0}, {0, 0},     {7, 65535},
                                                   {7, 3}, {65535, 5}, {7, 3}};
    for (size_t i = 0; i < std::size(added); ++i)
        ASSERT_TRUE(ActionTableStore::AppendEntry(
            t, Entry(added[i].first, added[i].second, {{static_cast<int32_t>(i), 0, 0}})));
    s.AppendTable(Table(9));
    s.AppendTable(std::move(t));
    s.AppendTable(Table(1));
    s.SortTables();
    EXPECT_EQ(TableNumbers(s), (std::vector<uint16_t>{1, 3, 9}));
    std::vector<std::tuple<uint16_t, uint16_t, int32_t>> order;
    for (const auto& e : s.TableAt(1).Table)
        order.emplace_back(e.Verb, e.Noun, e.TableEntry[0].Opcode);
    EXPECT_EQ(order,
              (std::vector<std::tuple<uint16_t, uint16_t, int32_t>>{
                  {0, 0, 1}, {7, 0, 0}, {7, 3, 3}, {7, 3, 5}, {7, 65535, 2}, {65535, 5, 4}}));
}

TEST(Tables, KeyLookupsCompareExactlyInTheCurrentTable) {
    ActionTableStore s;
    // Zero matches only zero here: {0, 0} finds two of these three entries and not {5, 6}, and the
    // equal key in table 2 is not counted.
    s.AppendTable(Table(1, {Entry(0, 0, {{1, 0, 0}}), Entry(5, 6), Entry(0, 0, {{2, 0, 0}})}));
    s.AppendTable(Table(2, {Entry(0, 0)}));
    s.AppendTable(Table(3));
    EXPECT_EQ(s.CountEntries(0, 0), 0);  // no current table
    s.CurrentTable = 1;
    EXPECT_EQ(s.CountEntries(0, 0), 2);
    // The third argument says which match is wanted, counted from 1. The second {0, 0} is the one
    // with opcode 2; asking for match 3 or 0 gives null.
    EXPECT_EQ(s.GetEntryFromVerbAndNoun(0, 0, 2)->TableEntry[0].Opcode, 2);
    EXPECT_EQ(s.GetEntryFromVerbAndNoun(0, 0, 3), nullptr);
    EXPECT_EQ(s.GetEntryFromVerbAndNoun(5, 6, 0), nullptr);

    s.DeleteEntry(0, 0, 3);  // no third match: nothing moves
    EXPECT_EQ(TableNumbers(s), (std::vector<uint16_t>{1, 2, 3}));
    // A deletion that finds its entry also moves the table to the end of the store. The entries
    // left are {5, 6} and the second {0, 0}, now at index 1.
    s.DeleteEntry(0, 0, 1);
    EXPECT_EQ(TableNumbers(s), (std::vector<uint16_t>{2, 3, 1}));
    EXPECT_EQ(s.TableAt(2).EntryCount(), 2);
    EXPECT_EQ(s.TableAt(2).Table[1].TableEntry[0].Opcode, 2);
    ActionTableStore reloaded;
    ASSERT_TRUE(reloaded.Load(s.Save()).ok);
    // The new order is saved with the file, so table 2 comes first and becomes current after
    // loading, although table 1 was current before.
    EXPECT_EQ(reloaded.CurrentTable, 2);
}

TEST(Tables, DeleteEntryAtAndNumbering) {
    ActionTableStore s;
    EXPECT_EQ(s.FirstFreeTableNumber(), 1);
    s.AppendTable(Table(1));
    s.AppendTable(Table(2, {Entry(1, 1)}));
    s.AppendTable(Table(3));
    // Both arguments are positions from 0, so with three tables 3 is just past the end, as entry 1
    // is in a table of one entry.
    EXPECT_EQ(s.DeleteEntryAt(3, 0), DeleteEntryResult::NoTable);
    EXPECT_EQ(s.DeleteEntryAt(1, 1), DeleteEntryResult::NoEntry);
    EXPECT_EQ(s.DeleteEntryAt(1, 0), DeleteEntryResult::Deleted);
    // Deleting the last entry leaves the table in place, empty; only DeleteTableAt removes it.
    EXPECT_EQ(s.TableAt(1).EntryCount(), 0);
    EXPECT_EQ(s.FindTable(2), 1);
    s.DeleteTableAt(1);
    EXPECT_EQ(s.FindTable(2), NoneIndex);
    // The lowest gap is returned, not the number after the highest. Appending table 2 then puts it
    // at the end, since AppendTable does not sort.
    EXPECT_EQ(s.FirstFreeTableNumber(), 2);
    s.AppendTable(Table(2));
    EXPECT_EQ(TableNumbers(s), (std::vector<uint16_t>{1, 3, 2}));

    ActionTableStore full;
    // The counter is wider than a table number so that it can pass MaxNumber and end the loop.
    for (uint32_t n = 1; n <= MaxNumber; ++n) full.AppendTable(Table(static_cast<uint16_t>(n)));
    EXPECT_EQ(full.FirstFreeTableNumber(), NoneIndex);
}

TEST(Tables, AppendsStopAt65500) {
    MGameTableEntry e;
    for (size_t i = 0; i < MaxCondActsPerEntry; ++i)
        ASSERT_TRUE(ActionTableStore::AppendCondAct(e, {114, 0, 0}));
    // At the limit the append returns false and leaves the entry as it was, with 65500 condacts.
    EXPECT_FALSE(ActionTableStore::AppendCondAct(e, {114, 0, 0}));
    EXPECT_EQ(e.CondActCount(), 65500);
    MGameTable t;
    for (size_t i = 0; i < MaxEntriesPerTable; ++i)
        ASSERT_TRUE(ActionTableStore::AppendEntry(t, Entry(0, 0)));
    EXPECT_FALSE(ActionTableStore::AppendEntry(t, Entry(0, 0)));
    EXPECT_EQ(TableUsage(1), "Usage : Before User Input");
    EXPECT_EQ(TableUsage(2), "Usage : After User Input");
    EXPECT_EQ(TableUsage(3), "Usage : Normal");
    EXPECT_EQ(TableUsage(4), "Usage : User-Defined");
}

}  // namespace
}  // namespace vm
