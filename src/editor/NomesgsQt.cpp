// TNoMoreMessagesDlg on Qt.
#include "editor/NomesgsQt.h"

namespace vm {

TNoMoreMessagesDlg::TNoMoreMessagesDlg(AppContext&, QWidget* parent)
    : NoMoreNumbersDlg("NoMoreMessagesDlg", parent) {
    // A default state supplies the texts until Execute sets those of its own.
    const NoMoreMessagesState designed;
    SetTexts(designed.Caption, designed.Texts);
}

// Escape also answers Ok, because Run drops the result of exec.
DialogResult TNoMoreMessagesDlg::Execute(NoMoreMessagesState& state) {
    Run(state.Caption, state.Texts);
    return DialogResult::Ok;
}

}  // namespace vm
