// The vocabulary editor's New Word, View Vocab and Delete Word commands against the fakes.
#include <gtest/gtest.h>

#include "editor/Vocabmnu.h"
#include "fakes/EditorFixture.h"
#include "fakes/FakeDialog.h"
#include "fakes/Fakes.h"

namespace vm {
namespace {

using testing::FakeDialog;
using testing::ShownBox;

// Each test seeds the vocabulary, queues the author's moves on the fake dialogs, calls a button
// handler of a real VocabularyEditor, then checks what the fakes recorded and what the store
// holds. The editor reaches `db` and `box` through the base fixture's `ctx`, so they are the same
// objects the tests inspect. Moves must be queued before the click: a handler runs its dialog to
// the end before returning, and a dialog with no step left answers Cancel. Every TEST_F gets a new
// fixture, so nothing carries over between tests.
struct VocabFixture : testing::EditorFixture {
    FakeDialog<AddWordState> addDlg;
    FakeDialog<ViewVocabState> viewDlg;
    FakeDialog<DelWordState> delDlg;
    FakeDialog<ClashState> clashDlg;
    // Must stay below the dialogs: members are built in declaration order, and the editor is
    // handed all four. The braces take them as add, delete, clash, view, which is not the order
    // above.
    VocabularyEditor editor{ctx, {Later(addDlg), Later(delDlg), Later(clashDlg), Later(viewDlg)}};

    // The author types into the three boxes and presses OK.
    void Type(std::string word, std::string type, std::string value) {
        // Captured by copy because the step runs during a later click, when these parameters are
        // gone. Ok is only a request to close: if the editor refuses, the dialog takes the next
        // queued step.
        addDlg.script.push_back([=](AddWordState& s) {
            s.Word = word;
            s.Type = type;
            s.Value = value;
            return DialogResult::Ok;
        });
    }
    void TearDown() override { EXPECT_TRUE(trace.lines.empty()); }  // this editor never traces
};

// Position and default button keep their initial values, so a match also proves that the box came
// from plain Show.
ShownBox ErrorBox(const char* text) {
    return {text, "Error", MsgIcon::None, MsgButtons::Ok};
}

TEST_F(VocabFixture, NewWord_addsWordAndEmptiesTheBoxesForTheNextUse) {
    Type("LAMP", "Noun", "7");
    editor.NewWordBtnClick();
    Type("GET", "verb", "20");  // the type name is not case-sensitive
    editor.NewWordBtnClick();

    // ASSERT, not EXPECT, since shown[1] is read below and would be out of range after a failed
    // count.
    ASSERT_EQ(addDlg.shown.size(), 2u);
    EXPECT_EQ(addDlg.shown[0].Value, "1");  // the value box starts at 1
    EXPECT_EQ(addDlg.shown[1].Word, "");
    EXPECT_EQ(addDlg.shown[1].Type, "");
    EXPECT_EQ(addDlg.shown[1].Value, "");  // empty, not 1
    EXPECT_TRUE(box.shown.empty());
    ASSERT_EQ(db.Vocabulary.Count(), 2);
    EXPECT_EQ(db.Vocabulary.WordAt(0).Word, "LAMP");
    EXPECT_EQ(db.Vocabulary.WordAt(0).WType, WordType::Noun);
    EXPECT_EQ(db.Vocabulary.WordAt(0).Value, 7);
    EXPECT_EQ(db.Vocabulary.WordAt(1).WType, WordType::Verb);
    EXPECT_EQ(db.Vocabulary.WordAt(1).Value, 20);
}

TEST_F(VocabFixture, NewWord_refusalsKeepTheDialogOpenWithItsContents) {
    // Put straight into the store, so that the first case meets a duplicate without using the
    // dialog.
    db.Vocabulary.AddWord("LAMP", "Noun", "7");
    struct Case {
        const char* name;
        std::string word, type;
        // Empty means that the word is accepted.
        std::vector<ShownBox> boxes;
    };
    // Each word isolates its rule: OLD LAMP is 8 characters, so only the space is at fault;
    // NORTHEASTE has exactly 10 letters and NORTHEASTERN has 12.
    const std::vector<Case> cases = {
        {"duplicate and bad type, both told in order",
         "LAMP",
         "Nouns",
         {ErrorBox("Word Entered is already in Vocabulary"), ErrorBox("Invalid Word Type")}},
        {"empty type", "ROPE", "", {ErrorBox("Invalid Word Type")}},
        {"space",
         "OLD LAMP",
         "Noun",
         {ErrorBox("A word cannot contain a space.\n\rType it as one word of letters.")}},
        {"ten letters are accepted", "NORTHEASTE", "Noun", {}},
        {"over ten letters",
         "NORTHEASTERN",
         "Noun",
         {ErrorBox("A word can have at most 10 letters.\n\rShorten it and try again.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so without clearing, boxes and dialogs of earlier cases
        // would be counted again.
        box.shown.clear();
        addDlg.shown.clear();
        Type(c.word, c.type, "3");
        addDlg.Answer(DialogResult::Cancel);  // the author gives up when shown again
        editor.NewWordBtnClick();
        EXPECT_EQ(box.shown, c.boxes);
        if (c.boxes.empty()) {
            EXPECT_EQ(addDlg.shown.size(), 1u);  // accepted: closed at once
            // The Cancel queued above was not used. Left in place, it would answer the next case's
            // dialog before its word was typed.
            addDlg.script.clear();
            continue;
        }
        // shown[0] is the dialog as it opened, shown[1] as it stood after the refusal.
        ASSERT_EQ(addDlg.shown.size(), 2u);
        EXPECT_EQ(addDlg.shown[1].Word, c.word);
        EXPECT_EQ(addDlg.shown[1].Type, c.type);
        EXPECT_EQ(addDlg.shown[1].Value, "3");
        EXPECT_EQ(editor.addWord.Word, "");  // emptied once it closed
    }
    EXPECT_EQ(db.Vocabulary.Count(), 2);  // LAMP and NORTHEASTE only
}

TEST_F(VocabFixture, NewWord_correctedAfterARefusalIsAdded) {
    Type("OLD LAMP", "Noun", "4");
    // Changes the word alone; type and value must survive from the refused try for the 4 below to
    // be stored.
    addDlg.script.push_back([](AddWordState& s) {
        s.Word = "LAMP";
        return DialogResult::Ok;
    });
    editor.NewWordBtnClick();
    EXPECT_EQ(box.shown.size(), 1u);
    ASSERT_EQ(db.Vocabulary.Count(), 1);
    EXPECT_EQ(db.Vocabulary.WordAt(0).Word, "LAMP");
    EXPECT_EQ(db.Vocabulary.WordAt(0).Value, 4);
}

// An empty word or a value outside 1 to 65,500 keeps the dialog open with everything typed,
// the focus on the box at fault; nothing is brought into range behind the author's back.
TEST_F(VocabFixture, NewWord_emptyWordOrBadValueKeepsTheDialogOpenWithItsContents) {
    const ShownBox noLetters{"Word has no letters!  Not created", "Error", MsgIcon::Warning,
                             MsgButtons::Ok};
    const ShownBox badValue{"Value: a word's value is a whole number from 1 to 65500.", "Error",
                            MsgIcon::Warning, MsgButtons::Ok};
    struct Case {
        std::string word, value;
        ShownBox told;
        AddWordState::Field focus;
    };
    // 0 and 65501 lie just outside the two ends of the range.
    const std::vector<Case> cases = {
        {"", "4", noLetters, AddWordState::Field::Word},
        {"LAMP", "", badValue, AddWordState::Field::Value},
        {"LAMP", "0", badValue, AddWordState::Field::Value},
        {"LAMP", "65501", badValue, AddWordState::Field::Value},
        {"LAMP", "-3", badValue, AddWordState::Field::Value},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + "/" + c.value);
        box.shown.clear();
        addDlg.shown.clear();
        Type(c.word, "Noun", c.value);
        addDlg.Answer(DialogResult::Cancel);
        editor.NewWordBtnClick();
        EXPECT_EQ(box.shown, std::vector<ShownBox>{c.told});
        ASSERT_EQ(addDlg.shown.size(), 2u);
        EXPECT_EQ(addDlg.shown[1].Word, c.word);
        EXPECT_EQ(addDlg.shown[1].Value, c.value);
        EXPECT_EQ(addDlg.shown[1].focus, c.focus);
        // Nothing is stored after Cancel, which also keeps LAMP from being a duplicate in the
        // following cases.
        EXPECT_EQ(db.Vocabulary.Count(), 0);
    }

    // Corrected in the same dialog, the word is added with the value typed.
    Type("LAMP", "Noun", "0");
    // The second try, after 0 was refused; 65500 is the highest value accepted.
    addDlg.script.push_back([](AddWordState& s) {
        s.Value = "65500";
        return DialogResult::Ok;
    });
    editor.NewWordBtnClick();
    ASSERT_EQ(db.Vocabulary.Count(), 1);
    EXPECT_EQ(db.Vocabulary.WordAt(0).Value, 65500);
}

TEST_F(VocabFixture, NewWord_fullVocabularyIsToldAndNoDialogShows) {
    // The number makes each word different, so none is turned away as a duplicate before the store
    // is full.
    for (int i = 0; i < MaxWordCount; ++i)
        db.Vocabulary.AddWord("W" + std::to_string(i), "Verb", "1");
    Type("LAMP", "Noun", "4");
    editor.NewWordBtnClick();
    EXPECT_TRUE(addDlg.shown.empty());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(db.Vocabulary.Count(), MaxWordCount);
}

TEST_F(VocabFixture, ViewVocab_emptyVocabularyIsTold) {
    editor.ViewVocabBtnClick();
    EXPECT_TRUE(viewDlg.shown.empty());
    EXPECT_EQ(box.shown,
              (std::vector<ShownBox>{{"There are no words in the vocabulary yet!",
                                      "View Vocabulary", MsgIcon::Information, MsgButtons::Ok}}));
}

// Values are padded to 8 characters and words to 15. Rows compare as text, so 10 comes before 2,
// and the unknown type "Bogus" is listed as ERROR.
TEST_F(VocabFixture, ViewVocab_rowsArePaddedAndSortedAsText) {
    db.Vocabulary.AddWord("TWO", "Verb", "2");
    db.Vocabulary.AddWord("TEN", "Adverb", "10");
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    db.Vocabulary.AddWord("LAMP", "Bogus", "65500");
    viewDlg.Answer(DialogResult::Ok);
    editor.ViewVocabBtnClick();

    ASSERT_EQ(viewDlg.shown.size(), 1u);
    EXPECT_EQ(viewDlg.shown[0].Rows, (std::vector<std::string>{
                                         "1       NORTH          Noun",
                                         "10      TEN            Adverb",
                                         "2       TWO            Verb",
                                         "65500   LAMP           ERROR",
                                     }));
    EXPECT_TRUE(editor.viewVocab.Rows.empty());  // emptied when it closed
    EXPECT_TRUE(box.shown.empty());
}

TEST(ListBoxOrder, comparesLettersWithoutCaseThenBytes) {
    // Both pairs start with the lower-case row first, so keeping ties in input order would fail;
    // the byte order puts A before a. "10" comes last because a space sorts before 0.
    std::vector<std::string> rows = {"1 b", "1 B", "1 A", "1 a", "10", "1 c"};
    SortListBoxRows(rows);
    EXPECT_EQ(rows, (std::vector<std::string>{"1 A", "1 a", "1 B", "1 b", "1 c", "10"}));
}

TEST_F(VocabFixture, DeleteWord_emptyVocabularyIsTold) {
    editor.DeleteWordBtnClick();
    EXPECT_TRUE(delDlg.shown.empty());
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{{"There are no words in the database", "Error",
                                                 MsgIcon::Warning, MsgButtons::Ok}}));
}

TEST_F(VocabFixture, DeleteWord_unknownWordIsToldAndItsTextKept) {
    db.Vocabulary.AddWord("LAMP", "Noun", "7");
    delDlg.script.push_back([](DelWordState& s) {
        s.Text = "LAMPS";
        return DialogResult::Ok;
    });
    editor.DeleteWordBtnClick();
    delDlg.Answer(DialogResult::Cancel);
    editor.DeleteWordBtnClick();

    EXPECT_EQ(
        box.shown,
        (std::vector<ShownBox>{{"Word NOT in Vocab", "Error", MsgIcon::Warning, MsgButtons::Ok}}));
    // One showing per click: unlike a refused new word, an unknown word lets the dialog close, and
    // its text waits for the next opening.
    ASSERT_EQ(delDlg.shown.size(), 2u);
    EXPECT_EQ(delDlg.shown[1].Text, "LAMPS");
    EXPECT_EQ(db.Vocabulary.Count(), 1);
}

TEST_F(VocabFixture, DeleteWord_okRemovesTheWord) {
    db.Vocabulary.AddWord("LAMP", "Noun", "7");
    db.Vocabulary.AddWord("GET", "Verb", "20");
    // No step is queued for the clash dialog, which would answer Cancel if it came up.
    delDlg.script.push_back([](DelWordState& s) {
        s.Text = "LAMP";
        return DialogResult::Ok;
    });
    editor.DeleteWordBtnClick();
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{{"Word Deleted", "Information",
                                                 MsgIcon::Information, MsgButtons::Ok}}));
    ASSERT_EQ(db.Vocabulary.Count(), 1);
    EXPECT_EQ(db.Vocabulary.WordAt(0).Word, "GET");
    // The text stays after a successful deletion too, whereas the New Word boxes are emptied.
    EXPECT_EQ(editor.delWord.Text, "LAMP");
}

}  // namespace
}  // namespace vm
