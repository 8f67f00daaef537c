/*
 * Checks MGameObject, which holds game objects in number order with no number twice, and the
 * binary records it loads and saves. Small helpers make one-object files through Save, and the
 * tests join, cut or patch those bytes before giving them to Load. A damaged record stops the load
 * with an error, while skipped objects and shortened fields are counted by kind and the load goes
 * on. Later tests cover adding, inserting, lookup and the full store.
 */
#include <gtest/gtest.h>

#include "Bytes.h"
#include "database/Objects.h"

namespace vm {
namespace {

using testing::Bytes;

// The start location comes last here but second in Add, so that noun and adjective can be given
// without it. The short name is made from the number.
AddObjectResult AddSimple(MGameObject& s, uint16_t number, uint16_t noun = 0,
                          uint16_t adjective = 0, uint16_t start = 0) {
    return s.Add(number, start, noun, adjective, 0, 0, "obj" + std::to_string(number), "", false,
                 false, false, 0, "");
}

std::vector<uint16_t> Numbers(const MGameObject& s) {
    std::vector<uint16_t> out;
    for (uint16_t i = 0; i < s.Count(); ++i) out.push_back(s.ObjectAt(i)->Number);
    return out;
}

// The name is set after adding, through the pointer from FindByNumber, because AddSimple picks its
// own. With the one-letter default name each file is 21 bytes long, whatever the number.
std::string OneObjectFile(uint16_t number, const std::string& name = "X") {
    MGameObject s;
    AddSimple(s, number);
    s.FindByNumber(number)->ShortName = name;
    return s.Save();
}

TEST(ObjectsFile, RecordLayoutIsByteExact) {
    MGameObject s;
    ASSERT_EQ(s.Add(0x0102, 65511, 3, 4, 0x0506, 7, "lamp", "A lamp", true, false, true, 2, "ok"),
              AddObjectResult::Added);
    // Number 0x0102, two texts each ended by 0x1A, then five 16-bit numbers: the start location
    // 65511 (0xFFE7, stored as E7 FF), noun, adjective, weight 0x0506 and the 7. Three flag bytes,
    // the description length, the description and a zero byte close the record.
    const std::string expected = Bytes(
        {0x02, 0x01, 'l', 'a', 'm',  'p',  0x1A, 'A', ' ', 'l', 'a', 'm', 'p', 0x1A, 0xE7, 0xFF,
         3,    0,    4,   0,   0x06, 0x05, 7,    0,   1,   0,   1,   2,   0,   'o',  'k',  0});
    EXPECT_EQ(s.Save(), expected);
    EXPECT_EQ(s.LocationOf(0x0102), 65511);  // Location starts at the starting location

    MGameObject back;
    ASSERT_TRUE(back.Load(expected).Complete());
    const GameObject* o = back.FindByNumber(0x0102);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->PresentString, "A lamp");
    EXPECT_EQ(o->Weight, 0x0506);
    EXPECT_TRUE(o->Container);
    EXPECT_FALSE(o->Wearable);
    EXPECT_EQ(o->Description, "ok");
    EXPECT_EQ(back.Save(), expected);
}

TEST(ObjectsFile, LoadSortsDropsDuplicatesAndKeepsTheFirst) {
    // The second object 4 is the fourth record, and the report counts records in file order,
    // before any sorting.
    const std::string file = OneObjectFile(7) + OneObjectFile(4, "first") + OneObjectFile(2) +
                             OneObjectFile(4, "second") + OneObjectFile(5);
    MGameObject s;
    const LoadStatus st = s.Load(file);
    ASSERT_TRUE(st.ok);
    EXPECT_EQ(st.dropped,
              (std::vector<std::string>{
                  "1 object whose number was already used was skipped (at object record 4)"}));
    EXPECT_EQ(Numbers(s), (std::vector<uint16_t>{2, 4, 5, 7}));
    EXPECT_EQ(s.FindByNumber(4)->ShortName, "first");
    EXPECT_EQ(s.Save(),
              OneObjectFile(2) + OneObjectFile(4, "first") + OneObjectFile(5) + OneObjectFile(7));
}

// Loading into a store that already holds objects keeps them and places the new ones among them.
TEST(ObjectsFile, LoadIntoAFilledStoreKeepsWhatWasThereAndSorts) {
    MGameObject s;
    ASSERT_EQ(s.Add(4, 0, 0, 0, 0, 0, "held", "", false, false, false, 0, ""),
              AddObjectResult::Added);
    // The held object 4 is there first, so the file's own 4 is the one skipped.
    const LoadStatus st = s.Load(OneObjectFile(6) + OneObjectFile(4, "file") + OneObjectFile(1));
    ASSERT_TRUE(st.ok);
    EXPECT_EQ(st.dropped,
              (std::vector<std::string>{
                  "1 object whose number was already used was skipped (at object record 2)"}));
    EXPECT_EQ(Numbers(s), (std::vector<uint16_t>{1, 4, 6}));
    EXPECT_EQ(s.FindByNumber(4)->ShortName, "held");
}

TEST(ObjectsFile, LoadCutsNamesAndReadsOnlyByteOneAsYes) {
    // The names are 60 and 120 characters long. Ten zero bytes fill the five numbers, the flags
    // are 2, 1 and 0xFF, and a description length of 0 with its closing zero byte ends the record.
    std::string file = Bytes({1, 0}) + std::string(60, 'n') + Bytes({0x1A}) +
                       std::string(120, 'p') + Bytes({0x1A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
                       Bytes({2, 1, 0xFF, 0, 0, 0});
    MGameObject s;
    const LoadStatus st = s.Load(file);
    ASSERT_TRUE(st.ok);
    EXPECT_EQ(st.dropped,
              (std::vector<std::string>{
                  "1 short name longer than 50 characters was cut to its first 50 (at object "
                  "record 1)",
                  "1 present string longer than 100 characters was cut to its first 100 (at "
                  "object record 1)"}));
    const GameObject* o = s.ObjectAt(0);
    EXPECT_EQ(o->ShortName, std::string(50, 'n'));
    EXPECT_EQ(o->PresentString, std::string(100, 'p'));
    EXPECT_FALSE(o->Container);
    // Only the middle flag byte is exactly 1. Other values that are not zero read as no, so saving
    // would write them as 0.
    EXPECT_TRUE(o->Wearable);
    EXPECT_FALSE(o->Invisible);
    EXPECT_EQ(o->DescriptionLength, 0);
    EXPECT_EQ(o->Description, "");
    // An empty description is written as its length 0 and one zero byte.
    EXPECT_EQ(s.Save().substr(s.Save().size() - 3), Bytes({0, 0, 0}));
}

TEST(ObjectsFile, DamagedFilesStopTheLoadAndKeepEarlierObjects) {
    const std::string good = OneObjectFile(1);
    std::string overLong = OneObjectFile(2);
    // The record ends with two length bytes and a zero byte, so the length sits at size - 3 and
    // size - 2. 32001 is 0x7D01, giving 01 and 7D.
    overLong[overLong.size() - 3] = static_cast<char>(32001 & 0xFF);
    overLong[overLong.size() - 2] = static_cast<char>(32001 >> 8);
    // Enough bytes follow to fill the stated length. The load therefore fails on the length itself
    // and not on the end of the file.
    overLong += std::string(32001, 'd');
    struct Case {
        std::string file;
        // The three cut files end inside the number, just before the closing zero byte, and inside
        // the noun. The closing byte is required even when the description is empty.
        const char* mentions;
    } cases[] = {
        {good + good.substr(0, 1), "record 2"},
        {good + good.substr(0, good.size() - 1), "record 2"},
        {good + good.substr(0, 8), "record 2"},
        {good + overLong, "32001"},
    };
    for (const auto& c : cases) {
        MGameObject s;
        const LoadStatus st = s.Load(c.file);
        EXPECT_FALSE(st.ok);
        EXPECT_NE(st.error.find(c.mentions), std::string::npos) << st.error;
        EXPECT_EQ(Numbers(s), std::vector<uint16_t>{1});
    }
}

// Every kind of skipped or cut object is one sentence with its count and the first record; the
// rest of the file is read, and what was counted stays reported when an error follows.
TEST(ObjectsFile, WhatTheLoadSkipsIsReportedOncePerKind) {
    // Record 2 repeats number 1, so each later number n sits in record n + 1. The store is full
    // after 65500, which makes 65501 in record 65502 the first one beyond it, and 65502 the
    // second.
    std::string full = OneObjectFile(1) + OneObjectFile(1, "again");
    for (uint32_t n = 2; n <= MaxNumber + 2; ++n) full += OneObjectFile(static_cast<uint16_t>(n));
    std::string unclosed = OneObjectFile(3) + OneObjectFile(1) + OneObjectFile(2);
    unclosed[unclosed.size() - 1] = 'x';  // where the zero byte after the description belongs
    // All three records have the same size, so this is the last byte of the first record. Together
    // with the line above, records 1 and 3 are patched.
    unclosed[OneObjectFile(3).size() - 1] = '\1';
    const std::string good = OneObjectFile(1);
    struct Case {
        std::string file;
        // The sentences don't follow the order of places in the file: the first case names record
        // 65502 before record 2.
        std::vector<std::string> dropped;
        size_t count;
        bool ok = true;
    } cases[] = {
        {full,
         {"2 objects beyond the 65500 the store can hold were skipped (the first at object "
          "record 65502)",
          "1 object whose number was already used was skipped (at object record 2)"},
         MaxNumber},
        {unclosed,
         {"2 descriptions were followed by a byte other than zero, which was dropped (the first "
          "at object record 1)"},
         3},
        {good + good + good + good.substr(0, 5),
         {"2 objects whose numbers were already used were skipped (the first at object record "
          "2)"},
         1,
         false},
    };
    for (const auto& c : cases) {
        MGameObject s;
        const LoadStatus st = s.Load(c.file);
        EXPECT_EQ(st.ok, c.ok);
        EXPECT_EQ(st.dropped, c.dropped);
        EXPECT_FALSE(st.Complete());
        EXPECT_EQ(s.Count(), c.count);
    }
    MGameObject s;
    s.Load(unclosed);
    // The patched bytes are not kept: each record is saved with its zero byte again, in number
    // order.
    EXPECT_EQ(s.Save(), OneObjectFile(1) + OneObjectFile(2) + OneObjectFile(3));
}

TEST(Objects, AddRefusesTakenNumbersAndAFullStore) {
    MGameObject s;
    EXPECT_EQ(s.NextFreeNumber(), 1);
    EXPECT_EQ(AddSimple(s, 4), AddObjectResult::Added);
    EXPECT_EQ(AddSimple(s, 1), AddObjectResult::Added);
    EXPECT_EQ(AddSimple(s, 2), AddObjectResult::Added);
    EXPECT_EQ(AddSimple(s, 2), AddObjectResult::NumberTaken);
    EXPECT_EQ(Numbers(s), (std::vector<uint16_t>{1, 2, 4}));
    // The lowest gap is the answer, not the highest number plus one: 1, 2 and 4 are taken.
    EXPECT_EQ(s.NextFreeNumber(), 3);
    EXPECT_TRUE(s.Delete(2));
    EXPECT_FALSE(s.Delete(2));
    EXPECT_EQ(s.Count(), 2);

    MGameObject full;
    for (uint32_t n = 1; n <= MaxNumber; ++n) AddSimple(full, static_cast<uint16_t>(n));
    EXPECT_EQ(full.Count(), MaxNumber);
    // A store without a free number answers NoneIndex here, whereas LocationsStore answers 0.
    EXPECT_EQ(full.NextFreeNumber(), NoneIndex);
    EXPECT_EQ(AddSimple(full, 65501), AddObjectResult::StoreFull);
    // Number 1 is taken too, but a full store is reported first, so StoreFull says nothing about
    // whether the number is in use.
    EXPECT_EQ(AddSimple(full, 1), AddObjectResult::StoreFull);
}

TEST(Objects, InsertPutsAnObjectBackWithItsCurrentLocation) {
    MGameObject s;
    s.Add(4, 1, 0, 0, 0, 0, "four", "", false, false, false, 0, "");
    GameObject two;
    two.Number = 2;
    two.StartLocation = 5;
    // Insert keeps the Location it is given, unlike Add, which starts an object at its start
    // location. An object put back thus stays where it was during play.
    two.Location = LocCarried;
    EXPECT_TRUE(s.Insert(two));
    EXPECT_FALSE(s.Insert(two));
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.ObjectAt(0)->Number, 2);
    EXPECT_EQ(s.LocationOf(2), LocCarried);
}

TEST(Objects, LookupsByNounAdjectiveAndLocation) {
    MGameObject s;
    AddSimple(s, 1, 5, 0);
    AddSimple(s, 2, 5, 3);
    AddSimple(s, 3, 6, 3);
    // The answer is an object number, not an index: object 1 sits at index 0. Adjective 0 has to
    // match as well and doesn't stand for any adjective.
    EXPECT_EQ(s.FindByNounAndAdjective(5, 0), 1);
    EXPECT_EQ(s.FindByNounAndAdjective(5, 3), 2);
    EXPECT_EQ(s.FindByNounAndAdjective(6, 4), NoneIndex);
    EXPECT_EQ(s.LocationOf(9), NoneIndex);
    s.SetLocation(9, 1);  // no such object: nothing happens
    s.SetLocation(3, LocWorn);
    EXPECT_EQ(s.LocationOf(3), LocWorn);
    EXPECT_EQ(s.FindByNumber(9), nullptr);
    EXPECT_EQ(s.ObjectAt(3), nullptr);
    s.ClearNoun(0);
    // ClearNoun and ClearAdjective take an index. Index 1 is object 2, whose adjective was 3.
    s.ClearAdjective(1);
    EXPECT_EQ(s.ObjectAt(0)->Noun, 0);
    EXPECT_EQ(s.ObjectAt(1)->Adjective, 0);
}

TEST(ObjectsFile, ALargeUnsortedFileLoadsInNumberOrderWithoutDuplicates) {
    std::string file;
    for (uint32_t n = 6000; n >= 1; --n) file += OneObjectFile(static_cast<uint16_t>(n));
    // This copy follows 6000 records, so it is record 6001, and the earlier 77 with the name "X"
    // stays.
    file += OneObjectFile(77, "again");
    MGameObject s;
    const LoadStatus st = s.Load(file);
    ASSERT_TRUE(st.ok);
    EXPECT_EQ(st.dropped, (std::vector<std::string>{"1 object whose number was already used was "
                                                    "skipped (at object record 6001)"}));
    ASSERT_EQ(s.Count(), 6000);
    for (uint16_t i = 0; i < s.Count(); ++i) ASSERT_EQ(s.ObjectAt(i)->Number, i + 1);
    EXPECT_EQ(s.FindByNumber(77)->ShortName, "X");
}

}  // namespace
}  // namespace vm
