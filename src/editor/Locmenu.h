// The location editor's commands (TLocationDlg): new, modify, delete and view locations.
// Numbers are asked for in the shared number box, texts shown and edited in the shared text
// box; both keep what they last showed. This editor writes no trace lines.
#pragma once

#include "editor/AppContext.h"
#include "editor/Later.h"

namespace vm {

class LocationEditor {
  public:
    // The dialogs the commands show: the shared number box and text box.
    struct Dialogs {
        Later<EnterNumberDialog> numberDlg;
        Later<ChangeLocDialog> textDlg;
    };

    LocationEditor(AppContext& ctx, Dialogs dialogs) : ctx_(ctx), dialogs_(std::move(dialogs)) {}

    void NewLocationBtnClick();
    void ModifyLocationBtnClick();
    // Modify Location on one location, its number already known (the map, the checker).
    void ModifyLocation(uint16_t number);
    void DeleteLocationBtnClick();
    void ViewLocationsBtnClick();

  private:
    // Shows the refusal and answers false when a text cannot go into the store.
    bool AcceptText(const std::string& text);

    AppContext& ctx_;
    Dialogs dialogs_;
};

}  // namespace vm
