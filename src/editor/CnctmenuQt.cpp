// The connections menu's view.
#include "editor/CnctmenuQt.h"

#include <QShowEvent>

#include "editor/AppContext.h"
#include "editor/MenuQt.h"
#include "editor/UndoQt.h"

namespace vm {

// Wires a three-button menu to the connections editor it owns: each click runs one editor command,
// and only Exit also closes the dialog.
TConnectMenu::TConnectMenu(AppContext& ctx, Opens opens, QWidget* parent)
    : QDialog(parent), editor_(ctx, std::move(opens)) {
    setObjectName("ConnectMenu");
    setWindowTitle("Connections");
    // Fills the three button pointers, null until now, so it must precede the connects that use
    // them.
    AddNamedButtons(this, {{&ModifyBtn, "&Modify Connections", "ModifyBtn"},
                           {&ViewBtn, "&View Connections", "ViewBtn"},
                           {&ExitBtn, "E&xit", "ExitBtn"}});
    connect(ModifyBtn, &QPushButton::clicked, this, [this] { editor_.ModifyBtnClick(); });
    connect(ViewBtn, &QPushButton::clicked, this, [this] { editor_.ViewBtnClick(); });
    connect(ExitBtn, &QPushButton::clicked, this, [this] {
        editor_.ExitBtnClick();
        accept();
    });
    setMinimumWidth(240);
    AddUndoKeys(this, ctx);
}

void TConnectMenu::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Clears the rows that a View walk ended by Cancel leaves in the editor's state.
    if (!e->spontaneous()) editor_.FormShow();  // not when the desktop merely restores it
    ModifyBtn->setFocus();
}

}  // namespace vm
