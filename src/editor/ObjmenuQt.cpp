// The object editor's menu dialog.
#include "editor/ObjmenuQt.h"

#include "editor/MenuQt.h"
#include "editor/UndoQt.h"

namespace vm {

// Builds the menu's buttons and hands each click to the ObjectEditor the dialog owns, apart from
// Exit, which closes the dialog through accept. AddNamedButtons fills in the button pointers, so
// it has to run before they are used or connected.
TObjectDlg::TObjectDlg(AppContext& ctx, Opens opens, QWidget* parent)
    : QDialog(parent), editor_(ctx, std::move(opens)) {
    setObjectName("ObjectDlg");
    setWindowTitle("Objects");
    AddNamedButtons(this, {{&NewObjBtn, "&New Object", "NewObjBtn"},
                           {&ModifyObjBtn, "&Modify Object", "ModifyObjBtn"},
                           {&DeleteObjBtn, "&Delete Object", "DeleteObjBtn"},
                           {&ViewObjBtn, "&View Objects", "ViewObjBtn"},
                           {&ExitBtn, "E&xit", "ExitBtn"}});
    NewObjBtn->setDefault(true);

    connect(NewObjBtn, &QPushButton::clicked, this, [this] { editor_.NewObjBtnClick(); });
    connect(ModifyObjBtn, &QPushButton::clicked, this, [this] { editor_.ModifyObjBtnClick(); });
    connect(DeleteObjBtn, &QPushButton::clicked, this, [this] { editor_.DeleteObjBtnClick(); });
    connect(ViewObjBtn, &QPushButton::clicked, this, [this] { editor_.ViewObjBtnClick(); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(220);
    AddUndoKeys(this, ctx);
}

void TObjectDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Repeated on each show, because a dialog hidden and opened again could otherwise keep the
    // focus on the button used last.
    NewObjBtn->setDefault(true);
    NewObjBtn->setFocus();
}

}  // namespace vm
