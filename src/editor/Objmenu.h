// The commands of the object editor (TObjectDlg): create, change, delete and look through the
// objects of the game through the object form (TNewObjDlg) and the shared number box. The
// editor writes no trace lines.
#pragma once

#include <optional>
#include <string>

#include "database/Objects.h"
#include "editor/AppContext.h"
#include "editor/Later.h"
#include "editor/Newobj.h"

namespace vm {

// Empty when the form's texts can be stored; otherwise the message that refuses them (the
// object file cannot hold the character 26 in a short name, present string or description).
std::string UnstorableObjectText(const NewObjState& form);

class ObjectEditor {
  public:
    // The dialogs the commands show: the shared number box and the object form.
    struct Dialogs {
        Later<EnterNumberDialog> numberDlg;
        Later<NewObjDialog> formDlg;
    };

    ObjectEditor(AppContext& ctx, Dialogs dialogs) : ctx_(ctx), dialogs_(std::move(dialogs)) {}

    // The form's contents, kept for the whole run; the form view shows and edits them.
    NewObjState Form;

    void NewObjBtnClick();
    void ModifyObjBtnClick();
    // Modify Object on one object, its number already known (the checker).
    void ModifyObject(uint16_t number);
    void DeleteObjBtnClick();
    void ViewObjBtnClick();

  private:
    // Fills the form from an object as Modify and View Objects show it.
    void FillForm(const GameObject& object);
    // OK in the open form: answers whether every field can be stored as it stands, else says
    // which field is at fault and why and puts the focus on it.
    bool CheckForm(NewObjState& form, bool modifying);
    bool CheckWord(NewObjState& form, bool modifying, bool noun);
    // The object the checked form describes.
    GameObject ReadForm(bool modifying);
    // A word box's value: none for an empty box (and "(NONE)" when modifying); the object's own
    // value for a box left as Modify filled it.
    std::optional<uint16_t> WordValue(const std::string& text, WordType type, bool modifying) const;

    AppContext& ctx_;
    Dialogs dialogs_;
    // What Modify Object showed: values the author leaves untouched are kept as they are.
    GameObject shown_;
    std::string shownNoun_, shownAdjective_;
};

}  // namespace vm
