// Undo and Redo of the editors' commands, driven through their whole dialogues against the
// fakes: each command is one step named as the main window shows it, Undo gives back the game
// exactly as it was before the command, Redo exactly as the command left it, and each of them
// writes its trace line.
#include <gtest/gtest.h>

#include <functional>

#include "GameSnapshot.h"
#include "editor/Actions.h"
#include "editor/Cnctmenu.h"
#include "editor/Intdlg.h"
#include "editor/Locmenu.h"
#include "editor/Mesmenu.h"
#include "editor/Misc.h"
#include "editor/Objmenu.h"
#include "editor/Undo.h"
#include "editor/Vocabmnu.h"
#include "fakes/EditorFixture.h"
#include "fakes/FakeDialog.h"
#include "language/Catalogue.h"

namespace vm {
namespace {

using testing::FakeDialog;
using R = DialogResult;

// A small game: two rooms linked both ways, a lamp, two messages, a table of three entries.
void BuildGame(GameDatabase& db) {
    db.Settings = {1, 5, 50};
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    db.Vocabulary.AddWord("GET", "Verb", "20");
    db.Vocabulary.AddWord("LAMP", "Noun", "30");
    db.Vocabulary.AddWord("BRASS", "Adjective", "3");
    db.Locations.AddLocation(1, "A cellar.", ExitArray{2});
    db.Locations.AddLocation(2, "A hall.", ExitArray{0, 1});
    db.Objects.Add(1, 1, 30, 3, 2, 0, "brass lamp", "A lamp is here.", false, false, false, 5,
                   "Shiny");
    db.Objects.SetLocation(1, LocCarried);  // as a test game left it
    db.Messages.MessageList = {{1, "Hello."}, {4, "Bye."}};
    db.IntMessages.AddMessage(3, "What next?");
    MGameTable table;
    table.Number = 3;
    for (uint16_t d : {1, 2, 3}) {
        MGameTableEntry e;
        e.Verb = 20;
        e.Noun = 30;
        e.TableEntry = {{op::MESSAGE, d, 0}};
        table.Table.push_back(e);
    }
    db.Tables.AppendTable(table);
    db.Tables.CurrentTable = 3;
}

struct UndoFixture : testing::EditorFixture {
    UndoFixture() { BuildGame(db); }
    void Number(uint16_t n) { EnterNumber(n); }

    FakeDialog<AddWordState> addWord;
    FakeDialog<DelWordState> delWord;
    FakeDialog<ClashState> clash;
    FakeDialog<NewObjState> objectForm;
    FakeDialog<ChngCnctState> exits;
    FakeDialog<ModifyMessageState> intMessage;
    FakeDialog<NoMoreMessagesState> noMoreMessages;
    FakeDialog<NoMoreIntMsgsState> noMoreInt;
    FakeDialog<NewEntryState> newEntry;
    FakeDialog<EnterEntryState> enterEntry;
    FakeDialog<MatchState> match;
    FakeDialog<ViewInfoState> viewInfo;
    FakeDialog<ViewVocabState> viewVocab;
    VocabularyEditor vocab{ctx, {Later(addWord), Later(delWord), Later(clash), Later(viewVocab)}};
    LocationEditor locations{ctx, {Later(numberDlg), Later(textDlg)}};
    ObjectEditor objects{ctx, {Later(numberDlg), Later(objectForm)}};
    MessageEditor messages{ctx, {Later(numberDlg), Later(textDlg), Later(noMoreMessages)}};
    IntMessageEditor intMessages{ctx, {Later(numberDlg), Later(intMessage), Later(noMoreInt)}};
    ConnectionsEditor connections{ctx, {Later(numberDlg), Later(exits)}};
    ActionTableEditor actions{
        ctx, {Later(numberDlg), Later(newEntry), Later(enterEntry), Later(match), Later(viewInfo)}};
};

TEST_F(UndoFixture, everyCommandIsOneStepThatUndoAndRedoTakeBackAndMakeAgain) {
    struct Case {
        const char* step;  // as the main window names it
        std::function<void()> command;
    };
    const std::vector<Case> cases = {
        {"New Word ROPE",
         [&] {
             addWord.script.push_back([](AddWordState& s) {
                 s.Word = "ROPE";
                 s.Type = "Noun";
                 s.Value = "31";
                 return R::Ok;
             });
             vocab.NewWordBtnClick();
         }},
        {"Modify Connections 2",
         [&] {
             Number(2);
             exits.script.push_back([](ChngCnctState& s) {
                 s.Boxes[0] = 2;
                 return R::Ok;
             });
             connections.ModifyBtnClick();
         }},
        {"Delete Entry GET LAMP",  // every entry the command deleted is one step
         [&] {
             newEntry.script.push_back([](NewEntryState& s) {
                 s.VerbBox = "GET";
                 s.NounBox = "LAMP";
                 return R::Ok;
             });
             match.script.push_back([](MatchState& s) {
                 s.reply = MatchState::Reply::No;
                 return R::Ok;
             });
             match.script.push_back([](MatchState& s) {
                 s.reply = MatchState::Reply::All;
                 return R::Ok;
             });
             actions.DelEntryClick();
         }},
        {"Add Entry * *",
         [&] {
             newEntry.script.push_back([](NewEntryState& s) {
                 s.VerbBox = s.NounBox = "*";
                 return R::Ok;
             });
             enterEntry.script.push_back([](EnterEntryState& s) {
                 s.Edit1 = "DONE";
                 return R::Ok;
             });
             actions.AddEntryClick();
         }},
        {"New Table 1",  // made current, and no longer current once undone
         [&] { actions.NewTableClick(); }},
        {"Delete Word LAMP",  // the object's noun, and the entries, go with it
         [&] {
             delWord.script.push_back([](DelWordState& s) {
                 s.Text = "LAMP";
                 return R::Ok;
             });
             clash.Answer(R::Ok);
             vocab.DeleteWordBtnClick();
         }},
        {"Delete Word NORTH",  // exits are reset and the locations sorted
         [&] {
             delWord.script.push_back([](DelWordState& s) {
                 s.Text = "NORTH";
                 return R::Ok;
             });
             vocab.DeleteWordBtnClick();
         }},
        {"New Location 3",
         [&] {
             TypeText("A garden.");
             locations.NewLocationBtnClick();
         }},
        {"Modify Location 2",
         [&] {
             Number(2);
             TypeText("A great hall.");
             locations.ModifyLocationBtnClick();
         }},
        {"Delete Location 1",  // the lamp's start and location 2's exit go with it
         [&] {
             Number(1);
             locations.DeleteLocationBtnClick();
         }},
        {"New Object 2",
         [&] {
             objectForm.script.push_back([](NewObjState& s) {
                 s.ShortName = "rope";
                 s.StartLocation = 2;
                 return R::Ok;
             });
             objects.NewObjBtnClick();
         }},
        {"Modify Object 1",  // its current location, too, comes back
         [&] {
             Number(1);
             objectForm.script.push_back([](NewObjState& s) {
                 s.Weight = 7;
                 return R::Ok;
             });
             objects.ModifyObjBtnClick();
         }},
        {"Delete Object 1",
         [&] {
             Number(1);
             objects.DeleteObjBtnClick();
         }},
        {"New Message 2",
         [&] {
             TypeText("Hi.");
             messages.NewMessageBtnClick();
         }},
        {"Modify Message 1",
         [&] {
             Number(1);
             TypeText("Hello again.");
             messages.ModifyMessageBtnClick();
         }},
        {"Delete Message 4",
         [&] {
             Number(4);
             messages.DeleteMessageBtnClick();
         }},
        {"New Internal Message 1",
         [&] {
             intMessage.script.push_back([](ModifyMessageState& s) {
                 s.Edit1 = "It's dark.";
                 return R::Ok;
             });
             intMessages.NewMessageBtnClick();
         }},
        {"Modify Internal Message 3",
         [&] {
             Number(3);
             intMessage.script.push_back([](ModifyMessageState& s) {
                 s.Edit1 = "Well?";
                 return R::Ok;
             });
             intMessages.ModifyMessageBtnClick();
         }},
        {"Miscellaneous Options", [&] { MiscOptOk(ctx, 2, 6, 60); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const testing::GameSnapshot before = testing::Snap(db);
        const size_t steps = ctx.history.UndoSteps();
        c.command();
        const testing::GameSnapshot after = testing::Snap(db);
        ASSERT_NE(after, before);
        ASSERT_EQ(ctx.history.UndoSteps(), steps + 1);
        EXPECT_EQ(UndoCaption(ctx.history), std::string("Undo: ") + c.step);

        trace.lines.clear();
        ASSERT_TRUE(UndoLastChange(ctx));
        EXPECT_EQ(testing::Snap(db), before);
        EXPECT_EQ(RedoCaption(ctx.history), std::string("Redo: ") + c.step);
        ASSERT_TRUE(RedoLastChange(ctx));
        EXPECT_EQ(testing::Snap(db), after);
        EXPECT_EQ(trace.lines, (std::vector<std::string>{std::string("Undo: ") + c.step,
                                                         std::string("Redo: ") + c.step}));
        // The next command starts from the game as this one left it.
    }

    // Back to the start of the run, step by step.
    while (ctx.history.CanUndo()) UndoLastChange(ctx);
    GameDatabase fresh;
    BuildGame(fresh);
    EXPECT_EQ(testing::Snap(db), testing::Snap(fresh));
    EXPECT_EQ(UndoCaption(ctx.history), "Nothing to undo");
    EXPECT_EQ(beep.count, 0);
    EXPECT_FALSE(UndoLastChange(ctx));
    EXPECT_EQ(beep.count, 1);
}

// A command that is cancelled, refused or changes nothing is no step.
TEST_F(UndoFixture, commandsThatChangeNothingLeaveNoStep) {
    Number(2);
    TypeText("ignored", R::Cancel);
    locations.ModifyLocationBtnClick();
    Number(2);
    TypeText("A hall.");  // the same text
    locations.ModifyLocationBtnClick();
    Number(1);
    objectForm.Answer(R::Ok);  // OK on the form as it was
    objects.ModifyObjBtnClick();
    Number(1);
    box.answers = {MsgAnswer::Cancel};
    objects.DeleteObjBtnClick();
    MiscOptOk(ctx, 1, 5, 50);
    MiscOptOk(ctx, 9, 5, 50);  // refused
    EXPECT_FALSE(ctx.history.CanUndo());
}

}  // namespace
}  // namespace vm
