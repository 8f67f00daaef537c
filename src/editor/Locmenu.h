// The location editor's commands (TLocationDlg): new, modify, delete and view locations.
// Numbers are asked for in the shared number box, texts shown and edited in the shared text
// box; both keep what they last showed. This editor writes no trace lines.
#pragma once

#include "editor/AppContext.h"

namespace vm {

class LocationEditor {
  public:
    explicit LocationEditor(AppContext& ctx) : ctx_(ctx) {}

    void NewLocationBtnClick();
    void ModifyLocationBtnClick();
    void DeleteLocationBtnClick();
    void ViewLocationsBtnClick();

  private:
    // Shows the refusal and answers false when a text cannot go into the store.
    bool AcceptText(const std::string& text);

    AppContext& ctx_;
};

}  // namespace vm
