// The commands of the object editor (TObjectDlg): create, change, delete and look through the
// objects of the game through the object form (TNewObjDlg) and the shared number box. The
// editor writes no trace lines.
#pragma once

#include <optional>
#include <string>

#include "database/Objects.h"
#include "editor/AppContext.h"
#include "editor/Newobj.h"

namespace vm {

// Empty when the form's texts can be stored; otherwise the message that refuses them (the
// object file cannot hold the character 26 in a short name, present string or description).
std::string UnstorableObjectText(const NewObjState& form);

class ObjectEditor {
  public:
    explicit ObjectEditor(AppContext& ctx) : ctx_(ctx) {}

    // The form's contents, kept for the whole run; the form view shows and edits them.
    NewObjState Form;

    void NewObjBtnClick(NewObjDialog& form);
    void ModifyObjBtnClick(NewObjDialog& form);
    void DeleteObjBtnClick();
    void ViewObjBtnClick(NewObjDialog& form);

  private:
    // Fills the form from an object as Modify and View Objects show it.
    void FillForm(const GameObject& object);
    // Reads the form into an object (with its messages); none when the description cannot be
    // taken from the form in full.
    std::optional<GameObject> ReadForm(bool modifying);
    uint16_t ReadWord(const std::string& text, uint8_t type, bool modifying);
    // Refuses texts that the object file cannot hold; answers whether the form may be stored.
    bool FormTextsStorable();
    int AddObject(const GameObject& object);

    AppContext& ctx_;
};

}  // namespace vm
