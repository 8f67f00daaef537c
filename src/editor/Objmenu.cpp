// The object editor's commands. An object is changed by taking it out of the store and adding
// it again, so the store's sorting and numbering rules hold for changed objects too.
#include "editor/Objmenu.h"

#include <string>
#include <utility>

namespace vm {

namespace {

constexpr uint8_t NounType = 2;
constexpr uint8_t AdjectiveType = 4;

bool IsSpecialStart(uint16_t s) {
    return s == LocNowhere || s == LocWorn || s == LocCarried || s == LocNotCreated;
}

}  // namespace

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

void ObjectEditor::NewObjBtnClick(NewObjDialog& form) {
    Form.Reset();
    Form.Number = ctx_.db.Objects.NextFreeNumber();
    if (form.Execute(Form) != DialogResult::Ok) return;
    if (!FormTextsStorable()) return;
    const std::optional<GameObject> object = ReadForm(false);
    if (!object) return;
    switch (AddObject(*object)) {
        case 0:
            ctx_.box.Show("Object Created", "Success", MsgIcon::Information, MsgButtons::Ok);
            break;
        case -1:
            ctx_.box.Show("There are already 65500 Objects in the game", "Create Object Failed",
                          MsgIcon::Warning, MsgButtons::Ok);
            break;
        default:
            ctx_.box.Show("There was already an object in the game with that number",
                          "Create object Failed", MsgIcon::Warning, MsgButtons::Ok);
            break;
    }
}

void ObjectEditor::ModifyObjBtnClick(NewObjDialog& form) {
    ctx_.enterNumber.Caption = "Enter Object Number";
    ctx_.enterNumber.Prompt = "Enter the number of the object you wish to change.";
    if (ctx_.enterNumberDlg->Execute(ctx_.enterNumber) != DialogResult::Ok) {
        Form.Reset();
        return;
    }
    const uint16_t number = ctx_.enterNumber.Number;
    MGameObject& objects = ctx_.db.Objects;
    if (!objects.Exists(number)) {
        ctx_.box.Show("There is no object with that number", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        Form.Reset();
        return;
    }
    FillForm(*objects.FindByNumber(number));
    if (form.Execute(Form) != DialogResult::Ok || !FormTextsStorable()) {
        Form.Reset();
        return;
    }

    // Keep a copy so that the object can be put back as it was if the form cannot be read.
    const GameObject original = *objects.FindByNumber(number);
    objects.Delete(number);
    const std::optional<GameObject> changed = ReadForm(true);
    if (!changed) {
        AddObject(original);
        objects.SetLocation(original.Number, original.Location);
        Form.Reset();
        return;
    }
    GameObject object = *changed;
    object.Number = Form.Number;
    switch (AddObject(object)) {
        case 0:
            ctx_.box.Show("Object Modified", "Success", MsgIcon::Information, MsgButtons::Ok);
            break;
        case -2:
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

void ObjectEditor::DeleteObjBtnClick() {
    MGameObject& objects = ctx_.db.Objects;
    if (objects.Count() == 0) {
        ctx_.box.Show("There are no objects in the database.", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        return;
    }
    ctx_.enterNumber.Caption = "Enter Object Number";
    ctx_.enterNumber.Prompt = "Enter number of object to delete:";
    if (ctx_.enterNumberDlg->Execute(ctx_.enterNumber) != DialogResult::Ok) return;
    const uint16_t number = ctx_.enterNumber.Number;
    if (!objects.Exists(number)) {
        ctx_.box.Show("There is no object with that number", "Error", MsgIcon::None,
                      MsgButtons::Ok);
        return;
    }
    // The number box holds a number, not the typed text, so the title shows it in plain
    // decimal digits.
    if (ctx_.box.Show("Are you sure you want to delete this object?",
                      "Object " + std::to_string(number), MsgIcon::Question,
                      MsgButtons::OkCancel) == MsgAnswer::Ok) {
        objects.Delete(number);
    }
}

void ObjectEditor::ViewObjBtnClick(NewObjDialog& form) {
    const MGameObject& objects = ctx_.db.Objects;
    if (objects.Count() == 0) {
        ctx_.box.Show("There are no objects in the database", "View Objects", MsgIcon::Information,
                      MsgButtons::Ok);
        Form.Reset();
        return;
    }
    for (uint16_t i = 0; i < objects.Count(); ++i) {
        Form.FieldsReadOnly = true;
        Form.ChoicesDisabled = true;
        FillForm(*objects.ObjectAt(i));
        if (form.Execute(Form) != DialogResult::Ok) break;
    }
    Form.Reset();
}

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
    Form.Noun = object.Noun == 0 ? "(NONE)" : words.WordOfValue(object.Noun, NounType);
    Form.Adjective =
        object.Adjective == 0 ? "(NONE)" : words.WordOfValue(object.Adjective, AdjectiveType);
    Form.Container = object.Container;
    Form.Wearable = object.Wearable;
    Form.Invisible = object.Invisible;
}

std::optional<GameObject> ObjectEditor::ReadForm(bool modifying) {
    GameObject object;
    object.Number = Form.Number;

    uint16_t start = Form.StartLocation;
    if (!IsSpecialStart(start) && ctx_.db.Locations.LocationIndex(start) == NoneIndex) {
        if (modifying) ctx_.beep.Sound();
        ctx_.box.Show(
            "The location specified as Starting Location for this object\n\rdoes not exist.  "
            "It has been set to (not created).",
            "Notice", MsgIcon::Information, MsgButtons::Ok);
        start = LocNowhere;
    }
    object.StartLocation = start;
    object.ShortName = Form.ShortName.substr(0, MaxShortName);
    object.PresentString = Form.PresentString.substr(0, MaxPresentString);
    object.Noun = ReadWord(Form.Noun, NounType, modifying);
    object.Adjective = ReadWord(Form.Adjective, AdjectiveType, modifying);
    object.Weight = Form.Weight;
    object.Value = Form.Value;
    object.Container = Form.Container;
    object.Wearable = Form.Wearable;
    object.Invisible = Form.Invisible;

    // Every description made here has at least one character.
    if (Form.Description.empty()) Form.Description = " ";
    if (Form.Description.size() > MaxDescription) {
        ctx_.box.Show("String copy failed!", "Error", MsgIcon::None, MsgButtons::Ok);
        return std::nullopt;
    }
    object.Description = Form.Description;
    object.DescriptionLength = static_cast<uint16_t>(object.Description.size());
    return object;
}

uint16_t ObjectEditor::ReadWord(const std::string& text, uint8_t type, bool modifying) {
    if (text.empty() || (modifying && text == "(NONE)")) return 0;
    const VocabularyStore& words = ctx_.db.Vocabulary;
    const bool noun = type == NounType;
    if (words.TypeOfWord(text) == type) {
        const uint16_t value = words.ValueOfWord(text);
        if (value != NoneIndex) return value;
        ctx_.box.Show(noun ? "Noun not found - it has been set to (none)"
                           : "Adjective not found - it has been set to (none)",
                      "Error", MsgIcon::Warning, MsgButtons::Ok);
        return 0;
    }
    ctx_.box.Show(noun ? "Word entered in noun box is not a noun!\r\nIt has been set to (none)"
                       : "Word entered in adjective box is not an adjective!\r\nIt has been set "
                         "to (none)",
                  "Notice", MsgIcon::Information, MsgButtons::Ok);
    return 0;
}

bool ObjectEditor::FormTextsStorable() {
    const std::string why = UnstorableObjectText(Form);
    if (why.empty()) return true;
    ctx_.box.Show(why, "Error", MsgIcon::Warning, MsgButtons::Ok);
    return false;
}

int ObjectEditor::AddObject(const GameObject& o) {
    return ctx_.db.Objects.Add(o.Number, o.StartLocation, o.Noun, o.Adjective, o.Weight, o.Value,
                               o.ShortName, o.PresentString, o.Container, o.Wearable, o.Invisible,
                               o.DescriptionLength, o.Description);
}

}  // namespace vm
