// TNoMoreIntMsgsDlg on Qt: a picture, three texts and OK, telling the author that all 65,500
// internal message numbers are in use.
#pragma once

#include "editor/Nmintmsg.h"
#include "editor/NoMoreQt.h"

namespace vm {

struct AppContext;

class TNoMoreIntMsgsDlg final : public NoMoreNumbersDlg, public NoMoreIntMsgsDialog {
    Q_OBJECT
  public:
    TNoMoreIntMsgsDlg(AppContext& ctx, QWidget* parent);
    DialogResult Execute(NoMoreIntMsgsState& state) override;
};

}  // namespace vm
