// The object editor's commands against a scripted form, number box and message boxes: the
// whole dialogue of each command, the form it leaves behind and the objects store afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "editor/Objmenu.h"
#include "fakes/EditorFixture.h"
#include "fakes/FakeDialog.h"
#include "fakes/Fakes.h"

namespace vm {
namespace {

using testing::FakeDialog;
using testing::ShownBox;

// A field that cannot be stored is refused while the form is open, naming field and reason.
ShownBox Refusal(const std::string& text) {
    // The field refusals share title, icon and button, so a test gives only the text, which starts
    // with the name of the field at fault.
    return {text, "Error", MsgIcon::Warning, MsgButtons::Ok};
}
// The text also lists the special numbers that are accepted although no location bears them, so a
// change to that set must be made here too.
ShownBox NoSuchStart(uint16_t start) {
    return Refusal("Starting Location: there is no location " + std::to_string(start) +
                   ".\n\rEnter the number of a location, or 0 (nowhere), 65510 (worn), 65511 "
                   "(carried) or 65512 (not created).");
}
const ShownBox Created{"Object Created", "Success", MsgIcon::Information, MsgButtons::Ok};
const ShownBox Modified{"Object Modified", "Success", MsgIcon::Information, MsgButtons::Ok};

// Notes how many boxes had been shown at each beep, so a test can tell what a beep preceded.
class BoxCountingBeep final : public Beep {
  public:
    // Keeps a reference and copies nothing, so it sees boxes shown later. The message box must
    // outlive it.
    explicit BoxCountingBeep(const testing::FakeMessageBox& box) : box_(box) {}
    // Adds one entry for each beep. An entry of 0 means that the beep came before the first box, 1
    // that one box had already been shown.
    void Sound() override { boxesBefore.push_back(box_.shown.size()); }
    std::vector<size_t> boxesBefore;

  private:
    const testing::FakeMessageBox& box_;
};

// Runs an ObjectEditor on a small game: four words and one location, with its own context so that
// beeps can be placed in order with the boxes. Tests queue answers for the number box and the
// form, call a command, then look at the boxes, the form and the store.
class ObjectEditorTest : public testing::EditorFixture {
  protected:
    // Each word serves a case: LAMP and BRASS can be stored, GET is known but is neither noun nor
    // adjective, and ODD is a noun whose value no object can have. Hall is the only location, so
    // numbers such as 30 and 44 name nothing.
    ObjectEditorTest() {
        db.Vocabulary.AddWord("LAMP", "Noun", "7");
        db.Vocabulary.AddWord("GET", "Verb", "20");
        db.Vocabulary.AddWord("BRASS", "Adjective", "3");
        db.Vocabulary.AddWord("ODD", "Noun", "65535");
        db.Locations.AddLocation(5, "Hall", {});
    }

    // Queues one answer for the number box. The values are captured by copy because the answer
    // runs later, inside the command, when this call has long returned.
    void AnswerNumber(uint16_t n, DialogResult r = DialogResult::Ok) {
        number.script.push_back([n, r](EnterNumberState& s) {
            s.Number = n;
            return r;
        });
    }
    // The edit works on the open form before the result is returned, so a cancelled form can still
    // have been changed. The edit itself is copied, but whatever it captures by reference must
    // live until the command has run.
    void AnswerForm(std::function<void(NewObjState&)> edit, DialogResult r = DialogResult::Ok) {
        form.script.push_back([edit, r](NewObjState& s) {
            edit(s);
            return r;
        });
    }
    // Every object has weight 4, value 9, is wearable and visible, and has a description of 5
    // characters, matching the length passed. The assertion leaves only this helper when it fails,
    // not the calling test.
    void AddObject(uint16_t number, uint16_t start = 5, uint16_t noun = 0, uint16_t adj = 0,
                   bool container = false) {
        ASSERT_EQ(db.Objects.Add(number, start, noun, adj, 4, 9, "a lamp", "A lamp is here.",
                                 container, true, false, 5, "Shiny"),
                  AddObjectResult::Added);
    }
    // A form that reads back as it was designed: the check the reset states are compared with.
    static NewObjState ResetForm(uint16_t number) {
        NewObjState s;
        s.Number = number;
        return s;
    }
    // Compares field by field without stopping, so a failure lists each field that differs. The
    // focus is not compared; tests that care about it check it themselves.
    static void ExpectSameForm(const NewObjState& a, const NewObjState& b) {
        EXPECT_EQ(a.Caption, b.Caption);
        EXPECT_EQ(a.Number, b.Number);
        EXPECT_EQ(a.ShortName, b.ShortName);
        EXPECT_EQ(a.Weight, b.Weight);
        EXPECT_EQ(a.Value, b.Value);
        EXPECT_EQ(a.PresentString, b.PresentString);
        EXPECT_EQ(a.StartLocation, b.StartLocation);
        EXPECT_EQ(a.Noun, b.Noun);
        EXPECT_EQ(a.Adjective, b.Adjective);
        EXPECT_EQ(a.Container, b.Container);
        EXPECT_EQ(a.Wearable, b.Wearable);
        EXPECT_EQ(a.Invisible, b.Invisible);
        EXPECT_EQ(a.Description, b.Description);
        EXPECT_EQ(a.FieldsReadOnly, b.FieldsReadOnly);
        EXPECT_EQ(a.ChoicesDisabled, b.ChoicesDisabled);
    }

    // Hides the base fixture's beep. It must be declared before ctx, which is given it, and it
    // reads the box that the base class has already built.
    BoxCountingBeep beep{box};
    // The editor's own context, so that it beeps through the box-counting beep.
    AppContext ctx{db, box, trace, beep, title, random};
    FakeDialog<EnterNumberState> number;
    FakeDialog<NewObjState> form;
    // Stands last because its initialiser uses the context and both dialogs above. The number box
    // comes first, then the form.
    ObjectEditor editor{ctx, {Later(number), Later(form)}};
};

// With 1, 2 and 4 in the store the new object becomes 3. The form is dirtied first, so a reset
// that missed a field would show in the comparison.
TEST_F(ObjectEditorTest, NewObjectShowsResetFormAndStoresWhatWasTyped) {
    AddObject(1);
    AddObject(2);
    AddObject(4);
    // What the last View Objects walk or an old New Object left in the form does not show.
    editor.Form.Caption = "View Objects";
    editor.Form.ShortName = "old";
    editor.Form.Container = true;
    editor.Form.FieldsReadOnly = true;
    editor.Form.ChoicesDisabled = true;
    AnswerForm([](NewObjState& s) {
        s.ShortName = "a brass key";
        s.Weight = 2;
        s.Value = 65500;
        s.PresentString = "A brass key lies here.";
        s.StartLocation = 5;
        s.Noun = "LAMP";
        s.Adjective = "BRASS";
        s.Wearable = true;
        s.Invisible = true;
        s.Description = "Small and\r\nold.";
    });

    editor.NewObjBtnClick();

    ASSERT_EQ(form.shown.size(), 1u);
    // This is the form as it opened, before the answer typed into it: all fields as designed, with
    // only the number filled in.
    ExpectSameForm(form.shown[0], ResetForm(3));
    EXPECT_EQ(box.shown, std::vector<ShownBox>{Created});
    const GameObject* o = db.Objects.FindByNumber(3);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->ShortName, "a brass key");
    EXPECT_EQ(o->Weight, 2);
    EXPECT_EQ(o->Value, 65500);
    EXPECT_EQ(o->PresentString, "A brass key lies here.");
    EXPECT_EQ(o->StartLocation, 5);
    // A new object is put at its starting location at once, so the current location must equal the
    // start.
    EXPECT_EQ(o->Location, 5);
    // The form holds words but the object stores their values: LAMP is 7, BRASS is 3.
    EXPECT_EQ(o->Noun, 7);
    EXPECT_EQ(o->Adjective, 3);
    EXPECT_FALSE(o->Container);
    EXPECT_TRUE(o->Wearable);
    EXPECT_TRUE(o->Invisible);
    EXPECT_EQ(o->Description, "Small and\r\nold.");
    // 9 characters for "Small and", 2 for the line break and 4 for "old." make 15, so both bytes
    // of the break count.
    EXPECT_EQ(o->DescriptionLength, 15);
    EXPECT_EQ(db.Objects.ObjectAt(2)->Number, 3);  // sorted into place
    // The form keeps what was typed; the editor writes no trace and New Object never beeps.
    EXPECT_EQ(editor.Form.ShortName, "a brass key");
    EXPECT_EQ(editor.Form.Caption, "New Object");
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_TRUE(beep.boxesBefore.empty());
}

TEST_F(ObjectEditorTest, NewObjectCancelledChangesNothing) {
    form.Answer(DialogResult::Cancel);
    editor.NewObjBtnClick();
    EXPECT_EQ(db.Objects.Count(), 0);
    EXPECT_TRUE(box.shown.empty());
    // An empty store offers number 1.
    ExpectSameForm(form.shown.at(0), ResetForm(1));
}

// A start must be an existing location or one of four special values. Of the others, 30 names no
// location, and 65509 lies just below 65510, the first of the high special numbers, so it catches
// a range check that begins too early.
TEST_F(ObjectEditorTest, NewObjectStartingLocations) {
    struct Case {
        uint16_t typed;
        bool refused;
    };
    const Case cases[] = {
        {LocCarried, false}, {LocNotCreated, false},
        {LocWorn, false},    {LocNowhere, false},
        {5, false},          {30, true},
        {65509, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied in each pass so that the new object gets number 1 again, which the checks below
        // rely on.
        db.Objects.Clear();
        box.shown.clear();
        form.shown.clear();
        AnswerForm([&](NewObjState& s) { s.StartLocation = c.typed; });
        editor.NewObjBtnClick();  // a refused form is then given up
        if (c.refused) {
            EXPECT_EQ(box.shown, std::vector<ShownBox>{NoSuchStart(c.typed)});
            // The second showing is the form opened again after the refusal. It keeps the wrong
            // number and puts the focus on that field.
            ASSERT_EQ(form.shown.size(), 2u);
            EXPECT_EQ(form.shown[1].StartLocation, c.typed);
            EXPECT_EQ(form.shown[1].focus, NewObjState::Field::StartLocation);
            EXPECT_FALSE(db.Objects.Exists(1));
            continue;
        }
        EXPECT_EQ(box.shown, std::vector<ShownBox>{Created});
        ASSERT_TRUE(db.Objects.Exists(1));
        EXPECT_EQ(db.Objects.FindByNumber(1)->StartLocation, c.typed);
        EXPECT_EQ(db.Objects.FindByNumber(1)->Location, c.typed);
    }
    // Not even the refused starts beep in New Object. In Modify Object the same refusal does.
    EXPECT_TRUE(beep.boxesBefore.empty());
}

TEST_F(ObjectEditorTest, NewObjectNounAndAdjectiveBoxes) {
    struct Case {
        std::string noun, adjective;
        uint16_t storedNoun, storedAdjective;
        std::string refusal;  // empty when the object is created
        // The default serves the rows whose noun is at fault, and only the one with a wrong
        // adjective names another field.
        NewObjState::Field focus = NewObjState::Field::Noun;
    };
    // An empty box stores 0, meaning no word. A word of the wrong kind and an unknown word get
    // different refusals. In the last row both boxes are wrong, but the noun is looked at first
    // and only its fault is told.
    const Case cases[] = {
        {"", "", 0, 0, ""},
        {"LAMP", "BRASS", 7, 3, ""},
        {"GET", "", 0, 0, "Noun: GET is not a noun."},
        {"XYZZY", "", 0, 0, "Noun: there is no word XYZZY in the vocabulary."},
        {"lamp", "", 0, 0, "Noun: there is no word lamp in the vocabulary."},      // exact words
        {"(NONE)", "", 0, 0, "Noun: there is no word (NONE) in the vocabulary."},  // Modify only
        {"ODD", "", 0, 0, "Noun: ODD has the value 65535, which no object can have."},
        {"", "LAMP", 0, 0, "Adjective: LAMP is not an adjective.", NewObjState::Field::Adjective},
        {"GET", "GET", 0, 0, "Noun: GET is not a noun."},  // the first fault is told
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noun + "/" + c.adjective);
        db.Objects.Clear();
        box.shown.clear();
        form.shown.clear();
        AnswerForm([&](NewObjState& s) {
            s.Noun = c.noun;
            s.Adjective = c.adjective;
        });
        editor.NewObjBtnClick();
        if (!c.refusal.empty()) {
            // One box only, even when both words are wrong. The next fault would be told after the
            // first has been corrected.
            EXPECT_EQ(box.shown, std::vector<ShownBox>{Refusal(c.refusal)});
            ASSERT_EQ(form.shown.size(), 2u);
            EXPECT_EQ(form.shown[1].Noun, c.noun);
            EXPECT_EQ(form.shown[1].Adjective, c.adjective);
            EXPECT_EQ(form.shown[1].focus, c.focus);
            EXPECT_FALSE(db.Objects.Exists(1));
            continue;
        }
        EXPECT_EQ(box.shown, std::vector<ShownBox>{Created});
        ASSERT_TRUE(db.Objects.Exists(1));
        EXPECT_EQ(db.Objects.FindByNumber(1)->Noun, c.storedNoun);
        EXPECT_EQ(db.Objects.FindByNumber(1)->Adjective, c.storedAdjective);
    }
}

TEST_F(ObjectEditorTest, NewObjectOnFullStoreShowsNoneNumberAndRefuses) {
    // 65,500 empty objects loaded at once (adding them one by one would sort every time).
    std::string file;
    for (uint32_t n = 1; n <= MaxNumber; ++n) {
        file += static_cast<char>(n & 0xFF);
        file += static_cast<char>(n >> 8);
        // The braces make a string of exactly two terminators, for two empty texts. With
        // parentheses the first would be taken as a count.
        file += std::string{TextTerminator, TextTerminator};
        // Five numbers of 2 bytes, three properties of 1, a length of 2 and one zero byte make 16.
        // With the number and the two empty texts before them, each object takes 20 bytes.
        file += std::string(16, '\0');  // five numbers, three properties, length 0, zero
    }
    ASSERT_TRUE(db.Objects.Load(file).ok);
    ASSERT_EQ(db.Objects.Count(), MaxNumber);
    form.Answer(DialogResult::Ok);

    editor.NewObjBtnClick();

    // The form opens even though no number is free, and shows NoneIndex where the number would
    // stand. Confirming it stores nothing.
    EXPECT_EQ(form.shown.at(0).Number, NoneIndex);
    EXPECT_EQ(box.shown,
              (std::vector<ShownBox>{{"There are already 65500 Objects in the game",
                                      "Create Object Failed", MsgIcon::Warning, MsgButtons::Ok}}));
    EXPECT_EQ(db.Objects.Count(), MaxNumber);
}

// An untouched form is enough to create an object. Its empty description becomes a single space
// with length 1, so no object created here has a description of length zero.
TEST_F(ObjectEditorTest, NewObjectWithEmptyDescriptionStoresOneSpace) {
    form.Answer(DialogResult::Ok);
    editor.NewObjBtnClick();
    const GameObject* o = db.Objects.FindByNumber(1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Description, " ");
    EXPECT_EQ(o->DescriptionLength, 1);
    EXPECT_EQ(editor.Form.Description, " ");  // the space is put into the box too
}

// The terminator ends a text in the stored form, so one inside a text would cut it short. The rule
// is tried on all three text fields, one at a time.
TEST_F(ObjectEditorTest, TextsHoldingByte26AreRefusedAndNothingIsStored) {
    const std::string withEof = std::string("lamp") + TextTerminator;
    const std::function<void(NewObjState&)> edits[] = {
        [&](NewObjState& s) { s.ShortName = withEof; },
        [&](NewObjState& s) { s.PresentString = withEof; },
        [&](NewObjState& s) { s.Description = withEof; },
    };
    for (const auto& edit : edits) {
        box.shown.clear();
        AnswerForm([&](NewObjState& s) {
            s.StartLocation = 30;  // its notice must not appear either
            edit(s);
        });
        editor.NewObjBtnClick();
        EXPECT_EQ(db.Objects.Count(), 0);
        // Exactly one box: the text is refused before the starting location is looked at, though
        // location 30 is wrong as well.
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_NE(box.shown[0].text.find("character 26"), std::string::npos);
        EXPECT_EQ(box.shown[0].title, "Error");
        EXPECT_EQ(box.shown[0].icon, MsgIcon::Warning);
    }

    // Modify leaves the object exactly as it was.
    AddObject(3);
    // The last pass of the loop left its refusal here, and it would spoil the count below.
    box.shown.clear();
    AnswerNumber(3);
    AnswerForm([&](NewObjState& s) { s.Description = withEof; });
    editor.ModifyObjBtnClick();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(db.Objects.FindByNumber(3)->Description, "Shiny");
    // Once the refused form is given up, it is reset, so the bad description does not wait in it
    // for the next command.
    ExpectSameForm(editor.Form, ResetForm(3));
}

// The store keeps a current location apart from the start. Confirming Modify without any change
// still moves the object from carried back to location 5, its start.
TEST_F(ObjectEditorTest, ModifyShowsObjectAndKeepsNumberMovingItToItsStart) {
    AddObject(2);
    AddObject(3, 5, 0, 3, true);
    db.Objects.SetLocation(3, LocCarried);  // as a test game might have left it
    // The form and the number box have separate queues, so it does not matter that the form's
    // answer is queued first.
    form.Answer(DialogResult::Ok);
    AnswerNumber(3);

    editor.ModifyObjBtnClick();

    EXPECT_EQ(number.shown.at(0).Caption, "Enter Object Number");
    EXPECT_EQ(number.shown.at(0).Prompt, "Enter the number of the object you wish to change.");
    ASSERT_EQ(form.shown.size(), 1u);
    const NewObjState& shown = form.shown[0];
    EXPECT_EQ(shown.Caption, "Modify Object");
    EXPECT_EQ(shown.Number, 3);
    EXPECT_EQ(shown.ShortName, "a lamp");
    EXPECT_EQ(shown.PresentString, "A lamp is here.");
    EXPECT_EQ(shown.StartLocation, 5);
    EXPECT_EQ(shown.Weight, 4);
    EXPECT_EQ(shown.Value, 9);
    // The stored noun 0 is shown as a word of its own, while adjective 3 is turned back into
    // BRASS.
    EXPECT_EQ(shown.Noun, "(NONE)");
    EXPECT_EQ(shown.Adjective, "BRASS");
    EXPECT_TRUE(shown.Container);
    EXPECT_TRUE(shown.Wearable);
    EXPECT_FALSE(shown.Invisible);
    EXPECT_EQ(shown.Description, "Shiny");
    EXPECT_FALSE(shown.FieldsReadOnly);
    EXPECT_FALSE(shown.ChoicesDisabled);

    // "(NONE)" read back is no noun, and no message but the success is shown.
    EXPECT_EQ(box.shown, std::vector<ShownBox>{Modified});
    ASSERT_EQ(db.Objects.Count(), 2);
    // The changed object is still the second of two, so Modify neither adds a copy nor changes the
    // order.
    const GameObject* o = db.Objects.ObjectAt(1);
    EXPECT_EQ(o->Number, 3);
    EXPECT_EQ(o->Noun, 0);
    EXPECT_EQ(o->Adjective, 3);
    EXPECT_TRUE(o->Container);
    EXPECT_EQ(o->Location, 5);
    // The form is emptied after success but keeps the number of the object just changed.
    ExpectSameForm(editor.Form, ResetForm(3));
    // The number box keeps its caption and number for the next command.
    EXPECT_EQ(ctx.enterNumber.Caption, "Enter Object Number");
    EXPECT_EQ(ctx.enterNumber.Number, 3);
    EXPECT_TRUE(trace.lines.empty());
}

// Modify with start location 30 and the noun GET: each is refused in the open form (the
// location after a beep), and the object changes only once the author has corrected both.
TEST_F(ObjectEditorTest, ModifyRefusesBadFieldsInTheOpenFormUntilCorrected) {
    AddObject(3, 5, 7, 0);
    AnswerNumber(3);
    // The first answer is wrong in two fields. The start is told first and the noun only once the
    // start is right, so three answers are needed.
    AnswerForm([](NewObjState& s) {
        EXPECT_EQ(s.Noun, "LAMP");
        EXPECT_EQ(s.Adjective, "(NONE)");
        s.StartLocation = 30;
        s.Noun = "GET";
        s.ShortName = "a dim lamp";
        s.Description = "";
    });
    AnswerForm([](NewObjState& s) {
        EXPECT_EQ(s.focus, NewObjState::Field::StartLocation);
        // What was typed in the other fields survives the refusal; only the focus has moved.
        EXPECT_EQ(s.ShortName, "a dim lamp");
        s.StartLocation = LocCarried;
    });
    // A refusal changed nothing yet.
    AnswerForm([this](NewObjState& s) {
        EXPECT_EQ(s.focus, NewObjState::Field::Noun);
        // The new short name is in the form by now but not in the store, so nothing is written
        // field by field while a fault remains.
        EXPECT_EQ(db.Objects.FindByNumber(3)->ShortName, "a lamp");
        s.Noun = "LAMP";
    });

    editor.ModifyObjBtnClick();

    EXPECT_EQ(box.shown, (std::vector<ShownBox>{NoSuchStart(30),
                                                Refusal("Noun: GET is not a noun."), Modified}));
    // The only entry is 0, so the beep came before the first box. A beep for the noun would have
    // added a 1.
    EXPECT_EQ(beep.boxesBefore, std::vector<size_t>{0});  // one beep, right before the refusal
    const GameObject* o = db.Objects.FindByNumber(3);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->ShortName, "a dim lamp");
    EXPECT_EQ(o->StartLocation, LocCarried);
    EXPECT_EQ(o->Location, LocCarried);
    EXPECT_EQ(o->Noun, 7);
    // Modify follows the same rule as New Object: an emptied description is stored as one space.
    EXPECT_EQ(o->Description, " ");
}

// What Modify shows and the author leaves alone is kept, even a start location that no longer
// exists or a noun whose word has gone from the vocabulary.
TEST_F(ObjectEditorTest, ModifyKeepsUntouchedValuesThatNoWordOrLocationShows) {
    AddObject(3, 44, 9, 0);  // no location 44, no noun of value 9
    AnswerNumber(3);
    AnswerForm([](NewObjState& s) {
        EXPECT_EQ(s.StartLocation, 44);
        // A noun value with no word is shown as an empty box, unlike the value 0, which shows
        // "(NONE)".
        EXPECT_EQ(s.Noun, "");
        s.Weight = 12;
    });
    editor.ModifyObjBtnClick();
    EXPECT_EQ(box.shown, std::vector<ShownBox>{Modified});
    const GameObject* o = db.Objects.FindByNumber(3);
    EXPECT_EQ(o->StartLocation, 44);
    // The empty noun box was left alone, so it must not be read as no noun, which would store 0
    // and lose the 9. For the same reason start 44 passes without a refusal.
    EXPECT_EQ(o->Noun, 9);
    EXPECT_EQ(o->Weight, 12);
}

TEST_F(ObjectEditorTest, ModifyRefusalsResetTheFormAndKeepTheObject) {
    const ShownBox noSuchObject{"There is no object with that number", "Error", MsgIcon::Warning,
                                MsgButtons::Ok};
    AddObject(3);
    // The object is worn while its start is 5. If a failed Modify moved it to its start, the
    // location check at the end of the loop would show it.
    db.Objects.SetLocation(3, LocWorn);
    struct Case {
        const char* name;
        // Queues the answers for one row when the loop calls it, just before the command, so no
        // row can use up the answers of another.
        std::function<void()> script;
        std::vector<ShownBox> boxes;
        size_t formsShown;
    };
    const Case cases[] = {
        {"number box cancelled", [&] { AnswerNumber(3, DialogResult::Cancel); }, {}, 0},
        {"no such object", [&] { AnswerNumber(4); }, {noSuchObject}, 0},
        {"form cancelled",
         [&] {
             AnswerNumber(3);
             AnswerForm([](NewObjState& s) { s.ShortName = "changed"; }, DialogResult::Cancel);
         },
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.shown.clear();
        form.shown.clear();
        // Dirtied in every pass, since the form must be reset even when the number box was
        // cancelled and the form was not shown at all.
        editor.Form.ShortName = "left over";
        editor.Form.Caption = "View Objects";
        c.script();
        editor.ModifyObjBtnClick();
        EXPECT_EQ(box.shown, c.boxes);
        EXPECT_EQ(form.shown.size(), c.formsShown);
        EXPECT_EQ(editor.Form.ShortName, "");
        EXPECT_EQ(editor.Form.Caption, "New Object");
        const GameObject* o = db.Objects.FindByNumber(3);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->ShortName, "a lamp");
        EXPECT_EQ(o->Location, LocWorn);
    }
}

// The noun is wrong too, but only the overlong description is told, so the length is checked
// first. Noun and location keep their old values, which shows that nothing was stored before the
// refusal.
TEST_F(ObjectEditorTest, ModifyWithOverlongDescriptionIsRefusedAndKeepsTheObject) {
    AddObject(3, 5, 7, 3);
    db.Objects.SetLocation(3, LocCarried);
    AnswerNumber(3);
    AnswerForm([](NewObjState& s) {
        s.Noun = "GET";
        s.Description = std::string(MaxDescription + 1, 'x');
    });

    editor.ModifyObjBtnClick();

    EXPECT_EQ(
        box.shown,
        (std::vector<ShownBox>{{"String copy failed!", "Error", MsgIcon::None, MsgButtons::Ok}}));
    const GameObject* o = db.Objects.FindByNumber(3);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Noun, 7);
    EXPECT_EQ(o->Description, "Shiny");
    EXPECT_EQ(o->Location, LocCarried);
    EXPECT_EQ(db.Objects.Count(), 1);

    // A description of exactly the limit is taken.
    AnswerNumber(3);
    AnswerForm([](NewObjState& s) { s.Description = std::string(MaxDescription, 'x'); });
    // Drops the earlier refusal so that only the box of the second attempt is compared.
    box.shown.clear();
    editor.ModifyObjBtnClick();
    EXPECT_EQ(box.shown, std::vector<ShownBox>{Modified});
    EXPECT_EQ(db.Objects.FindByNumber(3)->DescriptionLength, MaxDescription);
}

TEST_F(ObjectEditorTest, DeleteObject) {
    const ShownBox none{"There are no objects in the database.", "Error", MsgIcon::Warning,
                        MsgButtons::Ok};
    editor.DeleteObjBtnClick();
    EXPECT_EQ(box.shown, std::vector<ShownBox>{none});
    // With no objects in the store the command ends before it asks for a number.
    EXPECT_TRUE(number.shown.empty());

    AddObject(3);
    AddObject(12);
    // Named by number and short name, with Cancel as the default.
    const ShownBox sure{"Are you sure you want to delete this object?\n\r\n\r12 a lamp",
                        "Object 12",
                        MsgIcon::Question,
                        MsgButtons::OkCancel,
                        -1,
                        -1,
                        /*defaultNo=*/true};
    // The text is the same as in Modify Object but the icon is not, so the two commands cannot
    // share one expected box.
    const ShownBox noSuchObject{"There is no object with that number", "Error", MsgIcon::None,
                                MsgButtons::Ok};
    struct Case {
        const char* name;
        uint16_t number;
        DialogResult numberBox;
        std::deque<MsgAnswer> answers;
        std::vector<ShownBox> boxes;
        bool kept;
    };
    // Object 12 is not added again between rows, so the row that deletes it must stay last.
    const Case cases[] = {
        {"number box cancelled", 12, DialogResult::Cancel, {}, {}, true},
        {"no such object", 4, DialogResult::Ok, {}, {noSuchObject}, true},
        {"answered Cancel", 12, DialogResult::Ok, {MsgAnswer::Cancel}, {sure}, true},
        {"answered OK", 12, DialogResult::Ok, {MsgAnswer::Ok}, {sure}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.shown.clear();
        number.shown.clear();
        box.answers = c.answers;
        AnswerNumber(c.number, c.numberBox);
        editor.DeleteObjBtnClick();
        ASSERT_EQ(number.shown.size(), 1u);
        EXPECT_EQ(number.shown[0].Caption, "Enter Object Number");
        EXPECT_EQ(number.shown[0].Prompt, "Enter number of object to delete:");
        EXPECT_EQ(box.shown, c.boxes);
        EXPECT_EQ(db.Objects.Exists(12), c.kept);
        // The neighbour must survive every row, including the one that deletes 12.
        EXPECT_TRUE(db.Objects.Exists(3));
    }
    EXPECT_TRUE(trace.lines.empty());
}

// The two objects differ in container, start, noun and adjective, so a value left over from the
// first would be seen in the second.
TEST_F(ObjectEditorTest, ViewObjectsWalksEveryObjectReadOnly) {
    AddObject(2, 5, 7, 0, true);
    AddObject(6, LocCarried, 0, 3, false);
    form.Answer(DialogResult::Ok);
    form.Answer(DialogResult::Ok);

    editor.ViewObjBtnClick();

    ASSERT_EQ(form.shown.size(), 2u);
    for (const NewObjState& s : form.shown) {
        EXPECT_EQ(s.Caption, "View Objects");
        EXPECT_TRUE(s.FieldsReadOnly);
        EXPECT_TRUE(s.ChoicesDisabled);
    }
    EXPECT_EQ(form.shown[0].Number, 2);
    EXPECT_TRUE(form.shown[0].Container);
    EXPECT_EQ(form.shown[0].Noun, "LAMP");
    EXPECT_EQ(form.shown[0].Adjective, "(NONE)");
    EXPECT_EQ(form.shown[1].Number, 6);
    EXPECT_FALSE(form.shown[1].Container);
    EXPECT_EQ(form.shown[1].StartLocation, LocCarried);
    EXPECT_EQ(form.shown[1].Noun, "(NONE)");
    EXPECT_EQ(form.shown[1].Adjective, "BRASS");
    EXPECT_TRUE(box.shown.empty());
    // After the walk the form is editable and empty again, but it still carries the number of the
    // last object shown, here 6.
    ExpectSameForm(editor.Form, ResetForm(6));

    // Cancel ends the walk at once.
    form.shown.clear();
    form.Answer(DialogResult::Cancel);
    editor.ViewObjBtnClick();
    EXPECT_EQ(form.shown.size(), 1u);
    // The walk stopped at the first object, so the number left behind is 2.
    ExpectSameForm(editor.Form, ResetForm(2));
    EXPECT_EQ(db.Objects.Count(), 2);
}

TEST_F(ObjectEditorTest, ViewObjectsOnEmptyStore) {
    editor.Form.ShortName = "left over";
    editor.ViewObjBtnClick();
    EXPECT_EQ(box.shown,
              (std::vector<ShownBox>{{"There are no objects in the database", "View Objects",
                                      MsgIcon::Information, MsgButtons::Ok}}));
    EXPECT_TRUE(form.shown.empty());
    // The form is reset although it was not shown, so old text does not outlast the command.
    EXPECT_EQ(editor.Form.ShortName, "");
}

}  // namespace
}  // namespace vm
