// TNoMoreIntMsgsDlg on Qt.
#include "editor/NmintmsgQt.h"

namespace vm {

TNoMoreIntMsgsDlg::TNoMoreIntMsgsDlg(AppContext&, QWidget* parent)
    : NoMoreNumbersDlg("NoMoreIntMsgsDlg", parent) {
    // A default state supplies the texts until Execute sets those of its own.
    const NoMoreIntMsgsState designed;
    SetTexts(designed.Caption, designed.Texts);
}

// Escape also answers Ok, because Run drops the result of exec.
DialogResult TNoMoreIntMsgsDlg::Execute(NoMoreIntMsgsState& state) {
    Run(state.Caption, state.Texts);
    return DialogResult::Ok;
}

}  // namespace vm
