// The object editor's commands. The form is checked while it is open, so a field that cannot be
// stored is corrected by the author rather than replaced. An object is changed by taking it
// out of the store and adding it again, so the store's sorting and numbering rules hold for
// changed objects too.
#include "editor/Objmenu.h"

#include <string>
#include <utility>

namespace vm {

namespace {

// Runs the create, modify, delete and view commands on one shared form state, Form. Create and
// modify take the same path: the form is filled, CheckForm judges it while the dialog is open,
// ReadForm turns it into a GameObject, and a GameEdit makes the change and goes to the undo
// history. ReadForm relies on CheckForm having passed, as it has no way to refuse a field. Modify
// also sets shown_, shownNoun_ and shownAdjective_, which must be in place before the checks run
// with modifying true.
bool IsSpecialStart(uint16_t s) {
    return s == LocNowhere || s == LocWorn || s == LocCarried || s == LocNotCreated;
}

}  // namespace

// The fields are tried in the order short name, present string, description, and the first that
// holds the terminator is named. CheckForm works out the same field for the focus, so a change to
// this order must be made there too.
std::string UnstorableObjectText(const NewObjState& form) {
    const std::pair<const std::string*, const char*> texts[] = {
        {&form.ShortName, "short name"},
        {&form.PresentString, "present string"},
        {&form.Description, "description"}};
    for (const auto& [text, field] : texts) {
        if (text->find(TextTerminator) == std::string::npos) continue;
        return std::string("The ") + field +
               " contains the character 26 (Ctrl+Z), which the object file uses to end a text "
               "and cannot hold.\r\nRemove it and try again: nothing has been stored.";
    }
    return {};
}

void ObjectEditor::NewObjBtnClick() {
    Form.Reset();
    Form.Number = ctx_.db.Objects.NextFreeNumber();
    // False makes the checks strict: no object was shown, so no value is excused as left
    // untouched, and "(NONE)" in a word box is looked up like any other word.
    const auto check = [this](NewObjState& f) { return CheckForm(f, false); };
    if (dialogs_.formDlg->ExecuteChecked(Form, check) != DialogResult::Ok) return;
    GameEdit edit(ctx_.db);
    const AddObjectResult answer = edit.AddObject(ReadForm(false));
    ctx_.history.Record("New Object " + std::to_string(Form.Number), std::move(edit));
    switch (answer) {
        case AddObjectResult::Added:
            ctx_.box.Show("Object Created", "Success", MsgIcon::Information, MsgButtons::Ok);
            break;
        case AddObjectResult::StoreFull:
            ctx_.box.Show("There are already 65500 Objects in the game", "Create Object Failed",
                          MsgIcon::Warning, MsgButtons::Ok);
            break;
        default:
            ctx_.box.Show("There was already an object in the game with that number",
                          "Create object Failed", MsgIcon::Warning, MsgButtons::Ok);
            break;
    }
}

void ObjectEditor::ModifyObjBtnClick() {
    ctx_.enterNumber.Caption = "Enter Object Number";
    ctx_.enterNumber.Prompt = "Enter the number of the object you wish to change.";
    if (dialogs_.numberDlg->Execute(ctx_.enterNumber) != DialogResult::Ok) {
        Form.Reset();
        return;
    }
    ModifyObject(ctx_.enterNumber.Number);
}

void ObjectEditor::ModifyObject(uint16_t number) {
    MGameObject& objects = ctx_.db.Objects;
    if (!objects.Exists(number)) {
        ctx_.box.Show("There is no object with that number", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        Form.Reset();
        return;
    }
    // A copy, not a pointer: DeleteObject below takes the stored object away, and the old values
    // are still needed afterwards to tell whether anything changed.
    shown_ = *objects.FindByNumber(number);
    FillForm(shown_);
    Form.Caption = "Modify Object";
    // Taken after FillForm, so these are the words as the boxes first show them; WordValue
    // compares against them to tell an untouched box from a retyped one.
    shownNoun_ = Form.Noun;
    shownAdjective_ = Form.Adjective;
    const auto check = [this](NewObjState& f) { return CheckForm(f, true); };
    if (dialogs_.formDlg->ExecuteChecked(Form, check) != DialogResult::Ok) {
        Form.Reset();
        return;
    }

    GameObject object = ReadForm(true);
    object.Number = Form.Number;
    GameEdit edit(ctx_.db);
    // The old entry has to go first: if object 12 keeps its number, the new 12 would otherwise
    // meet the old one and be answered NumberTaken.
    edit.DeleteObject(number);
    const AddObjectResult answer = edit.AddObject(object);
    // OK on a form left as it was changes no more than the current location, which the next
    // test game sets anyway: that is no step to undo.
    GameObject stored = shown_;
    stored.Location = stored.StartLocation;
    // Looked up afresh after the delete and the add. Null means no object has the old number now,
    // which counts as a change and is recorded.
    const GameObject* now = objects.FindByNumber(number);
    if (!now || !(*now == stored))
        ctx_.history.Record("Modify Object " + std::to_string(number), std::move(edit));
    switch (answer) {
        case AddObjectResult::Added:
            ctx_.box.Show("Object Modified", "Success", MsgIcon::Information, MsgButtons::Ok);
            break;
        case AddObjectResult::NumberTaken:
            ctx_.box.Show("There was already an object in the game with that number",
                          "Modify object Failed", MsgIcon::Warning, MsgButtons::Ok);
            break;
        default:
            ctx_.box.Show("There are already 65500 Objects in the game", "Modify Object Failed",
                          MsgIcon::Warning, MsgButtons::Ok);
            break;
    }
    Form.Reset();
}

// Nothing is taken out until the number is known to exist and the question is answered OK. The
// Exists test is also what allows FindByNumber's answer to be dereferenced.
void ObjectEditor::DeleteObjBtnClick() {
    MGameObject& objects = ctx_.db.Objects;
    if (objects.Count() == 0) {
        ctx_.box.Show("There are no objects in the database.", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        return;
    }
    ctx_.enterNumber.Caption = "Enter Object Number";
    ctx_.enterNumber.Prompt = "Enter number of object to delete:";
    if (dialogs_.numberDlg->Execute(ctx_.enterNumber) != DialogResult::Ok) return;
    const uint16_t number = ctx_.enterNumber.Number;
    if (!objects.Exists(number)) {
        ctx_.box.Show("There is no object with that number", "Error", MsgIcon::None,
                      MsgButtons::Ok);
        return;
    }
    // The number box holds a number, not the typed text, so the title shows it in plain
    // decimal digits. The box names the object, and Cancel is its default: the number box
    // offers the last number again, so Enter, Enter must not delete the object just edited.
    const GameObject& object = *objects.FindByNumber(number);
    const std::string name = object.ShortName.empty() ? "(no name)" : object.ShortName;
    if (ctx_.box.ShowDefaultNo("Are you sure you want to delete this object?\n\r\n\r" +
                                   std::to_string(number) + " " + name,
                               "Object " + std::to_string(number), MsgIcon::Question,
                               MsgButtons::OkCancel) == MsgAnswer::Ok) {
        GameEdit edit(ctx_.db);
        edit.DeleteObject(number);
        ctx_.history.Record("Delete Object " + std::to_string(number), std::move(edit));
    }
}

void ObjectEditor::ViewObjBtnClick() {
    const MGameObject& objects = ctx_.db.Objects;
    if (objects.Count() == 0) {
        ctx_.box.Show("There are no objects in the database", "View Objects", MsgIcon::Information,
                      MsgButtons::Ok);
        Form.Reset();
        return;
    }
    // Goes through the store by position, not by number, so gaps in the numbering do not matter.
    // OK moves on to the next object; another answer ends the loop early.
    for (uint16_t i = 0; i < objects.Count(); ++i) {
        Form.FieldsReadOnly = true;
        Form.ChoicesDisabled = true;
        FillForm(*objects.ObjectAt(i));
        if (dialogs_.formDlg->Execute(Form) != DialogResult::Ok) break;
    }
    Form.Reset();
}

// Leaves FieldsReadOnly and ChoicesDisabled alone, and sets the caption for viewing, which Modify
// then replaces. A word value of 0 means no word and is shown as "(NONE)", which WordValue turns
// back into 0 when modifying.
void ObjectEditor::FillForm(const GameObject& object) {
    const VocabularyStore& words = ctx_.db.Vocabulary;
    Form.Caption = "View Objects";
    Form.Number = object.Number;
    Form.ShortName = object.ShortName;
    Form.StartLocation = object.StartLocation;
    Form.PresentString = object.PresentString;
    Form.Description = object.Description;
    Form.Weight = object.Weight;
    Form.Value = object.Value;
    Form.Noun = object.Noun == 0 ? "(NONE)" : words.WordOfValue(object.Noun, WordType::Noun);
    Form.Adjective =
        object.Adjective == 0 ? "(NONE)" : words.WordOfValue(object.Adjective, WordType::Adjective);
    Form.Container = object.Container;
    Form.Wearable = object.Wearable;
    Form.Invisible = object.Invisible;
}

// Stops at the first failure, so one message is shown at a time and form.focus names the field it
// speaks of.
bool ObjectEditor::CheckForm(NewObjState& form, bool modifying) {
    const auto refuse = [&](const std::string& why, NewObjState::Field field) {
        ctx_.box.Show(why, "Error", MsgIcon::Warning, MsgButtons::Ok);
        form.focus = field;
        return false;
    };
    if (const std::string why = UnstorableObjectText(form); !why.empty()) {
        // Later tests override earlier ones, so the fields are taken in reverse: with the
        // character in both description and short name, the focus lands on the short name, the
        // field the message names.
        NewObjState::Field field = NewObjState::Field::Description;
        if (form.PresentString.find(TextTerminator) != std::string::npos)
            field = NewObjState::Field::PresentString;
        if (form.ShortName.find(TextTerminator) != std::string::npos)
            field = NewObjState::Field::ShortName;
        return refuse(why, field);
    }
    // The description is refused when too long, whereas ReadForm cuts the short name and the
    // present string to their limits.
    if (form.Description.size() > MaxDescription) {
        ctx_.box.Show("String copy failed!", "Error", MsgIcon::None, MsgButtons::Ok);
        form.focus = NewObjState::Field::Description;
        return false;
    }
    const uint16_t start = form.StartLocation;
    // An object may keep a starting location that no longer exists. If it was shown with 300 and
    // location 300 is gone, 300 still passes, but changing it to a missing 301 is refused.
    const bool untouched = modifying && start == shown_.StartLocation;
    if (!IsSpecialStart(start) && !untouched &&
        ctx_.db.Locations.LocationIndex(start) == NoneIndex) {
        if (modifying) ctx_.beep.Sound();
        return refuse("Starting Location: there is no location " + std::to_string(start) +
                          ".\n\rEnter the number of a location, or 0 (nowhere), 65510 (worn), "
                          "65511 (carried) or 65512 (not created).",
                      NewObjState::Field::StartLocation);
    }
    return CheckWord(form, modifying, true) && CheckWord(form, modifying, false);
}

// WordValue makes the decision; the rest finds the reason for a refusal. Once the word is known to
// exist with the right type, a value equal to NoneIndex is the one cause left.
bool ObjectEditor::CheckWord(NewObjState& form, bool modifying, bool noun) {
    const std::string& text = noun ? form.Noun : form.Adjective;
    const WordType type = noun ? WordType::Noun : WordType::Adjective;
    if (WordValue(text, type, modifying)) return true;
    const VocabularyStore& words = ctx_.db.Vocabulary;
    const std::string field = noun ? "Noun: " : "Adjective: ";
    std::string why;
    if (!words.WordExists(text)) {
        why = field + "there is no word " + text + " in the vocabulary.";
    } else if (words.TypeOfWord(text) != type) {
        why = field + text + (noun ? " is not a noun." : " is not an adjective.");
    } else {
        why = field + text + " has the value 65535, which no object can have.";
    }
    ctx_.box.Show(why, "Error", MsgIcon::Warning, MsgButtons::Ok);
    form.focus = noun ? NewObjState::Field::Noun : NewObjState::Field::Adjective;
    return false;
}

// Nullopt means the text cannot be stored, while 0 is a valid answer meaning no word. For an
// object shown with noun 40, the unchanged box gives 40 without a lookup, "(NONE)" typed over it
// gives 0, and another noun gives that noun's value.
std::optional<uint16_t> ObjectEditor::WordValue(const std::string& text, WordType type,
                                                bool modifying) const {
    // Left as Modify showed it, even when no word of the object's value exists any more.
    if (modifying && text == (type == WordType::Noun ? shownNoun_ : shownAdjective_))
        return type == WordType::Noun ? shown_.Noun : shown_.Adjective;
    if (text.empty() || (modifying && text == "(NONE)")) return 0;
    const VocabularyStore& words = ctx_.db.Vocabulary;
    if (words.TypeOfWord(text) != type) return std::nullopt;
    const uint16_t value = words.ValueOfWord(text);
    if (value == NoneIndex) return std::nullopt;
    return value;
}

// Expects a form that CheckForm has passed with the same modifying flag; the value_or(0) calls
// below would otherwise turn a refused word into no word. Location is not set here.
GameObject ObjectEditor::ReadForm(bool modifying) {
    GameObject object;
    object.Number = Form.Number;
    object.StartLocation = Form.StartLocation;
    object.ShortName = Form.ShortName.substr(0, MaxShortName);
    object.PresentString = Form.PresentString.substr(0, MaxPresentString);
    object.Noun = WordValue(Form.Noun, WordType::Noun, modifying).value_or(0);
    object.Adjective = WordValue(Form.Adjective, WordType::Adjective, modifying).value_or(0);
    object.Weight = Form.Weight;
    object.Value = Form.Value;
    object.Container = Form.Container;
    object.Wearable = Form.Wearable;
    object.Invisible = Form.Invisible;
    // Every description made here has at least one character.
    if (Form.Description.empty()) Form.Description = " ";
    object.Description = Form.Description;
    // Measured after the blank is filled in, so an empty description is stored with length 1, not
    // 0.
    object.DescriptionLength = static_cast<uint16_t>(object.Description.size());
    return object;
}

}  // namespace vm
