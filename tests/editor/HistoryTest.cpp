// The edit history: every kind of change, undone, gives back the stores exactly as they were
// (their files byte for byte, the current table and the objects' current locations), and
// redone gives them exactly as the change left them; the memory bound drops the oldest steps.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "GameSnapshot.h"
#include "editor/History.h"
#include "fakes/Fakes.h"
#include "language/Catalogue.h"

namespace vm {
namespace {

using Snapshot = testing::GameSnapshot;

// The tests compare whole states through this helper: two snapshots are equal only if every store
// saves to the same bytes, the same table is current and the objects stand at the same locations
// in the same order. It reads the stores and returns strings and numbers of its own, so a snapshot
// stays valid however the game changes afterwards.
Snapshot Take(const GameDatabase& db) {
    return testing::Snap(db);
}

// Entries made here differ in nothing but their key: the action list is a single DONE with zero
// operands. Two entries with the same verb and noun can therefore be told apart only by their
// place in the table.
MGameTableEntry Entry(uint16_t verb, uint16_t noun) {
    MGameTableEntry e;
    e.Verb = verb;
    e.Noun = noun;
    e.TableEntry = {{op::DONE, 0, 0}};
    return e;
}

// A small game whose lists are out of number order, as files may leave them.
void Fill(GameDatabase& db) {
    db.Settings = {2, 4, 10};
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    db.Vocabulary.AddWord("GET", "Verb", "20");
    db.Vocabulary.AddWord("LAMP", "Noun", "30");
    std::string loc;
    for (uint16_t n : {3, 1, 2}) {
        // Each record is the number with its low byte first, the text, a byte 26 that ends it, and
        // ExitCount exits of two bytes. The braces append both bytes, the zero included; a string
        // literal would stop at the zero.
        loc += {char(n), char(0)};
        loc += "Room " + std::to_string(n) + char(26);
        // Only the first exit leads anywhere, to n % 3 + 1, so the rooms form a ring: 1 to 2, 2 to
        // 3 and 3 to 1. The other exits are two zero bytes.
        for (int k = 0; k < ExitCount; ++k)
            loc += k == 0 ? std::string{char(n % 3 + 1), 0} : std::string(2, '\0');
    }
    // ASSERT_TRUE returns from the function it stands in, so Fill has to stay void; a failed load
    // marks the test as failed and leaves the rest of the game unfilled.
    ASSERT_TRUE(db.Locations.Load(loc).ok);
    db.Objects.Add(1, 2, 30, 0, 1, 0, "lamp", "A lamp.", false, false, false, 5, "Shiny");
    db.Objects.Add(4, 3, 0, 0, 1, 0, "rope", "", false, false, false, 1, " ");
    // Snapshots compare current locations besides the file bytes, so a location set after Add has
    // to come back too when a step is undone.
    db.Objects.SetLocation(1, LocCarried);
    db.Messages.MessageList = {{5, "five"}, {2, "two"}, {9, "nine"}};
    db.IntMessages.AddMessage(1, "It's dark.");
    db.IntMessages.AddMessage(3, "What next?");
    for (uint16_t t : {3, 1, 2}) {
        MGameTable table;
        table.Number = t;
        // Key 20/30 stands twice in every table, first and last, so sorting and deleting by key
        // are tried on duplicates.
        table.Table = {Entry(20, 30), Entry(0, 0), Entry(20, 1), Entry(20, 30)};
        db.Tables.AppendTable(std::move(table));
    }
    db.Tables.CurrentTable = 3;
}

// Every case runs on a freshly filled game with its own history, so no case depends on what
// another left behind. To cover a new kind of change, add a row: the loop takes the states around
// it and checks undo, redo and a second undo.
TEST(History, everyChangeIsUndoneAndRedoneExactly) {
    using Edit = std::function<void(GameEdit&)>;
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"add a word", [](GameEdit& e) { e.AddWord("ROPE", "Noun", "31"); }},
        {"remove a word", [](GameEdit& e) { e.RemoveWordAt(1); }},
        {"add a location, sorting a list in file order",
         [](GameEdit& e) { e.AddLocation(7, "Hall", ExitArray{2}); }},
        {"change a text and sort",
         [](GameEdit& e) {
             // Room 1 stands second in the order 3, 1, 2 when its text changes, and the sort then
             // moves it to the front. Undo has to bring back both the old text and the old place.
             e.SetLocationText(1, "Changed");
             e.SortLocations();
         }},
        {"set exits",
         [](GameEdit& e) {
             // Room 2 already leads to 3 by its first exit (2 % 3 + 1), so the second and third
             // are what really change.
             e.SetExits(2, ExitArray{3, 3, 3});
         }},
        {"remove a location", [](GameEdit& e) { e.RemoveLocationAt(0); }},
        {"add an object",
         [](GameEdit& e) {
             GameObject o;
             o.Number = 2;
             // The state after the change is read from the store, not from o, so redo has to give
             // back the name as cut.
             o.ShortName = std::string(60, 'x');  // cut by the store
             o.StartLocation = LocWorn;
             EXPECT_EQ(e.AddObject(o), AddObjectResult::Added);
         }},
        {"modify an object, its current location reset",
         [](GameEdit& e) {
             // This must be a copy: the object found is deleted from the store before the changed
             // one is added under the same number.
             GameObject o = *e.Db().Objects.FindByNumber(1);
             o.Weight = 9;
             e.DeleteObject(1);
             e.AddObject(o);
         }},
        {"clear an object's words",
         [](GameEdit& e) {
             e.ClearNoun(0);
             e.ClearStartLocation(0);
             e.ClearAdjective(1);  // already 0: nothing to record
         }},
        {"add, change and remove messages, sorting",
         [](GameEdit& e) {
             // Fill leaves 5, 2, 9. Appending 1 and sorting gives 1, 2, 5, 9; position 2 then
             // holds message 5, which is removed, and a new 5 with another text is appended and
             // sorted back in. Undo has to pass through all these orders to reach the first one
             // and the old text "five".
             e.AppendMessage({1, "one"});
             e.SortMessages();
             e.RemoveMessageAt(2);
             e.AppendMessage({5, "FIVE"});
             e.SortMessages();
         }},
        {"internal messages",
         [](GameEdit& e) {
             EXPECT_TRUE(e.AddIntMessage(54, "new"));
             // Changing returns 0 for message 3, which Fill stored, and -1 for 60, which is not
             // there. The refused change sits in the same step as the real ones and must not
             // disturb their undo.
             EXPECT_EQ(e.ChangeIntMessage(3, "What now?"), 0);
             EXPECT_EQ(e.ChangeIntMessage(60, "sixty"), -1);
         }},
        {"new table made current",
         [](GameEdit& e) {
             MGameTable t;
             t.Number = 4;
             e.AppendTable(t);
             // Undo has to make table 3 current again as well as take table 4 away.
             e.SetCurrentTable(4);
         }},
        {"delete a table", [](GameEdit& e) { e.DeleteTableAt(1); }},
        {"add an entry and sort every table",
         [](GameEdit& e) {
             // The first argument is a position, not a table number: 0 is table 3 in the order 3,
             // 1, 2.
             EXPECT_TRUE(e.AppendEntry(0, Entry(7, 7)));
             e.SortTables();
         }},
        {"delete entries by key, moving the table to the end",
         [](GameEdit& e) {
             e.DeleteEntry(20, 30, 2);
             e.DeleteEntry(20, 30, 1);
         }},
        {"delete an entry in place", [](GameEdit& e) { e.DeleteEntryAt(2, 1); }},
        {"settings",
         [](GameEdit& e) {
             e.SetSettings({5, 1, 1});
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        GameDatabase db;
        Fill(db);
        testing::FakeTrace trace;
        EditHistory history;
        const Snapshot before = Take(db);
        GameEdit edit(db);
        // The edit changes the stores as it is called, so the new state can be taken before
        // Record, which is handed a change already in effect.
        change(edit);
        const Snapshot after = Take(db);
        // A case that changed nothing would pass every check below without testing anything.
        ASSERT_NE(before, after);
        history.Record(name, std::move(edit));

        ASSERT_TRUE(history.Undo(db, trace));
        EXPECT_EQ(Take(db), before);
        ASSERT_TRUE(history.Redo(db, trace));
        EXPECT_EQ(Take(db), after);
        // The second undo shows that redo left the record fit to be used again.
        EXPECT_TRUE(history.Undo(db, trace));
        EXPECT_EQ(Take(db), before);
        EXPECT_EQ(trace.lines, (std::vector<std::string>{std::string("Undo: ") + name,
                                                         std::string("Redo: ") + name,
                                                         std::string("Undo: ") + name}));
    }
}

// The edits' sorts and moves reach the order the stores' own operations give.
TEST(History, editsLeaveTheStoresAsTheStoreOperationsDo) {
    // Both games start equal and get the same operations in the same order, one through its stores
    // and one through an edit. A call added on one side needs its counterpart on the other.
    GameDatabase viaStore, viaEdit;
    Fill(viaStore);
    Fill(viaEdit);
    viaStore.Locations.AddLocation(7, "Hall", {});
    viaStore.Messages.SortMessages();
    ActionTableStore::AppendEntry(viaStore.Tables.TableAt(1), Entry(7, 7));
    viaStore.Tables.SortTables();
    viaStore.Tables.DeleteEntry(20, 30, 2);
    // This edit is never recorded; what it did to the stores is compared directly.
    GameEdit edit(viaEdit);
    edit.AddLocation(7, "Hall", {});
    edit.SortMessages();
    edit.AppendEntry(1, Entry(7, 7));
    edit.SortTables();
    edit.DeleteEntry(20, 30, 2);
    EXPECT_EQ(Take(viaEdit), Take(viaStore));
}

// Steps of mixed changes, undone and redone in a random order, give back each state exactly:
// every record is taken back over the stores exactly as the later steps left them.
TEST(History, randomStepsUndoneAndRedoneGiveBackEveryState) {
    GameDatabase db;
    Fill(db);
    testing::FakeTrace trace;
    EditHistory history;
    // The fixed seed makes a failing round come up again on the next run of the same build.
    std::mt19937 rng(12);
    // Throughout the loop the game must equal states[at], and the entries after that are the steps
    // that can still be redone.
    std::vector<Snapshot> states{Take(db)};  // states[i]: after i steps
    size_t at = 0;                           // how many steps are in effect
    const auto change = [&](GameEdit& e) {
        // Gives 0 to n - 1, so n must not be 0: the remainder by zero is undefined.
        const auto pick = [&](size_t n) { return static_cast<uint16_t>(rng() % n); };
        switch (rng() % 8) {
            case 0:
                e.AddLocation(static_cast<uint16_t>(10 + rng() % 50), "new", ExitArray{1});
                break;
            case 1:
                // Keeping at least one location lets case 2 pick a position without testing for an
                // empty list.
                if (db.Locations.Count() > 1) e.RemoveLocationAt(pick(db.Locations.Count()));
                break;
            case 2:
                e.SetExits(pick(db.Locations.Count()), ExitArray{pick(9), pick(9)});
                e.SortLocations();
                break;
            case 3:
                e.AppendMessage({pick(20), "m"});
                e.SortMessages();
                break;
            case 4:
                e.AppendEntry(pick(db.Tables.Count()), Entry(pick(30), pick(3)));
                e.SortTables();
                break;
            case 5:
                e.DeleteEntry(20, 30, 1);
                break;
            case 6:
                e.AddWord("W" + std::to_string(rng() % 1000), "Verb", "1");
                break;
            default:
                // All words may be removed in the course of the run, hence the test before a
                // position is picked.
                if (db.Vocabulary.Count() > 0) e.RemoveWordAt(pick(db.Vocabulary.Count()));
                break;
        }
    };
    for (int round = 0; round < 300; ++round) {
        const unsigned r = rng() % 4;
        // One draw in four asks for an undo and one for a redo; the rest, and those with nothing
        // to undo or redo, make a new change.
        if (r == 0 && at > 0) {
            ASSERT_TRUE(history.Undo(db, trace));
            --at;
        } else if (r == 1 && at + 1 < states.size()) {
            ASSERT_TRUE(history.Redo(db, trace));
            ++at;
        } else {
            GameEdit edit(db);
            change(edit);
            // A guarded case may do nothing, and an empty edit is no step, so neither the list of
            // states nor the count may grow.
            if (edit.Empty()) continue;
            history.Record("step", std::move(edit));
            // A new step drops what could be redone, and the list must follow. With five states
            // and at = 2, three are kept and the new one becomes states[3].
            states.resize(at + 1);
            states.push_back(Take(db));
            ++at;
        }
        ASSERT_EQ(Take(db), states[at]) << "round " << round;
    }
}

TEST(History, stepsUndoInOrderAndANewStepDropsWhatCouldBeRedone) {
    GameDatabase db;
    testing::FakeTrace trace;
    EditHistory history;
    int notified = 0;
    const int id = history.Listen([&] { ++notified; });
    const Snapshot empty = Take(db);
    for (const char* word : {"ONE", "TWO", "THREE"}) {
        GameEdit edit(db);
        edit.AddWord(word, "Verb", "1");
        history.Record(std::string("New Word ") + word, std::move(edit));
    }
    EXPECT_EQ(history.UndoName(), "New Word THREE");
    history.Undo(db, trace);
    history.Undo(db, trace);
    EXPECT_EQ(history.UndoName(), "New Word ONE");
    EXPECT_EQ(history.RedoName(), "New Word TWO");
    EXPECT_EQ(db.Vocabulary.Count(), 1);

    GameEdit edit(db);
    edit.AddWord("FOUR", "Verb", "1");
    history.Record("New Word FOUR", std::move(edit));
    // Recording FOUR dropped the undone TWO and THREE, which leaves ONE and FOUR as the two steps.
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Steps(), 2u);
    history.Undo(db, trace);
    history.Undo(db, trace);
    EXPECT_FALSE(history.Undo(db, trace));  // back to the start of the run
    EXPECT_EQ(Take(db), empty);
    // The undo refused above told the listener nothing, or this would be 9.
    EXPECT_EQ(notified, 8);  // 4 steps recorded, 4 undone

    // An edit that changed nothing is no step.
    history.Unlisten(id);
    GameEdit nothing(db);
    nothing.SetSettings(db.Settings);
    history.Record("Miscellaneous Options", std::move(nothing));
    // Every earlier step has been undone, so an empty name means that this edit was not recorded.
    EXPECT_EQ(history.UndoName(), "");
    EXPECT_EQ(notified, 8);
}

TEST(History, memoryBoundDropsTheOldestStepsButKeepsTheLast) {
    GameDatabase db;
    testing::FakeTrace trace;
    // Twenty texts of 300 bytes come to 6000 before anything else is counted, so some steps have
    // to go.
    EditHistory history(4000);
    for (int i = 0; i < 20; ++i) {
        GameEdit edit(db);
        edit.AddLocation(static_cast<uint16_t>(i + 1), std::string(300, 'x'), {});
        history.Record("New Location " + std::to_string(i + 1), std::move(edit));
        EXPECT_LE(history.Bytes(), 4000u);
    }
    EXPECT_LT(history.UndoSteps(), 20u);
    EXPECT_EQ(history.UndoName(), "New Location 20");
    // Undo returns false once no step is left, which ends the loop; locations whose steps were
    // dropped stay in the game.
    while (history.Undo(db, trace)) {
    }
    EXPECT_GT(db.Locations.Count(), 0);  // the oldest steps can no longer be undone

    // A single step beyond the bound is kept all the same.
    EditHistory tiny(10);
    GameEdit edit(db);
    edit.AddLocation(100, std::string(1000, 'y'), {});
    tiny.Record("New Location 100", std::move(edit));
    EXPECT_EQ(tiny.UndoSteps(), 1u);
    EXPECT_GT(tiny.Bytes(), 1000u);
}

}  // namespace
}  // namespace vm
