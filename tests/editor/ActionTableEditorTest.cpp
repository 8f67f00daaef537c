// The action table editor's commands against scripted dialogs and message boxes.
#include <gtest/gtest.h>

#include "editor/Actions.h"
#include "editor/GameSnapshot.h"
#include "fakes/EditorFixture.h"
#include "fakes/FakeDialog.h"
#include "fakes/Fakes.h"

namespace vm {
namespace {

using testing::FakeDialog;
using testing::ShownBox;

// Harness for driving the editor without windows. A test queues answers in the fake dialogs, calls
// a click handler, then compares the message boxes, form labels, dialog states and stored tables.
// A fake runs one queued answer per showing and keeps in shown the state as it was before that
// answer changed it, so shown[1] tells what the user saw on the second showing. Queue the answers
// before the click, in the order in which the dialogs will open.
class ActionTableEditorTest : public testing::EditorFixture {
  protected:
    // The third argument is the word's value, which entries store instead of the text. Entry(20,
    // 30, ...) below is therefore GET LAMP, and Entry(20, 1, ...) is GET NORTH.
    ActionTableEditorTest() {
        db.Vocabulary.AddWord("GET", "Verb", "20");
        db.Vocabulary.AddWord("LAMP", "Noun", "30");
        db.Vocabulary.AddWord("NORTH", "Noun", "1");
    }

    // Clearing after the comparison makes the next call cover just the boxes shown since this one.
    // ExpectBoxes({}) asserts that nothing was shown. Tests that look into box.shown directly have
    // to clear it themselves before going on.
    void ExpectBoxes(const std::vector<ShownBox>& boxes) {
        EXPECT_EQ(box.shown, boxes);
        box.shown.clear();
    }
    // The number is captured by value because the lambda runs later, when the dialog is shown, and
    // by then this helper has returned. The helpers below capture their arguments in the same way.
    void AnswerNumber(uint16_t n) {
        number.script.push_back([n](EnterNumberState& s) {
            s.Number = n;
            return DialogResult::Ok;
        });
    }
    // The author types verb and noun and presses OK; a refused pair is given up unless a
    // further answer follows.
    void AnswerWords(std::string verb, std::string noun) {
        newEntry.script.push_back([verb, noun](NewEntryState& s) {
            s.VerbBox = verb;
            s.NounBox = noun;
            return DialogResult::Ok;
        });
    }
    // The author's reply to one offered match.
    void Reply(MatchState::Reply reply) {
        // Yes, No and All travel in the state's reply and the dialog result stays Ok. Ending the
        // offers is a different answer, which tests queue with match.Answer(DialogResult::Cancel).
        match.script.push_back([reply](MatchState& s) {
            s.reply = reply;
            return DialogResult::Ok;
        });
    }
    void AnswerText(std::string text) {
        enterEntry.script.push_back([text](EnterEntryState& s) {
            s.Edit1 = text;
            return DialogResult::Ok;
        });
    }
    // Tables are stored in the order given, which need not be number order. After AddTables({1,
    // 3}), table 3 is TableAt(1), so positions and table numbers must not be mixed up.
    void AddTables(std::initializer_list<uint16_t> numbers) {
        for (auto n : numbers) {
            MGameTable t;
            t.Number = n;
            db.Tables.AppendTable(std::move(t));
        }
    }
    // Verb and noun are word values, with 0 standing for "*" and 65535 for "#". A condact is an
    // opcode and two data values: {139, 5, 0} reads as MES 5 and {114, 0, 0} as DONE.
    MGameTableEntry Entry(uint16_t verb, uint16_t noun, std::vector<MGameCondAct> condacts) {
        MGameTableEntry e;
        e.Verb = verb;
        e.Noun = noun;
        e.TableEntry = std::move(condacts);
        return e;
    }

    // Members are built in declaration order, so the five fakes have to stay above the editor,
    // whose initializer refers to them.
    FakeDialog<EnterNumberState> number;
    FakeDialog<NewEntryState> newEntry;
    FakeDialog<EnterEntryState> enterEntry;
    FakeDialog<MatchState> match;
    FakeDialog<ViewInfoState> viewInfo;
    ActionTableEditor editor{
        ctx, {Later(number), Later(newEntry), Later(enterEntry), Later(match), Later(viewInfo)}};
};

const auto Info = MsgIcon::Information;
const auto Warn = MsgIcon::Warning;
const auto Ok = MsgButtons::Ok;

// Numbering starts at 1 in an empty game, and the new table becomes the current one at once. The
// usage shown follows from the number: 1, 2 and 3 have their own, and 4 is User-Defined.
TEST_F(ActionTableEditorTest, newTables_numberFromOneAndShowTheirUsage) {
    editor.FormShow();
    ExpectBoxes(
        {{"There are no tables in this game yet.\n\rCreate a table before you can create "
          "entries",
          "Notice", Info, Ok}});
    EXPECT_EQ(editor.form.Label1, "Current Table : None");

    const char* usages[] = {"Usage : Before User Input", "Usage : After User Input",
                            "Usage : Normal", "Usage : User-Defined"};
    for (int n = 1; n <= 4; ++n) {
        editor.NewTableClick();
        ExpectBoxes({{"Table Created\r\nThe new table is now the CURRENT table.",
                      "Table : " + std::to_string(n), Info, Ok}});
        EXPECT_EQ(editor.form.Label1, "Current Table : " + std::to_string(n));
        EXPECT_EQ(editor.form.Label2, usages[n - 1]);
    }
    EXPECT_EQ(db.Tables.CurrentTable, 4);
}

// Table 2 is missing between 1 and 3, so a lookup by position instead of by number would wrongly
// succeed here. A refused choice must leave both the current table and the label alone.
TEST_F(ActionTableEditorTest, selectTable_unknownNumberChangesNothing) {
    AddTables({1, 3});
    db.Tables.CurrentTable = 1;
    editor.FormShow();
    AnswerNumber(2);
    editor.SelTableClick();
    ExpectBoxes({{"The table specified does not exist.", "Error", Warn, Ok}});
    EXPECT_EQ(db.Tables.CurrentTable, 1);
    EXPECT_EQ(editor.form.Label1, "Current Table : 1");
    // The caption and prompt are read from the shared context after the dialog has closed: the
    // editor writes them there for its own question.
    EXPECT_EQ(ctx.enterNumber.Caption, "Enter Table Number");
    EXPECT_EQ(ctx.enterNumber.Prompt, "Enter the table number you wish to be the CURRENT table.");

    AnswerNumber(3);
    editor.SelTableClick();
    ExpectBoxes({{"The current table is now table : 3", "Table Selected", Info, Ok}});
    EXPECT_EQ(editor.form.Label2, "Usage : Normal");

    // Opened from another window: no question and no box when the table exists.
    EXPECT_TRUE(editor.SelectTable(1));
    ExpectBoxes({});
    EXPECT_EQ(editor.form.Label1, "Current Table : 1");
    // The direct call reports failure twice, by returning false and by showing the box, so a
    // caller needs no message of its own. Table 1 stays current.
    EXPECT_FALSE(editor.SelectTable(2));
    ExpectBoxes({{"The table specified does not exist.", "Error", Warn, Ok}});
    EXPECT_EQ(db.Tables.CurrentTable, 1);
}

// Deletion depends on the table being empty: the same request for table 1 is refused while it
// holds one entry and succeeds once that entry is gone.
TEST_F(ActionTableEditorTest, deleteTable_refusesWhileItHoldsEntriesAndKeepsLabels) {
    AddTables({1});
    db.Tables.CurrentTable = 1;
    editor.FormShow();
    ActionTableStore::AppendEntry(db.Tables.TableAt(0), Entry(0, 0, {{114, 0, 0}}));
    AnswerNumber(1);
    editor.DelTableClick();
    ExpectBoxes(
        {{"The table specified contains entries.\n\n\rDeletion of this table is not "
          "allowed.",
          "Notice", Info, Ok}});
    db.Tables.DeleteEntryAt(0, 0);
    AnswerNumber(1);
    editor.DelTableClick();
    ExpectBoxes({{"The table specified has been deleted", "Table deleted", Info, Ok}});
    EXPECT_EQ(db.Tables.Count(), 0);
    // The label still names table 1 although the store is now empty. Deleting does not refresh it,
    // and this expectation pins that behaviour.
    EXPECT_EQ(editor.form.Label1, "Current Table : 1");
    // An unknown number brings an error box even with no tables left, while Cancel ends the
    // command silently. The message has no final full stop here, unlike the one for selecting a
    // table, and the comparison is exact.
    AnswerNumber(9);
    editor.DelTableClick();
    ExpectBoxes({{"The table specified does not exist", "Error", Warn, Ok}});
    number.Answer(DialogResult::Cancel);
    editor.DelTableClick();
    ExpectBoxes({});
}

TEST_F(ActionTableEditorTest, viewTableInfo_listsTablesAndClearsTheMemoAfterwards) {
    editor.ViewTableClick();
    ExpectBoxes({{"There are no tables in the game!", "View Tables", Warn, Ok}});
    AddTables({2, 1});
    ActionTableStore::AppendEntry(db.Tables.TableAt(0), Entry(0, 0, {}));
    viewInfo.Answer(DialogResult::Ok);
    editor.ViewTableClick();
    ASSERT_EQ(viewInfo.shown.size(), 1u);
    // Rows follow the store's order, not the table numbers: table 2 was added first and comes
    // first. A row is the number, three tabs and the entry count, so table 2 with its one entry
    // gives "2\t\t\t1".
    EXPECT_EQ(viewInfo.shown[0].Memo1, (std::vector<std::string>{"2\t\t\t1", "1\t\t\t0"}));
    EXPECT_EQ(viewInfo.shown[0].Label1, "Table Number");
    // The rows survive in the fake's record of the showing, while the editor's own state is
    // emptied once the dialog closes. Without that, old rows could still be there at the next
    // showing.
    EXPECT_TRUE(editor.viewInfo.Memo1.empty());
}

// Checking stops at the first fault: LAMP with XYZZY is wrong in both boxes, yet just the verb is
// reported. A word of the wrong kind and an unknown word get different messages, so LAMP as a verb
// is "not a verb" and JUMP "was not found". "*" and "#" pass without being in the vocabulary.
TEST_F(ActionTableEditorTest, wordBoxes_checkVerbFirstThenNoun) {
    struct Case {
        std::string verb, noun;
        std::vector<ShownBox> boxes;
        NewEntryState::Focus focus;
        bool accepted;
    } cases[] = {
        {"LAMP",
         "XYZZY",
         {{"The word specified in the 'Verb' box is not a verb", "Error", Warn, Ok}},
         NewEntryState::Focus::Verb,
         false},
        {"JUMP",
         "LAMP",
         {{"The word specified in the 'Verb' box was not found", "Word not found", Warn, Ok}},
         NewEntryState::Focus::Verb,
         false},
        {"GET",
         "GET",
         {{"The word specified in the 'Noun' box is not a Noun", "Error", Warn, Ok}},
         NewEntryState::Focus::Noun,
         false},
        {"*",
         "LAMPS",
         {{"The word specified in the 'Noun' box was not found", "Word not found", Warn, Ok}},
         NewEntryState::Focus::Noun,
         false},
        {"#", "*", {}, NewEntryState::Focus::Verb, true},
    };
    // The OK handler is called directly, without a dialog. A fresh state per case keeps the focus
    // set by one refusal from leaking into the next case.
    for (const auto& c : cases) {
        NewEntryState s;
        s.VerbBox = c.verb;
        s.NounBox = c.noun;
        EXPECT_EQ(NewEntryOkButtonClick(ctx, s), c.accepted) << c.verb << " " << c.noun;
        EXPECT_EQ(s.focus, c.focus) << c.verb << " " << c.noun;
        ExpectBoxes(c.boxes);
    }
}

// Covers the whole path of a successful add: the word dialog gives the key, the text dialog gives
// the condacts, and the compiled entry goes to its sorted place in the table.
TEST_F(ActionTableEditorTest, addEntry_compilesTracesAndSortsIntoPlace) {
    AddTables({3});
    db.Tables.CurrentTable = 3;
    // The existing entry has the verb "#", stored as 65535. The new one has verb 20, so it has to
    // land at index 0 although it is added second.
    ActionTableStore::AppendEntry(db.Tables.TableAt(0), Entry(65535, 0, {{114, 0, 0}}));
    AnswerWords("GET", "LAMP");
    AnswerText("DONE");
    editor.AddEntryClick();
    ExpectBoxes({{"Entry added.", "Added", Info, Ok}});
    ASSERT_EQ(enterEntry.shown.size(), 1u);
    EXPECT_EQ(enterEntry.shown[0].Label2, "\"GET LAMP\" in table 3");
    // The comparison covers the first four trace lines, which report the words and their values.
    // What the compiler traces after them is left open.
    const std::vector<std::string> head(trace.lines.begin(), trace.lines.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"  Verb is GET", "  Noun is LAMP",
                                              "  Verb value is 20", "  Noun value is 30"}));
    const auto& table = db.Tables.TableAt(0);
    ASSERT_EQ(table.EntryCount(), 2);
    EXPECT_EQ(table.Table[0].Verb, 20);  // sorted before the "#" entry
    EXPECT_EQ(table.Table[0].TableEntry, (std::vector<MGameCondAct>{{114, 0, 0}}));
    // Success empties both dialogs for the next entry. A refused entry that is given up keeps its
    // text instead, as the next test shows.
    EXPECT_TRUE(editor.newEntry.VerbBox.empty());
    EXPECT_TRUE(editor.enterEntry.Edit1.empty());
}

// A refused text is answered in the entry dialog itself: the beep, the compiler's reason, and
// the dialog again with the text as typed, which the author corrects or gives up.
TEST_F(ActionTableEditorTest, addEntry_refusalShowsTheReasonAndKeepsTheTextInTheDialog) {
    AddTables({3});
    db.Tables.CurrentTable = 3;
    // One click consumes all three texts: the word dialog is answered once, and a refusal reopens
    // the text dialog without asking for the words again.
    AnswerWords("GET", "*");
    AnswerText("NOSUCH 5");
    AnswerText("MES 99");
    AnswerText("DONE");
    editor.AddEntryClick();
    ExpectBoxes({{"NOSUCH not matched", "Entry not added", Warn, Ok},
                 {"99 Bad Message", "Entry not added", Warn, Ok},
                 {"Entry added.", "Added", Info, Ok}});
    // One beep per refusal and none for the success. The count runs on through the test, so the
    // refusal further down brings it to 3.
    EXPECT_EQ(beep.count, 2);
    ASSERT_EQ(enterEntry.shown.size(), 3u);
    EXPECT_EQ(enterEntry.shown[1].Edit1, "NOSUCH 5");
    EXPECT_EQ(enterEntry.shown[2].Edit1, "MES 99");
    // Below the text, the dialog says what to do about the refusal it was shown again for.
    EXPECT_EQ(enterEntry.shown[0].Hint, "");
    // A find result of 0 means the hint starts with this text. The rest of the hint may change
    // without breaking the test.
    EXPECT_EQ(enterEntry.shown[1].Hint.find("NOSUCH is not a condact."), 0u);
    EXPECT_EQ(enterEntry.shown[2].Hint.find("MES message: There is no message 99"), 0u);
    EXPECT_EQ(db.Tables.TableAt(0).EntryCount(), 1);

    // Given up with Cancel, every box keeps its text for the next Add Entry.
    AnswerWords("GET", "*");
    // No second text is queued, so the dialog that reopens after this refusal is given up.
    AnswerText("NOSUCH 5");
    editor.AddEntryClick();
    EXPECT_EQ(beep.count, 3);
    EXPECT_EQ(db.Tables.TableAt(0).EntryCount(), 1);
    EXPECT_EQ(editor.newEntry.VerbBox, "GET");
    EXPECT_EQ(editor.newEntry.NounBox, "*");
    EXPECT_EQ(editor.enterEntry.Edit1, "NOSUCH 5");
    newEntry.Answer(DialogResult::Cancel);
    editor.AddEntryClick();
    // The kept words are not just stored: the word dialog opens with them on the next Add Entry.
    EXPECT_EQ(newEntry.shown.back().VerbBox, "GET");
}

// A text over 255 characters is refused whole: nothing shortens it into another entry.
TEST_F(ActionTableEditorTest, addEntry_overlongTextIsRefusedAndKeptWhole) {
    AddTables({3});
    db.Tables.CurrentTable = 3;
    // 250 spaces and the six characters of "SET 12" make 256, one over the limit. Cut to 255 the
    // text would end in "SET 1", which looks just as valid but names another number, so silent
    // shortening would store a wrong entry.
    const std::string text = std::string(250, ' ') + "SET 12";
    AnswerWords("*", "*");
    AnswerText(text);
    editor.AddEntryClick();
    ExpectBoxes({{"Entry text is 256 characters long; at most 255 are allowed. Not compiled",
                  "Entry not added", Warn, Ok}});
    // The second showing is the one after the refusal, with the text whole. It is then given up,
    // so the table stays empty and the editor still holds all 256 characters.
    ASSERT_EQ(enterEntry.shown.size(), 2u);
    EXPECT_EQ(enterEntry.shown[1].Edit1, text);
    EXPECT_EQ(editor.enterEntry.Edit1, text);
    EXPECT_EQ(db.Tables.TableAt(0).EntryCount(), 0);
}

// The two refusals come at different moments. Without a current table the command stops before
// asking anything, so no typing is lost. A full table is reported after both dialogs have been
// answered, and the typed text is then kept.
TEST_F(ActionTableEditorTest, addEntry_refusedWithoutACurrentTableOrWhenTheTableIsFull) {
    editor.AddEntryClick();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Add Entry");
    EXPECT_TRUE(newEntry.shown.empty());
    box.shown.clear();

    AddTables({3});
    db.Tables.CurrentTable = 3;
    // Resizing fills the table to its limit with default entries, which spares the test from
    // compiling that many.
    db.Tables.TableAt(0).Table.resize(MaxEntriesPerTable);
    AnswerWords("*", "*");
    AnswerText("DONE");
    editor.AddEntryClick();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Error");
    EXPECT_EQ(db.Tables.TableAt(0).EntryCount(), MaxEntriesPerTable);
    EXPECT_EQ(editor.enterEntry.Edit1, "DONE");
}

// Three entries share one key and differ in their opcode, which tells afterwards which of them is
// left. Deleting the first moves the others down one place, and the second must still be offered
// next rather than skipped.
TEST_F(ActionTableEditorTest, deleteEntry_offersMatchesOneAtATimeAndLeavesCaptionsChanged) {
    AddTables({3});
    db.Tables.CurrentTable = 3;
    auto& table = db.Tables.TableAt(0);
    ActionTableStore::AppendEntry(table, Entry(20, 30, {{114, 0, 0}}));
    ActionTableStore::AppendEntry(table, Entry(20, 30, {{111, 0, 0}}));
    ActionTableStore::AppendEntry(table, Entry(20, 30, {{110, 0, 0}}));
    AnswerWords("GET", "LAMP");
    Reply(MatchState::Reply::Yes);  // delete the first
    Reply(MatchState::Reply::No);   // keep the second
    Reply(MatchState::Reply::Yes);  // delete the third
    editor.DelEntryClick();
    ASSERT_EQ(newEntry.shown.size(), 1u);
    EXPECT_EQ(newEntry.shown[0].Caption, "Delete an Action Table Entry");
    EXPECT_EQ(newEntry.shown[0].Prompt, "Enter the verb and noun for the entry to be deleted");
    ASSERT_EQ(match.shown.size(), 3u);
    EXPECT_EQ(match.shown[0].Label1, "GET");
    EXPECT_EQ(match.shown[0].Label2, "LAMP");
    // The verb and noun columns are 11 characters wide each, so the condact starts at position 22.
    // It is padded to 11 as well, hence the four spaces after LISTOBJ.
    EXPECT_EQ(match.shown[1].Memo1[0].substr(22), "LISTOBJ    ");
    const auto& left = db.Tables.TableAt(0);
    ASSERT_EQ(left.EntryCount(), 1);
    EXPECT_EQ(left.Table[0].TableEntry[0].Opcode, 111);
    // The prompt returns to the one for new entries, but the caption becomes "NewActionTableEntry"
    // without spaces, not the "New Action Table Entry" that the state holds when Delete Entry has
    // not run.
    EXPECT_EQ(editor.newEntry.Caption, "NewActionTableEntry");
    EXPECT_EQ(editor.newEntry.Prompt, "Enter the verb and noun for the new entry");
    EXPECT_TRUE(editor.newEntry.VerbBox.empty());
    EXPECT_TRUE(editor.match.Memo1.empty());

    // Both words exist but no entry has this pair, so the notice appears and no match is offered.
    // As the boxes were not cleared before, this also proves that the deletions above showed none.
    AnswerWords("GET", "NORTH");
    editor.DelEntryClick();
    ExpectBoxes(
        {{"There are no entries in this table with that Verb and Noun", "Notice", Info, Ok}});
}

// The offers can be ended at any match, and the matches still to come can all be deleted at
// once after one question that says how many.
TEST_F(ActionTableEditorTest, deleteEntry_offersEndOnCancelOrDeleteAllRemaining) {
    AddTables({3});
    db.Tables.CurrentTable = 3;
    // Six GET LAMP entries carry their position in Data1, and a GET NORTH entry with Data1 0
    // follows them. That last one must outlive every deletion here. Forgetting earlier showings
    // lets both rounds count matches from zero.
    const auto fill = [&] {
        db.Tables.TableAt(0).Table.clear();
        for (uint16_t d = 1; d <= 6; ++d)
            ActionTableStore::AppendEntry(db.Tables.TableAt(0), Entry(20, 30, {{101, d, 0}}));
        ActionTableStore::AppendEntry(db.Tables.TableAt(0), Entry(20, 1, {{114, 0, 0}}));
        match.shown.clear();
    };
    // Lists the Data1 of the surviving entries in table order, so {2, 0} means that the second GET
    // LAMP entry and the GET NORTH entry are left.
    const auto left = [&] {
        std::vector<uint16_t> firstData;
        for (const auto& e : db.Tables.TableAt(0).Table) firstData.push_back(e.TableEntry[0].Data1);
        return firstData;
    };

    fill();
    AnswerWords("GET", "LAMP");
    Reply(MatchState::Reply::No);
    match.Answer(DialogResult::Cancel);  // or the close box: no more offers
    editor.DelEntryClick();
    EXPECT_EQ(match.shown.size(), 2u);
    EXPECT_EQ(left(), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(editor.newEntry.Caption, "NewActionTableEntry");

    // The count covers the shown match and those after it, not the ones already answered. With
    // entry 1 deleted and entry 2 kept, the offer stands at entry 3, so 3 to 6 make four. GET
    // NORTH is not counted, and No is the default button.
    const ShownBox deleteAll{
        "Delete the match shown and the 3 after it: 4 entries of table 3 "
        "with the verb and noun GET LAMP?",
        "Match Found",
        MsgIcon::Question,
        MsgButtons::YesNo,
        -1,
        -1,
        /*defaultNo=*/true};
    fill();
    AnswerWords("GET", "LAMP");
    Reply(MatchState::Reply::Yes);  // entry 1
    Reply(MatchState::Reply::No);   // entry 2
    Reply(MatchState::Reply::All);  // asked, answered No: offered again
    Reply(MatchState::Reply::All);  // asked, answered Yes: 3 to 6 go
    box.answers = {MsgAnswer::No, MsgAnswer::Yes};
    editor.DelEntryClick();
    ExpectBoxes({deleteAll, deleteAll});
    // Entries 1 and 2 are shown once and entry 3 twice, because declining the question returns to
    // the same match. Entries 4 to 6 go without being shown.
    ASSERT_EQ(match.shown.size(), 4u);
    EXPECT_EQ(match.shown[3].Memo1, match.shown[2].Memo1);
    EXPECT_EQ(left(), (std::vector<uint16_t>{2, 0}));
}

// Modify Entry: the verb and noun, the matches one at a time, then the chosen entry's text in
// the entry box, compiled as Add Entry compiles it; the new entry takes the old one's place.
TEST_F(ActionTableEditorTest, modifyEntry_choosesLikeDeleteAndReplacesInPlace) {
    // Table 3 is stored first, so it is TableAt(0) throughout this test.
    AddTables({3, 1});
    db.Tables.CurrentTable = 3;
    auto& table = db.Tables.TableAt(0);
    ActionTableStore::AppendEntry(table, Entry(20, 30, {{114, 0, 0}}));
    ActionTableStore::AppendEntry(table, Entry(20, 30, {{111, 0, 0}, {155, 3, 65535}}));
    ActionTableStore::AppendEntry(table, Entry(0, 0, {{114, 0, 0}}));
    // These two texts are planted in the dialogs that Add Entry uses. Modify Entry must neither
    // open with them nor overwrite them, which is checked at its first showing and again at the
    // end.
    editor.enterEntry.Edit1 = "SET 1";  // Add Entry's text, kept after a Cancel
    editor.newEntry.VerbBox = "GET";
    const testing::GameSnapshot before = testing::Snap(db);

    AnswerWords("GET", "LAMP");
    Reply(MatchState::Reply::No);
    Reply(MatchState::Reply::Yes);
    AnswerText("MES 99");
    AnswerText("LISTOBJ DONE");
    editor.ModEntryClick();
    ExpectBoxes({{"99 Bad Message", "Entry not changed", Warn, Ok},
                 {"Entry changed.", "Modified", Info, Ok}});
    EXPECT_EQ(beep.count, 1);
    ASSERT_EQ(newEntry.shown.size(), 1u);
    EXPECT_EQ(newEntry.shown[0].Caption, "Modify an Action Table Entry");
    EXPECT_EQ(newEntry.shown[0].VerbBox, "");
    ASSERT_EQ(match.shown.size(), 2u);
    EXPECT_EQ(match.shown[0].Label6, "Do you wish to modify this entry?");
    // Modifying works on a single entry, so the match dialog does not offer the reply for all
    // remaining matches that Delete Entry has.
    EXPECT_FALSE(match.shown[0].OfferAll);
    ASSERT_EQ(enterEntry.shown.size(), 2u);
    EXPECT_EQ(enterEntry.shown[0].Caption, "Modify Entry");
    EXPECT_EQ(enterEntry.shown[0].Label2, "\"GET LAMP\" in table 3, entry 2");
    // The entry's text is rebuilt from its stored condacts, with as many values as the condact
    // takes: none for LISTOBJ, two for PLUS. The label counts entries from 1, so index 1 is shown
    // as entry 2.
    EXPECT_EQ(enterEntry.shown[0].Edit1, "LISTOBJ PLUS 3 65535");

    // Same table, same place in the store and in the table; nothing else moved.
    EXPECT_EQ(db.Tables.TableAt(0).Number, 3);
    // The second entry is replaced where it stood. Its neighbours are compared too, since a delete
    // followed by an add could have changed the order among entries with equal keys.
    const auto& entries = db.Tables.TableAt(0).Table;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], Entry(20, 30, {{114, 0, 0}}));
    EXPECT_EQ(entries[1], Entry(20, 30, {{111, 0, 0}, {114, 0, 0}}));
    EXPECT_EQ(entries[2], Entry(0, 0, {{114, 0, 0}}));
    // Add Entry's and Delete Entry's dialogs are as they were.
    EXPECT_EQ(editor.enterEntry.Edit1, "SET 1");
    EXPECT_EQ(editor.newEntry.VerbBox, "GET");
    EXPECT_EQ(editor.newEntry.Caption, "New Action Table Entry");
    EXPECT_EQ(editor.match.Label6, "Do you wish to delete this entry?");
    EXPECT_TRUE(editor.match.OfferAll);

    // One step, undone and made again.
    EXPECT_EQ(ctx.history.UndoName(), "Modify Entry GET LAMP");
    // A single undo has to bring back the whole snapshot taken before the click. The refused MES
    // 99 therefore leaves no step of its own.
    ASSERT_TRUE(ctx.history.Undo(db, trace));
    EXPECT_TRUE(testing::Snap(db) == before);
    ASSERT_TRUE(ctx.history.Redo(db, trace));
    EXPECT_EQ(db.Tables.TableAt(0).Table[1], Entry(20, 30, {{111, 0, 0}, {114, 0, 0}}));
}

// Cancel or a refusal at any step leaves the game and the history as they were.
TEST_F(ActionTableEditorTest, modifyEntry_cancelAtAnyStepChangesNothing) {
    editor.ModEntryClick();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Modify Entry");
    EXPECT_TRUE(newEntry.shown.empty());
    box.shown.clear();

    AddTables({3});
    db.Tables.CurrentTable = 3;
    ActionTableStore::AppendEntry(db.Tables.TableAt(0), Entry(20, 30, {{114, 0, 0}}));
    const testing::GameSnapshot before = testing::Snap(db);
    // A generic lambda, because the word and match dialogs are fakes of different types.
    const auto cancelIn = [](auto& dialog) { dialog.Answer(DialogResult::Cancel); };

    cancelIn(newEntry);
    editor.ModEntryClick();
    AnswerWords("GET", "NORTH");
    editor.ModEntryClick();
    ExpectBoxes(
        {{"There are no entries in this table with that Verb and Noun", "Notice", Info, Ok}});
    AnswerWords("GET", "LAMP");
    Reply(MatchState::Reply::No);  // the only match declined
    editor.ModEntryClick();
    AnswerWords("GET", "LAMP");
    cancelIn(match);
    editor.ModEntryClick();
    AnswerWords("GET", "LAMP");
    Reply(MatchState::Reply::Yes);
    // Written out instead of using AnswerText, because the dialog has to receive a changed text
    // and still return Cancel. LISTOBJ must not reach the entry.
    enterEntry.script.push_back([](EnterEntryState& s) {
        s.Edit1 = "LISTOBJ";
        return DialogResult::Cancel;
    });
    editor.ModEntryClick();
    // The counts add up over the attempts so far. Three matches were offered: one declined, one
    // cancelled and one accepted. Only the accepted one led on to the text dialog.
    EXPECT_TRUE(enterEntry.shown.size() == 1u && match.shown.size() == 3u);
    // A text that compiles to the entry it was changes nothing either, and says so.
    AnswerWords("GET", "LAMP");
    Reply(MatchState::Reply::Yes);
    // The spaces around DONE vanish in compiling, so the result equals the stored entry. The
    // comparison is thus between entries, not between texts.
    AnswerText("  DONE ");
    editor.ModEntryClick();
    ExpectBoxes({{"The entry is as it was: nothing was changed.", "Modify Entry", Info, Ok}});
    // The box opens on the entry as it is, not on the text given up before.
    EXPECT_EQ(enterEntry.shown.back().Edit1, "DONE");

    // Checked once after all the attempts, so a change left by any of them would show. The
    // unchanged entry adds no undo step either, and neither a cancel nor an unchanged text beeps.
    EXPECT_TRUE(testing::Snap(db) == before);
    EXPECT_FALSE(ctx.history.CanUndo());
    EXPECT_EQ(beep.count, 0);
}

// The Check window opens an entry it lists straight in the entry box.
TEST_F(ActionTableEditorTest, modifyEntry_ofAnEntryChosenElsewhere) {
    AddTables({1, 3});
    db.Tables.CurrentTable = 1;
    ActionTableStore::AppendEntry(db.Tables.TableAt(1), Entry(0, 0, {{114, 0, 0}}));
    ActionTableStore::AppendEntry(db.Tables.TableAt(1), Entry(65535, 30, {{139, 5, 0}}));
    AnswerText("DONE");
    // The arguments are the table's number and the entry's index from 0, so (3, 1) is the entry
    // that the dialog calls entry 2. Table 3 also becomes the current table in place of table 1,
    // and the labels follow.
    editor.ModifyEntry(3, 1);
    ExpectBoxes({{"Entry changed.", "Modified", Info, Ok}});
    EXPECT_TRUE(newEntry.shown.empty() && match.shown.empty());
    ASSERT_EQ(enterEntry.shown.size(), 1u);
    EXPECT_EQ(enterEntry.shown[0].Label2, "\"# LAMP\" in table 3, entry 2");
    EXPECT_EQ(enterEntry.shown[0].Edit1, "MES 5");
    EXPECT_EQ(db.Tables.TableAt(1).Table[1], Entry(65535, 30, {{114, 0, 0}}));
    EXPECT_EQ(db.Tables.CurrentTable, 3);
    EXPECT_EQ(editor.form.Label1, "Current Table : 3");

    // A list older than the game may name what is gone.
    editor.ModifyEntry(3, 2);
    ExpectBoxes({{"Table 3 has no entry 3 (it has 2).", "Error", Warn, Ok}});
    editor.ModifyEntry(7, 0);
    ExpectBoxes({{"The table specified does not exist.", "Error", Warn, Ok}});
    EXPECT_EQ(enterEntry.shown.size(), 1u);
    // A key no word has is named by its value.
    ActionTableStore::AppendEntry(db.Tables.TableAt(1), Entry(99, 30, {{114, 0, 0}}));
    // With a third entry appended, the index refused above is now valid. Cancelling shows no box.
    enterEntry.Answer(DialogResult::Cancel);
    editor.ModifyEntry(3, 2);
    EXPECT_EQ(enterEntry.shown.back().Label2, "\"99 LAMP\" in table 3, entry 3");
    ExpectBoxes({});
}

TEST_F(ActionTableEditorTest, viewEntries_listsEntriesAndResetsAMissingCurrentTable) {
    editor.ViewEntriesClick();
    ExpectBoxes({{"There are no tables in the database!", "View Entries", Info, Ok}});
    AddTables({5, 3});
    // No table 9 exists. The reset goes to the first table in the store, which is 5, and not to
    // the lowest number.
    db.Tables.CurrentTable = 9;
    editor.ViewEntriesClick();
    ExpectBoxes(
        {{"The 'Current' Table does not exist, and has\r\nbeen reset to the first table "
          "in the database.",
          "Notice", Info, Ok}});
    EXPECT_EQ(db.Tables.CurrentTable, 5);
    EXPECT_EQ(editor.form.Label1, "Current Table : 5");  // the labels follow at once
    EXPECT_EQ(editor.form.Label2, "Usage : User-Defined");
    // The click that resets the table ends with its notice. Looking at the entries takes another
    // click, which then works on table 5.
    EXPECT_TRUE(viewInfo.shown.empty());
    editor.ViewEntriesClick();
    ExpectBoxes({{"This table has no entries.", "View Entries", Info, Ok}});

    ActionTableStore::AppendEntry(db.Tables.TableAt(0), Entry(0, 0, {{139, 5, 0}, {114, 0, 0}}));
    viewInfo.Answer(DialogResult::Ok);
    editor.ViewEntriesClick();
    ASSERT_EQ(viewInfo.shown.size(), 1u);
    const auto& shown = viewInfo.shown[0];
    EXPECT_EQ(shown.Caption, "View Table Entries");
    EXPECT_EQ(shown.Label1, "");
    // Verb and noun stand on the first condact's line only. Later lines start with 22 blanks, the
    // width of those two columns, to keep the condacts aligned. A blank line and a row of 39
    // dashes close the entry.
    EXPECT_EQ(shown.Memo1, (std::vector<std::string>{"*          *          MES        5",
                                                     std::string(22, ' ') + "DONE       ", " ",
                                                     std::string(39, '-')}));
    // View Tables and View Entries share this state, so the caption and labels changed for the
    // entry listing are put back afterwards.
    EXPECT_EQ(editor.viewInfo.Caption, "View Table Information");
    EXPECT_EQ(editor.viewInfo.Label1, "Table Number:");
    EXPECT_EQ(editor.viewInfo.Label2, "Number of Entries:");
}

TEST_F(ActionTableEditorTest, breakpoints_setFromTheEditorAndViewEntries) {
    editor.BreakEntryClick();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Breakpoint");
    box.shown.clear();
    AddTables({3});
    db.Tables.CurrentTable = 3;
    ActionTableStore::AppendEntry(db.Tables.TableAt(0), Entry(20, 30, {{114, 0, 0}}));
    ActionTableStore::AppendEntry(db.Tables.TableAt(0), Entry(20, 30, {{139, 5, 0}, {114, 0, 0}}));
    // The second match chosen: entry 3:2; chosen again, its breakpoint goes.
    for (const char* said : {"Breakpoint set: entry 3:2.\r\nThe Test window's game stops as the "
                             "entry starts.",
                             "Breakpoint removed: entry 3:2."}) {
        // Identical answers on both rounds pick the second match again, so the command works as a
        // toggle: the first round sets the breakpoint and the second removes it.
        AnswerWords("GET", "LAMP");
        Reply(MatchState::Reply::No);
        Reply(MatchState::Reply::Yes);
        editor.BreakEntryClick();
        ExpectBoxes({{said, "Breakpoint", Info, Ok}});
    }
    EXPECT_TRUE(ctx.breakpoints.All().empty());
    AnswerWords("GET", "LAMP");
    match.Answer(DialogResult::Cancel);
    editor.BreakEntryClick();
    EXPECT_TRUE(ctx.breakpoints.All().empty()) << "Cancel sets nothing";

    // View Entries: F9 on a condact's line, on the line between entries, past the listing.
    std::vector<std::string> said;
    // The callback exists while the dialog is open, so it has to be called from inside the
    // scripted answer. The replies are collected outside and compared after the click. An empty
    // reply means that the line holds no condact and nothing was set.
    viewInfo.script.push_back([&](ViewInfoState& s) {
        for (size_t line : {3u, 0u, 1u, 99u}) said.push_back(s.breakAtLine(line));
        return DialogResult::Ok;
    });
    editor.ViewEntriesClick();
    EXPECT_EQ(said, (std::vector<std::string>{"Breakpoint set: condact 3:2:2",
                                              "Breakpoint set: condact 3:1:1", "", ""}));
    EXPECT_FALSE(editor.viewInfo.breakAtLine) << "only while View Entries shows";
    // Four lines were tried and two breakpoints exist, so the two empty replies left nothing
    // behind.
    EXPECT_EQ(ctx.breakpoints.All().size(), 2u);
}

}  // namespace
}  // namespace vm
