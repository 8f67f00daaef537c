// The game checker on a tiny game: two rooms joined north and south, a brass lamp, one
// message and one entry (GET LAMP). The game as built has nothing to report; each case
// changes one thing and expects exactly the lines the checker then writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "authoring/CheckRuns.h"
#include "authoring/Checker.h"
#include "language/Catalogue.h"

namespace vm::check {
namespace {

// The values are part of what the cases check: 20, 30 and 50 appear as plain numbers in entry
// texts and expected lines. They differ from one another, so a value used as the wrong type of
// word, such as Lamp as a verb key, finds no word. INTO is not in the tiny game; the cases that
// need it add it.
enum : uint16_t { Get = 20, Lamp = 30, Brass = 40, Into = 50 };

// Entry text read without the compiler's checks, so that an entry may name what the game
// lacks: keywords and their data items, "?N" for a condact of opcode N.
MGameTableEntry Entry(uint16_t verb, uint16_t noun, const std::string& text) {
    // The text is read token by token, and each keyword takes its own numbers from the stream
    // before the next token is read. "GET 1 MES 1 DONE" gives three condacts: GET with Data1 1,
    // MES with Data1 1, and DONE without data.
    MGameTableEntry e;
    e.Verb = verb;
    e.Noun = noun;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        MGameCondAct c;
        if (token[0] == '?') {
            // "?77" becomes opcode 77 with its data items left at their defaults. No keyword
            // lookup is made, so this is how a case gets an opcode outside the language.
            c.Opcode = std::stoi(token.substr(1));
        } else {
            // A result of 0 is taken as an unknown keyword. The expectation then fails with the
            // token shown, so a misspelt condact in a case does not pass as opcode 0.
            c.Opcode = FindKeyword(token);
            EXPECT_NE(c.Opcode, 0) << token;
            // The count must match the numbers written in the text. With one too few, the read
            // would run into the next keyword, fail, and end the loop with the rest of the text
            // unread.
            const int count = DataItemCount(OperandCodeOf(c.Opcode));
            if (count >= 1) in >> c.Data1;
            if (count == 2) in >> c.Data2;
        }
        e.TableEntry.push_back(c);
    }
    return e;
}

// Exits are numbered from 1 and the array from 0, so {{1, 2}} stores 2 in e[0]: exit 1 leads to
// location 2. Exits not listed stay 0, which means no exit. An exit number of 0 in the list would
// write before the array.
ExitArray Exits(std::initializer_list<std::pair<int, uint16_t>> list) {
    ExitArray e{};
    for (const auto& [exit, to] : list) e[exit - 1] = to;
    return e;
}

// The object has no adjective. Its noun should be one the game knows, usually Lamp, unless a case
// wants the unnamed-object note as well.
void AddObject(GameDatabase& db, uint16_t number, const char* name, uint16_t start, uint16_t noun,
               bool container = false) {
    db.Objects.Add(number, start, noun, 0, 1, 0, name, "", container, false, false, 0, "");
}

// Finds the table or adds an empty one, so a case can name a table without first asking whether it
// exists. The index is looked up again after appending, so nothing here depends on where the new
// table was put.
MGameTable& Table(GameDatabase& db, uint16_t number) {
    uint16_t i = db.Tables.FindTable(number);
    if (i == NoneIndex) {
        db.Tables.AppendTable(MGameTable{{}, number});
        i = db.Tables.FindTable(number);
    }
    return db.Tables.TableAt(i);
}

// Everything reportable here is used by something else: NORTH and SOUTH by the exits, GET and LAMP
// by the entry, BRASS by the lamp, message 1 by MES 1. An unused word or message added here would
// put an extra note into the expected lines of the other tests. The game is returned by value, so
// a case can change it freely.
GameDatabase TinyGame() {
    GameDatabase db;
    db.Settings.StartLocation = 1;
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    db.Vocabulary.AddWord("SOUTH", "Noun", "2");
    db.Vocabulary.AddWord("GET", "Verb", std::to_string(Get));
    db.Vocabulary.AddWord("LAMP", "Noun", std::to_string(Lamp));
    db.Vocabulary.AddWord("BRASS", "Adjective", std::to_string(Brass));
    db.Vocabulary.AddWord("AND", "Conjunction", "1");
    db.Vocabulary.AddWord("THE", "Other", "1");
    // An exit's number is also the value of its direction noun: exit 1 is NORTH (noun 1) and exit
    // 2 is SOUTH (noun 2). The two exits lead to each other, so neither location is unreachable
    // and neither exit is one-way.
    db.Locations.AddLocation(1, "A hall.", Exits({{1, 2}}));
    db.Locations.AddLocation(2, "A yard.", Exits({{2, 1}}));
    db.Objects.Add(1, 1, Lamp, Brass, 1, 0, "a brass lamp", "", false, false, false, 0, "");
    db.Messages.MessageList.push_back({1, "Got it."});
    db.IntMessages.AddMessage(1, "Hello.");
    for (uint16_t t : {1, 2, 3}) Table(db, t);
    Table(db, 3).Table.push_back(Entry(Get, Lamp, "GET 1 MES 1 DONE"));
    return db;
}

// Keeps the order in which the checker returns its diagnostics, so the cases fix that order as
// well as the wording.
std::vector<std::string> Lines(const GameDatabase& db) {
    std::vector<std::string> lines;
    for (const Diagnostic& d : CheckGame(db)) lines.push_back(FormatDiagnostic(d));
    return lines;
}

// This is whatever entry stands first in table 3, which is GET LAMP only until a case inserts
// another in front of it. BeforeDone builds on it, so it must be called before such an insertion.
MGameTableEntry& GetLamp(GameDatabase& db) {
    return Table(db, 3).Table[0];
}

// The GET LAMP entry with `text` in place of its last condact.
void BeforeDone(GameDatabase& db, const std::string& text) {
    MGameTableEntry& e = GetLamp(db);
    // The keys 0 0 are placeholders; only the condacts of this entry are copied.
    const MGameTableEntry extra = Entry(0, 0, text);
    // The new condacts go in before the last one, which stays at the end. With "MES 40" the entry
    // becomes GET 1 MES 1 MES 40 DONE. The entry must hold at least one condact, or end() - 1
    // would lie before its start.
    e.TableEntry.insert(e.TableEntry.end() - 1, extra.TableEntry.begin(), extra.TableEntry.end());
}

// The lines are the whole output expected after the change, not a selection from it; an empty list
// means that the checker must stay silent.
struct Case {
    const char* name;
    std::function<void(GameDatabase&)> change;
    std::vector<std::string> lines;
};

// Each case starts from a fresh game, so changes do not add up and the order of the cases does not
// matter.
void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        GameDatabase db = TinyGame();
        c.change(db);
        EXPECT_EQ(Lines(db), c.lines) << c.name;
    }
}

// The text counts entries from 1, while Diagnostic::entry counts from 0. The prefix fits only
// while the entry is first in its table and keeps both of its keys.
constexpr const char* GetLampEntry = "Project.Tab: table 3, entry 1 (GET LAMP): ";

std::string InEntry(const std::string& rest) {
    return GetLampEntry + rest;
}

TEST(CheckerTest, tinyGameHasNothingToReport) {
    EXPECT_EQ(Lines(TinyGame()), std::vector<std::string>{});
}

// Many cases put a sound reference beside the broken one, such as MESSAGE 1 after MES 40, to show
// that only the broken one is reported. Word values are looked up by type: NOUN2 30 passes while
// ADJECT1 30 fails. Changing the verb key also leaves GET unused, hence the second line there; a
// changed noun key gives one line, because the lamp object still uses LAMP.
TEST(CheckerTest, errors) {
    ExpectCases({
        {"start 0",
         [](GameDatabase& db) { db.Settings.StartLocation = 0; },
         {"PROJECT.MSC: start location: error: the game has no start location (it is 0) "
          "[missing-start]"}},
        {"start missing",
         [](GameDatabase& db) { db.Settings.StartLocation = 9; },
         {"PROJECT.MSC: start location: error: the start location is 9, and there is no "
          "location 9 [missing-start]"}},
        {"exit to nowhere, also the fourteenth",
         [](GameDatabase& db) {
             // LocationAt takes a position, so 1 is location 2, and Exits[2] is its exit 3. Exit 2
             // still leads back to location 1, which keeps a one-way note out of the result.
             db.Locations.LocationAt(1).Exits[2] = 9;
             db.Locations.LocationAt(1).Exits[13] = 8;
         },
         {"Project.Loc: location 2: error: exit 3 leads to location 9, which does not exist "
          "[missing-exit-target]",
          "Project.Loc: location 2: error: exit 14 leads to location 8, which does not exist "
          "[missing-exit-target]"}},
        {"message",
         [](GameDatabase& db) { BeforeDone(db, "MES 40 MESSAGE 1"); },
         {InEntry("error: MES 40: there is no message 40 [missing-message]")}},
        {"locations: a missing one, the special ones, a container without its room",
         [](GameDatabase& db) {
             // No location 5 exists, and a container's contents are kept at the location of its
             // own number, so PUTIN 1 5 has nowhere to put object 1. The three PUTO values are
             // special places and ISAT 1 2 names a real location, so these give no line.
             AddObject(db, 5, "a box", 1, Lamp, true);
             BeforeDone(db, "GOTO 9 PUTO 65510 PUTO 65511 PUTO 65512 ISAT 1 2 PUTIN 1 5");
         },
         {InEntry("error: GOTO 9: there is no location 9 [missing-location]"),
          InEntry("error: PUTIN 1 5: there is no location 5 (object 5 is a container; what it "
                  "holds is at the location of its number) [missing-location]")}},
        {"object, both items of SWAP",
         [](GameDatabase& db) { BeforeDone(db, "SWAP 7 8 PRESENT 1"); },
         {InEntry("error: SWAP 7 8: there is no object 7; there is no object 8 [missing-object]")}},
        {"table",
         [](GameDatabase& db) { BeforeDone(db, "TABLE 9 TABLE 1"); },
         {InEntry("error: TABLE 9: there is no table 9 [missing-table]")}},
        {"internal message",
         [](GameDatabase& db) { BeforeDone(db, "INTMESS 99 INTMESS 1"); },
         {InEntry("error: INTMESS 99: there is no internal message 99 [missing-intmess]")}},
        {"word operands by their type",
         [](GameDatabase& db) { BeforeDone(db, "ADJECT1 30 NOUN2 30 ADVERB 1"); },
         {InEntry("error: ADJECT1 30: there is no adjective of value 30 [missing-word]"),
          InEntry("error: ADVERB 1: there is no adverb of value 1 [missing-word]")}},
        {"flags and bulbs 0 to 256",
         [](GameDatabase& db) { BeforeDone(db, "SET 256 SET 257 TURNON 0 TURNOFF 300"); },
         {InEntry("error: SET 257: flag 257 is beyond the flags 0 to 256 [flag-range]"),
          InEntry("error: TURNOFF 300: bulb 300 is beyond the bulbs 0 to 256 [bulb-range]")}},
        {"opcode outside the language",
         [](GameDatabase& db) { BeforeDone(db, "?77"); },
         {InEntry("error: no condact has the opcode 77; it does nothing [unknown-condact]")}},
        {"verb key that is a noun",
         [](GameDatabase& db) { GetLamp(db).Verb = Lamp; },
         {"Project.Tab: table 3, entry 1 (30 LAMP): error: the verb key 30 is no verb of the "
          "vocabulary, so no phrase matches it [unknown-verb-key]",
          "Project.Vcb: verb 20 (GET): note: nothing uses this word: no entry, object, exit or "
          "condact names verb 20 [unused-word]"}},
        {"noun key that is no word",
         [](GameDatabase& db) { GetLamp(db).Noun = 31; },
         {"Project.Tab: table 3, entry 1 (GET 31): error: the noun key 31 is no noun of the "
          "vocabulary, so no phrase matches it [unknown-noun-key]"}},
    });
}

TEST(CheckerTest, reachability) {
    // A new room has no exits of its own, so it adds no route and no one-way exit to the case.
    const auto room = [](GameDatabase& db, uint16_t n) { db.Locations.AddLocation(n, "", {}); };
    ExpectCases({
        {"a room nothing leads to",
         [&](GameDatabase& db) { room(db, 3); },
         {"Project.Loc: location 3: warning: no exit or GOTO leads here from the start "
          "location 1 [unreachable-location]"}},
        {"a GOTO from a reached room reaches",
         [&](GameDatabase& db) {
             // Location 2 is reached by exit 1 of the start, so a GOTO that AT 2 limits to that
             // location counts as a way to room 3.
             room(db, 3);
             BeforeDone(db, "AT 2 GOTO 3");
         },
         {}},
        {"a GOTO that runs anywhere reaches, and LET 4 moves as GOTO does",
         [&](GameDatabase& db) {
             room(db, 3);
             room(db, 4);
             // Without an AT before it, the GOTO is taken to run in any location, the start
             // included. LET 4 4 sets flag 4 to 4 and so counts as a move to room 4.
             BeforeDone(db, "GOTO 3 LET 4 4");
         },
         {}},
        {"a GOTO from an unreached room does not",
         [&](GameDatabase& db) {
             room(db, 3);
             room(db, 4);
             // AT 3 ties the GOTO to a room that is itself never reached, so room 4 is reported
             // along with room 3.
             BeforeDone(db, "AT 3 GOTO 4");
         },
         {"Project.Loc: location 3: warning: no exit or GOTO leads here from the start "
          "location 1 [unreachable-location]",
          "Project.Loc: location 4: warning: no exit or GOTO leads here from the start "
          "location 1 [unreachable-location]"}},
        {"the fourteenth exit is followed by no direction",
         [&](GameDatabase& db) {
             room(db, 3);
             // The target exists, so there is no missing-exit-target error; what the case shows is
             // that exit 14 does not count as a way to reach it.
             db.Locations.LocationAt(0).Exits[13] = 3;
         },
         {"Project.Loc: location 3: warning: no exit or GOTO leads here from the start "
          "location 1 [unreachable-location]"}},
        {"a container's room is a note",
         [&](GameDatabase& db) {
             room(db, 5);
             // The object has the same number as the room, which makes location 5 its inside. The
             // note then takes the place of the unreachable-location warning, and the coin may
             // start there because the location exists.
             AddObject(db, 5, "a box", 1, Lamp, true);
             AddObject(db, 6, "a coin", 5, Lamp);
         },
         {"Project.Loc: location 5: note: no exit or GOTO leads here; it stands for the inside "
          "of object 5 (a box), a container, which keeps what it holds at this location "
          "[container-room]"}},
        {"with no start there is nothing to reach from",
         [&](GameDatabase& db) {
             room(db, 3);
             // Room 3 would be unreachable from any start, but without a start the search is not
             // made, and the one error about the start stands alone.
             db.Settings.StartLocation = 0;
         },
         {"PROJECT.MSC: start location: error: the game has no start location (it is 0) "
          "[missing-start]"}},
    });
}

// Location 2's SOUTH leads back to itself in these cases, which is no way back to 1.
TEST(CheckerTest, oneWayExits) {
    // Exit 2 is kept, pointing back at its own location, so that SOUTH is still used by an exit;
    // with it gone, the cases would also get an unused-word note.
    ExpectCases({
        {"no way back",
         [](GameDatabase& db) {
             db.Locations.LocationAt(1).Exits = Exits({{2, 2}});
         },
         {"Project.Loc: location 1: note: exit 1 (NORTH) leads to location 2, and no exit or "
          "GOTO there leads back [one-way-exit]"}},
        {"back by any exit",
         [](GameDatabase& db) {
             // Exit 7 has no direction noun in this vocabulary, and it still counts as the way
             // back.
             db.Locations.LocationAt(1).Exits = Exits({{2, 2}, {7, 1}});
         },
         {}},
        {"back by a GOTO there",
         [](GameDatabase& db) {
             db.Locations.LocationAt(1).Exits = Exits({{2, 2}});
             BeforeDone(db, "AT 2 GOTO 1");
         },
         {}},
        {"a GOTO elsewhere is no way back",
         [](GameDatabase& db) {
             db.Locations.LocationAt(1).Exits = Exits({{2, 2}});
             // The GOTO leads to location 1 but runs only in location 1, so it does not help a
             // player who stands in location 2.
             BeforeDone(db, "AT 1 GOTO 1");
         },
         {"Project.Loc: location 1: note: exit 1 (NORTH) leads to location 2, and no exit or "
          "GOTO there leads back [one-way-exit]"}},
    });
}

TEST(CheckerTest, objectsAndTables) {
    ExpectCases({
        {"an object starting nowhere that exists; the special starts are fine",
         [](GameDatabase& db) {
             // The objects all have the noun Lamp, so no unnamed-object note mixes in. Only
             // location 9 is reported; worn, not created and nowhere are starts without a location
             // of their own.
             AddObject(db, 2, "a rope", 9, Lamp);
             AddObject(db, 3, "a hat", LocWorn, Lamp);
             AddObject(db, 4, "a coin", LocNotCreated, Lamp);
             AddObject(db, 5, "a pin", LocNowhere, Lamp);
         },
         {"Project.Obj: object 2 (a rope): warning: starts at location 9, which does not exist, "
          "so the player never meets it [missing-object-start]"}},
        {"a table nothing runs; a table TABLE names",
         [](GameDatabase& db) {
             // Both tables are empty and neither is 1, 2 or 3. The only difference is that a TABLE
             // condact names 8.
             Table(db, 7);
             Table(db, 8);
             BeforeDone(db, "TABLE 8");
         },
         {"Project.Tab: table 7: warning: nothing runs this table: it is not table 1, 2 or 3, "
          "and no TABLE names it [unused-table]"}},
        {"objects without a noun the player can type",
         [](GameDatabase& db) {
             // Noun 0 means that the object has none, while 77 is a value no noun has. The two
             // give the same check but different texts.
             AddObject(db, 2, "a rope", 1, 0);
             AddObject(db, 3, "a hat", 1, 77);
         },
         {"Project.Obj: object 2 (a rope): note: has no noun, so the player cannot name it "
          "[unnamed-object]",
          "Project.Obj: object 3 (a hat): note: its noun 77 is no noun of the vocabulary, so the "
          "player cannot name it [unnamed-object]"}},
    });
}

TEST(CheckerTest, unusedMessagesAndWords) {
    ExpectCases({
        {"a message nothing writes; MESSAGE writes too",
         [](GameDatabase& db) {
             db.Messages.MessageList.push_back({2, "Unsaid."});
             db.Messages.MessageList.push_back({3, "Said."});
             BeforeDone(db, "MESSAGE 3");
         },
         {"Project.Msg: message 2: note: no MES or MESSAGE writes it [unused-message]"}},
        {"synonyms nothing uses, in one note; conjunctions and others are never reported",
         [](GameDatabase& db) {
             // DROP and LEAVE share the value 21 and are not next to each other in the vocabulary,
             // so the single note shows that words are grouped by type and value.
             db.Vocabulary.AddWord("DROP", "Verb", "21");
             db.Vocabulary.AddWord("THEN", "Conjunction", "2");
             db.Vocabulary.AddWord("LEAVE", "Verb", "21");
             db.Vocabulary.AddWord("A", "Other", "2");
             db.Vocabulary.AddWord("INTO", "Preposition", std::to_string(Into));
         },
         {"Project.Vcb: verb 21 (DROP, LEAVE): note: nothing uses this word: no entry, object, "
          "exit or condact names verb 21 [unused-word]",
          "Project.Vcb: preposition 50 (INTO): note: nothing uses this word: no entry, object, "
          "exit or condact names preposition 50 [unused-word]"}},
        {"words used by a condact, a flag comparison and an exit",
         [](GameDatabase& db) {
             db.Vocabulary.AddWord("DROP", "Verb", "21");
             db.Vocabulary.AddWord("INTO", "Preposition", std::to_string(Into));
             db.Vocabulary.AddWord("UP", "Noun", "5");
             // Exits[4] is exit 5, which uses UP (noun 5). It leads back to its own location, so
             // the case needs no new room and gets no one-way note.
             db.Locations.LocationAt(0).Exits[4] = 1;
             // EQ 16 21 compares a flag with 21, and that counts as a use of verb 21. PREPOSITION
             // 50 uses INTO.
             BeforeDone(db, "EQ 16 21 PREPOSITION 50");
         },
         {}},
        {"a direction that no exit follows and no entry names",
         [](GameDatabase& db) { db.Vocabulary.AddWord("UP", "Noun", "5"); },
         {"Project.Vcb: noun 5 (UP): note: nothing uses this word: no entry, object, exit or "
          "condact names noun 5 [unused-word]"}},
    });
}

// Which first entries keep GET LAMP (the entry after them) from ever running.
TEST(CheckerTest, shadowedEntries) {
    // An entry shadows GET LAMP when its keys cover GET and LAMP, it tests nothing, and it ends
    // the scan on every path. Each false row breaks one of these: AT 1 tests, a GET 1 that
    // succeeds goes on, and noun 1 does not cover LAMP.
    const struct {
        uint16_t verb, noun;
        const char* text;
        bool shadows;
    } cases[] = {
        {Get, AnyWordStar, "MES 1 DONE", true},
        {AnyWordHash, Lamp, "DONE", true},
        {AnyWordStar, AnyWordHash, "DESC", true},
        {Get, Lamp, "END", true},
        {Get, Lamp, "NOTDONE", true},
        {Get, Lamp, "GET 1 DONE", true},  // a refused GET ends the scan too
        {Get, Lamp, "MES 1 NEWTEXT", true},
        {Get, Lamp, "TABLE 1 DONE", true},
        {Get, Lamp, "NEWTEXT MES 1", false},  // NewText holds only after the last condact
        {Get, Lamp, "AT 1 DONE", false},      // tests something
        {Get, Lamp, "AUTOE DONE", false},     // a failing AUTOE lets the scan go on
        {Get, Lamp, "GET 1", false},          // a successful GET does not end the scan
        {Get, Lamp, "", false},
        {Get, 1, "DONE", false},  // other keys
        {21, AnyWordStar, "DONE", false},
    };
    for (const auto& c : cases) {
        GameDatabase db = TinyGame();
        // Gives the row with verb 21 a real verb as its key, so that it differs from the others by
        // its keys alone.
        db.Vocabulary.AddWord("DROP", "Verb", "21");
        auto& entries = Table(db, 3).Table;
        entries.insert(entries.begin(), Entry(c.verb, c.noun, c.text));
        const std::vector<Diagnostic> found = CheckGame(db);
        // Other diagnostics, such as the unused DROP, are ignored. Entries count from 0 here, so 1
        // is GET LAMP after the insertion in front of it.
        const bool shadowed = std::any_of(found.begin(), found.end(), [](const Diagnostic& d) {
            return d.check == "shadowed-entry" && d.entry == 1;
        });
        EXPECT_EQ(shadowed, c.shadows) << c.text;
    }
}

TEST(CheckerTest, shadowedEntryReportAndWhatLiftsIt) {
    const auto tableTwo = [](GameDatabase& db) {
        // GET LAMP does not cover * *, and in table 3 it would shadow nothing. Table 2 is run
        // without comparing the words, so its DONE ends every scan before the second entry.
        Table(db, 2).Table.push_back(Entry(Get, Lamp, "DONE"));
        Table(db, 2).Table.push_back(Entry(AnyWordStar, AnyWordStar, "MES 1"));
    };
    ExpectCases({
        {"tables 1 and 2 run every entry whatever the words",
         tableTwo,
         {"Project.Tab: table 2, entry 2 (* *): warning: can never run: entry 1 (GET LAMP) comes "
          "first, tests nothing and always ends the scan, and table 2 runs its entries whatever "
          "the words [shadowed-entry]"}},
        {"unless a TABLE runs them, comparing words",
         [&](GameDatabase& db) {
             tableTwo(db);
             // Run by TABLE, the entries are matched against the words: a phrase other than GET
             // LAMP passes the first entry and reaches the second.
             BeforeDone(db, "TABLE 2");
         },
         {}},
        {"reported with the entry that shadows it",
         [](GameDatabase& db) {
             auto& entries = Table(db, 3).Table;
             entries.insert(entries.begin(), Entry(Get, AnyWordStar, "MES 1 DONE"));
             // Each insertion goes to the front, so the table reads GET NORTH, GET *, GET LAMP.
             // The first entry does not cover LAMP, so the report must name entry 2.
             entries.insert(entries.begin(), Entry(Get, 1, "MES 1 DONE"));
         },
         {"Project.Tab: table 3, entry 3 (GET LAMP): warning: can never run: entry 2 (GET *) "
          "comes first with the same or catch-all keys, tests nothing and always ends the scan "
          "[shadowed-entry]"}},
        {"an entry between that may change the words",
         [](GameDatabase& db) {
             auto& entries = Table(db, 3).Table;
             entries.insert(entries.begin(), Entry(AnyWordStar, 1, "LET 17 30"));
             // The table reads GET *, * NORTH, GET LAMP. A phrase such as DROP NORTH passes the
             // first entry, and LET 17 30 may then change the words, so GET LAMP can no longer be
             // called unreachable.
             entries.insert(entries.begin(), Entry(Get, AnyWordStar, "MES 1 DONE"));
         },
         {}},
        {"an entry that never runs changes nothing",
         [](GameDatabase& db) {
             auto& entries = Table(db, 3).Table;
             // With GET in place of * as its verb key, the LET entry is itself shadowed by GET *.
             // Its change to the words cannot happen, so both later entries are reported.
             entries.insert(entries.begin(), Entry(Get, 1, "LET 17 30"));
             entries.insert(entries.begin(), Entry(Get, AnyWordStar, "MES 1 DONE"));
         },
         {"Project.Tab: table 3, entry 2 (GET NORTH): warning: can never run: entry 1 (GET *) "
          "comes first with the same or catch-all keys, tests nothing and always ends the scan "
          "[shadowed-entry]",
          "Project.Tab: table 3, entry 3 (GET LAMP): warning: can never run: entry 1 (GET *) "
          "comes first with the same or catch-all keys, tests nothing and always ends the scan "
          "[shadowed-entry]"}},
    });
}

TEST(CheckerTest, diagnosticsCarryWhatOpensTheirElement) {
    GameDatabase db = TinyGame();
    BeforeDone(db, "MES 40");
    db.Vocabulary.AddWord("DROP", "Verb", "21");
    const std::vector<Diagnostic> found = CheckGame(db);
    // An assertion, because the lines below index the first two diagnostics.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, ElementKind::Entry);
    // For an entry, number is the table and entry is the position in it from 0, so table 3, entry
    // 0 is what the text calls table 3, entry 1.
    EXPECT_EQ(found[0].number, 3);
    EXPECT_EQ(found[0].entry, 0);
    EXPECT_EQ(found[0].severity, Severity::Error);
    EXPECT_EQ(found[1].kind, ElementKind::Word);
    // For a word, number is its value. The word type is needed with it, since different types may
    // share a value, as NORTH, AND and THE share 1.
    EXPECT_EQ(found[1].number, 21);
    EXPECT_EQ(found[1].wordType, WordType::Verb);
    EXPECT_EQ(found[1].severity, Severity::Note);
    EXPECT_EQ(TallyText(Count(found)), "1 error, no warnings, 1 note");
}

TEST(CheckerTest, outputEscapesWhatCouldBreakALine) {
    Diagnostic d;
    d.file = "Project.Obj";
    // The bytes E9 and 80 are é and the euro sign in Windows-1252; both output forms must turn
    // them into UTF-8. The line break and the byte 01 are there because they would split or garble
    // a line of output.
    d.element = "object 2 (a \"caf\xE9\"\r\n\x01\x80)";
    d.severity = Severity::Note;
    d.text = "t\\x";
    d.check = "unnamed-object";
    d.kind = ElementKind::Object;
    d.number = 2;
    // The text form makes control characters visible and leaves quotes and backslashes alone: t\x
    // stays as it is. The prefix is put straight before the file name, so it must bring its own
    // slash.
    EXPECT_EQ(FormatDiagnostic(d, "games/a/"),
              "games/a/Project.Obj: object 2 (a \"caf\xC3\xA9\"\\r\\n\\x01\xE2\x82\xAC): note: "
              "t\\x [unnamed-object]");
    EXPECT_EQ(JsonString(d.element),
              "\"object 2 (a \\\"caf\xC3\xA9\\\"\\r\\n\\u0001\xE2\x82\xAC)\"");
    // The prefix is escaped along with the file name. An object has no entry member in its JSON,
    // unlike a table entry.
    EXPECT_EQ(FormatJson({d}, "g\"/"),
              "{\"diagnostics\": [\n  {\"file\": \"g\\\"/Project.Obj\", \"element\": " +
                  JsonString(d.element) +
                  ", \"severity\": \"note\", \"text\": \"t\\\\x\", \"check\": \"unnamed-object\", "
                  "\"kind\": \"object\", \"number\": 2}\n],\n \"errors\": 0, \"warnings\": 0, "
                  "\"notes\": 1}\n");
    EXPECT_EQ(FormatJson({}),
              "{\"diagnostics\": [],\n \"errors\": 0, \"warnings\": 0, \"notes\": 0}\n");
}

TEST(CheckerTest, everyCheckHasANameAndTheTableListsErrorsFirst) {
    Severity last = Severity::Error;
    for (const Check& c : AllChecks()) {
        // Relies on Severity being declared from Error up to Note. Equal neighbours are allowed; a
        // check more severe than the one before it fails.
        EXPECT_GE(c.severity, last) << c.name;
        last = c.severity;
    }
}

}  // namespace
}  // namespace vm::check

namespace vm::check {
namespace {

TEST(CheckRunsTest, newestFirstBoundedAndEachRowOpensItsEditor) {
    GameDatabase db = TinyGame();
    CheckRuns runs;
    BeforeDone(db, "MES 40");
    runs.Run(db, "10:00:00");
    // Adding message 40 mends the MES 40 of the first run. The second heading is then free of
    // errors, while the stored first run keeps its error.
    db.Messages.MessageList.push_back({40, "Found."});
    const CheckRun& second = runs.Run(db, "10:00:05");
    EXPECT_EQ(&second, &runs.Runs().front());
    EXPECT_EQ(RunHeading(runs.Runs()[0]), "10:00:05: no errors, no warnings, no notes");
    EXPECT_EQ(RunHeading(runs.Runs()[1]), "10:00:00: 1 error, no warnings, no notes");
    // MaxRuns further runs are just enough to push out both earlier ones. The time "later" on the
    // last row shows that the oldest runs are dropped, not the new ones refused.
    for (size_t i = 0; i < CheckRuns::MaxRuns; ++i) runs.Run(db, "later");
    EXPECT_EQ(runs.Runs().size(), CheckRuns::MaxRuns);
    EXPECT_EQ(runs.Runs().back().time, "later");

    // An entry opens itself; a location's exit problems open its exits, its others its text.
    const struct {
        ElementKind kind;
        const char* check;
        OpenTarget target;
    } cases[] = {
        {ElementKind::Entry, "missing-message", {OpenEditor::Entry, 7, 4}},
        {ElementKind::Table, "unused-table", {OpenEditor::Table, 7}},
        {ElementKind::Location, "unreachable-location", {OpenEditor::Location, 7}},
        {ElementKind::Location, "missing-exit-target", {OpenEditor::Connections, 7}},
        {ElementKind::Location, "one-way-exit", {OpenEditor::Connections, 7}},
        {ElementKind::Object, "unnamed-object", {OpenEditor::Object, 7}},
        {ElementKind::Message, "unused-message", {OpenEditor::Message, 7}},
        {ElementKind::Message, "spelling", {OpenEditor::Message, 7}},
        {ElementKind::Word, "unused-word", {}},
        {ElementKind::Settings, "missing-start", {}},
        {ElementKind::File, "load-error", {}},
    };
    for (const auto& c : cases) {
        Diagnostic d;
        d.kind = c.kind;
        d.check = c.check;
        // Number and entry are set for every kind, so the rows also show what must be left out: a
        // table target carries no entry, and a word, settings or file diagnostic gives an empty
        // target.
        d.number = 7;
        d.entry = 4;
        EXPECT_TRUE(TargetOf(d) == c.target) << c.check;
    }
    // A spelling note of an internal message opens the internal message.
    Diagnostic intMessage;
    intMessage.kind = ElementKind::Message;
    // Messages and internal messages share one element kind, so the file name is what decides
    // which editor opens for number 7.
    intMessage.file = IntMessagesFileName;
    intMessage.number = 7;
    EXPECT_TRUE(TargetOf(intMessage) == (OpenTarget{OpenEditor::IntMessage, 7}));
}

// What start-up could not read comes first in every run, as the command line lists it.
TEST(CheckRunsTest, loadErrorsComeFirstInEveryRun) {
    GameDatabase db = TinyGame();
    BeforeDone(db, "MES 40");
    CheckRuns runs;
    // The notice is cut down to one line: its first paragraph, which repeats the file name, and
    // its last, about the backup, are dropped, and the two between are joined by a space.
    runs.SetLoadErrors({LoadErrorDiagnostic(
        "Project.Tab",
        "Project.Tab could not be read completely.\n\nThe file ends inside table 2.\n\nThe 1 "
        "table read completely before the error is kept.\n\nBefore Vellumark writes it again, "
        "the original Project.Tab is kept as Project.Tab.bak.")});
    // The second pass shows that a run does not use the load errors up. They also count in the
    // heading: one load error and the missing message make 2 errors.
    for (int i = 0; i < 2; ++i) {
        const CheckRun& run = runs.Run(db, "10:00:00");
        ASSERT_EQ(run.diagnostics.size(), 2u);
        EXPECT_EQ(FormatDiagnostic(run.diagnostics[0]),
                  "Project.Tab: file: error: could not be read completely: The file ends inside "
                  "table 2. The 1 table read completely before the error is kept. [load-error]");
        EXPECT_EQ(run.diagnostics[1].check, "missing-message");
        EXPECT_EQ(RunHeading(run), "10:00:00: 2 errors, no warnings, no notes");
        EXPECT_TRUE(TargetOf(run.diagnostics[0]) == OpenTarget{});
    }
}

TEST(CheckRunsTest, aRunBeyondTheRowsShownSaysHowManyMore) {
    CheckRun run;
    // Only the number of diagnostics matters here, so they are left empty. A run that fits exactly
    // gives no text; with 5 beyond the limit the text says 5, not the whole count.
    run.diagnostics.resize(MaxRowsPerRun);
    EXPECT_EQ(MoreRowsText(run), "");
    run.diagnostics.resize(MaxRowsPerRun + 5);
    EXPECT_EQ(MoreRowsText(run), "... and 5 more: vellumark-cli check lists them all");
}

}  // namespace
}  // namespace vm::check
