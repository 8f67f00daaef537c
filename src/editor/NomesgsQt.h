// TNoMoreMessagesDlg on Qt: a picture, three texts and OK, telling the author that all 65,500
// message numbers are in use.
#pragma once

#include "editor/NoMoreQt.h"
#include "editor/Nomesgs.h"

namespace vm {

struct AppContext;

class TNoMoreMessagesDlg final : public NoMoreNumbersDlg, public NoMoreMessagesDialog {
    Q_OBJECT
  public:
    TNoMoreMessagesDlg(AppContext& ctx, QWidget* parent);
    DialogResult Execute(NoMoreMessagesState& state) override;
};

}  // namespace vm
